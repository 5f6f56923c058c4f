#include "EventLoop.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace gv {

namespace {

// A tick this near is not put off for preparation: a picture may take a few
// milliseconds to decode.
constexpr std::int64_t kPreparationRoom = 30;
// A plan needs a few hundred pieces made ready at most; a layer that keeps
// saying there is more is not believed past this, until the plan changes.
constexpr int kMostPreparations = 4096;
// What a tick brings up is touched again this long before it: enough for a
// few megabytes, too little for them to go cold again.
constexpr std::int64_t kWarmLead = 10;

bool same_plan(const std::vector<PlannedWindow>& a, const std::vector<PlannedWindow>& b) {
    return std::ranges::equal(a, b, [](const PlannedWindow& x, const PlannedWindow& y) {
        return x.request.screen == y.request.screen && x.at == y.at;
    });
}

// Work done ahead of time is a speed-up: short of memory it is left undone,
// and the load it would have sped up fails in its own handler, which reports.
// True when the work did something and wants to go on.
bool ahead(auto&& work) {
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            return false;
        } else {
            return work();
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

EventLoop::EventLoop(Application& app, WindowSystem& windows, Clock& clock)
    : m_app(app)
    , m_windows(windows)
    , m_clock(clock) {}

int EventLoop::run() {
    return go(std::nullopt);
}

void EventLoop::run_for(std::int64_t ms) {
    go(m_clock.now_ms() + ms);
}

// The plan changes with the loaded screens and their timers: the window
// system hears of each new one, and keeps ready what it needs.
void EventLoop::replan() {
    std::vector<PlannedWindow> now = m_app.plan();
    if (same_plan(now, m_plan)) return;
    m_plan = std::move(now);
    m_preparations = 0;
    m_windows.plan(m_plan);
}

int EventLoop::go(std::optional<std::int64_t> until) {
    while (!m_app.finished()) {
        m_app.tick(m_clock.now_ms());
        if (m_app.finished()) break;
        ahead([&] { replan(); });
        const std::int64_t now = m_clock.now_ms();
        if (until && now >= *until) break;
        const std::optional<std::int64_t> due = m_app.next_deadline();
        std::optional<std::int64_t> wake = due;
        if (until && (!wake || *wake > *until)) wake = until;
        std::optional<std::int64_t> timeout;
        if (wake) timeout = std::max<std::int64_t>(0, *wake - now);
        // Once a deadline, a little before it, for what its ticks bring up.
        bool warm_first = due && wake == due && m_warmed != due && *timeout > kWarmLead &&
                          std::ranges::any_of(m_plan, [&](const PlannedWindow& p) { return p.at == *due; });
        if (warm_first) *timeout -= kWarmLead;
        // The window system's own work, when it falls due first.
        if (const auto own = m_windows.own_deadline();
            own && (!timeout || std::max<std::int64_t>(0, *own) < *timeout)) {
            timeout = std::max<std::int64_t>(0, *own);
            warm_first = false;
        }
        WaitResult waited;
        if (!timeout || *timeout >= kPreparationRoom) {
            // Input first, then one piece of preparation, then look again.
            waited = m_windows.wait(0);
            if (waited == WaitResult::TimedOut && m_preparations < kMostPreparations &&
                ahead([&] { return m_app.prepare_next(m_plan) || m_windows.prepare_next(); })) {
                ++m_preparations;
                continue;
            }
            if (waited == WaitResult::TimedOut) waited = m_windows.wait(timeout);
        } else {
            waited = m_windows.wait(timeout);
        }
        if (waited == WaitResult::Ended) break;
        if (waited == WaitResult::Lost) return 1;
        if (waited == WaitResult::TimedOut && warm_first) {
            m_warmed = due;
            ahead([&] {
                m_app.warm(m_plan, *due);
                m_windows.warm(*due);
            });
        }
    }
    return 0;
}

} // namespace gv
