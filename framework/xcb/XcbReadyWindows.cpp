#include "XcbReadyWindows.h"

#include "XcbContext.h"
#include "XcbCreateWindow.h"
#include "XcbPlacement.h"
#include "XcbSharedMemory.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace gv {

namespace {

bool same_window(const WindowRequest& a, const WindowRequest& b) {
    return a.title == b.title && a.client_size == b.client_size && a.start_position == b.start_position &&
           a.show_in_taskbar == b.show_in_taskbar && a.icon == b.icon && a.initial_state == b.initial_state;
}

} // namespace

XcbReadyWindows::~XcbReadyWindows() {
    for (const Ready& r : m_ready) xcb_destroy_window(m_ctx.connection, r.x_window);
}

void XcbReadyWindows::plan(std::span<const PlannedWindow> planned) {
    m_plan.assign(planned.begin(), planned.end());
    m_refused.clear();
    std::erase_if(m_ready, [&](const Ready& r) {
        const bool wanted = std::ranges::any_of(
            m_plan, [&](const PlannedWindow& p) { return same_window(p.request, r.asked); });
        // Not waited for: errors about it still on their way are echoes.
        if (!wanted) xcb_destroy_window(m_ctx.connection, r.x_window);
        return !wanted;
    });
}

bool XcbReadyWindows::prepare_next() {
    // First the windows themselves, hidden: nobody sees or manages an
    // unmapped window. Not one placed by the cascade, whose place depends on
    // the windows made before it.
    for (const PlannedWindow& p : m_plan) {
        if (p.request.start_position == StartPosition::WindowsDefault ||
            std::ranges::any_of(m_ready, [&](const Ready& r) { return same_window(r.asked, p.request); }))
            continue;
        // One the server refuses is not asked for again until the plan
        // changes; it is made, and its refusal reported, when a handler asks.
        if (std::ranges::any_of(m_refused, [&](const WindowRequest& r) { return same_window(r, p.request); }))
            continue;
        if (auto made = make_x_window(m_ctx, p.request))
            m_ready.push_back({ p.request, made.value() });
        else
            m_refused.push_back(p.request);
        return true;
    }
    // Then the memory their first pictures go through, touched by both sides.
    if (m_ctx.shared)
        for (const PlannedWindow& p : m_plan)
            if (m_ctx.shared->prepare(window_pixels(m_ctx.geometry, m_ctx.scale, p.request))) return true;
    return false;
}

void XcbReadyWindows::warm(std::int64_t at) {
    if (!m_ctx.shared) return;
    for (const PlannedWindow& p : m_plan)
        if (p.at == at) m_ctx.shared->warm(window_pixels(m_ctx.geometry, m_ctx.scale, p.request));
}

std::optional<std::uint32_t> XcbReadyWindows::take(const WindowRequest& wanted) {
    const auto ready =
        std::ranges::find_if(m_ready, [&](const Ready& r) { return same_window(r.asked, wanted); });
    if (ready == m_ready.end()) return std::nullopt;
    const std::uint32_t x_window = ready->x_window;
    m_ready.erase(ready);
    return x_window;
}

void XcbReadyWindows::display_changed() {
    // Not waited for: errors about them still on their way are echoes.
    for (const Ready& r : m_ready) xcb_destroy_window(m_ctx.connection, r.x_window);
    m_ready.clear();
    m_refused.clear();
}

void XcbReadyWindows::destroyed(std::uint32_t x_window) {
    std::erase_if(m_ready, [&](const Ready& r) { return r.x_window == x_window; });
}

} // namespace gv
