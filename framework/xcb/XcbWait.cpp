// XcbWindowSystem's wait: for the server's events, the queued ones, the
// layer's own deadlines and the caller's, and a request to end.
#include "XcbWindowSystem.h"

#include "XcbConnection.h"
#include "XcbSharedMemory.h"
#include "XcbWindow.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace gv {

std::optional<std::int64_t> XcbWindowSystem::own_deadline() const {
    using namespace std::chrono;
    std::optional<std::int64_t> soonest;
    const auto now = steady_clock::now();
    for (const XcbWindow* w : m_windows.all())
        if (const auto at = w->minimise_check()) {
            // Rounded up: woken a moment early, the check would not be due yet.
            const std::int64_t in =
                std::max<std::int64_t>(0, duration_cast<milliseconds>(*at - now + 999us).count());
            if (!soonest || in < *soonest) soonest = in;
        }
    return soonest;
}

// The kernel lets a poll end late by a thousandth of its sleep: 5 ms on a
// 5500 ms timer. This wait sleeps a thousandth short and looks again, to
// land within the kernel's fixed 50 us.
WaitResult XcbWindowSystem::wait(std::optional<std::int64_t> timeout_ms) {
    using namespace std::chrono;
    std::optional<steady_clock::time_point> until;
    if (timeout_ms)
        until = steady_clock::time_point(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()) +
            milliseconds(std::clamp<std::int64_t>(*timeout_ms, 0, std::int64_t(1) << 40)));
    xcb_connection_t* c = m_ctx.connection;
    while (true) {
        if (quit_requested()) return WaitResult::Ended;
        // The layer's own work, due now: a window the window manager was to iconify.
        for (XcbWindow* w : std::vector(m_windows.all().begin(), m_windows.all().end()))
            if (const auto at = w->minimise_check(); at && *at <= steady_clock::now()) w->check_minimised();
        if (!m_queue.empty()) {
            m_queue.pop()();
            return WaitResult::Delivered;
        }
        xcb_generic_event_t* event = nullptr;
        {
            // Either may block in xcb: on a socket the server has stopped
            // reading, or on the rest of a message it stopped writing.
            XcbServerWait waiting;
            xcb_flush(c);
            event = xcb_poll_for_event(c);
        }
        if (event && m_shared && m_shared->completed(event)) {
            // The layer's own news, no one's input.
            m_log.answered(event->full_sequence);
            m_ours.answered(event->full_sequence);
            std::free(event);
            continue;
        }
        if (event) {
            dispatch(event);
            std::free(event);
            return WaitResult::Delivered;
        }
        if (xcb_connection_has_error(c)) return WaitResult::Lost;
        // Read again once the events so far are handled, not once each:
        // another client can send the root a flood of them.
        if (m_geometry_stale) {
            refresh_geometry();
            continue;
        }
        std::optional<std::int64_t> left;
        if (until) {
            std::int64_t remaining = duration_cast<nanoseconds>(*until - steady_clock::now()).count();
            if (remaining <= 0) return WaitResult::TimedOut;
            left = remaining - remaining / 1001;
        }
        if (!sleep_on_connection(c, left)) return WaitResult::Lost;
    }
}

} // namespace gv
