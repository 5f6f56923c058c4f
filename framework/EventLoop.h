#pragma once

#include "Application.h"
#include "Clock.h"
#include "WindowSystem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gv {

// The one loop, in the program and in every test: it waits on the window
// system until input comes or the application's next deadline, delivers
// ticks, and gives idle time to what the application plans, its own
// preparation first and then the window system's.
class EventLoop {
public:
    EventLoop(Application&, WindowSystem&, Clock&);

    // Until no screen is loaded or the window system ends the wait. Returns
    // the exit status: 0, or 1 when the connection to the window system broke.
    int run();
    // Until the clock has moved on `ms`, for a window system whose waits move
    // a virtual clock: everything a real run would do in that time happens,
    // at the same moments.
    void run_for(std::int64_t ms);

private:
    int go(std::optional<std::int64_t> until);
    void replan();

    Application& m_app;
    WindowSystem& m_windows;
    Clock& m_clock;
    std::vector<PlannedWindow> m_plan;
    int m_preparations { 0 };             // pieces made ready for this plan
    std::optional<std::int64_t> m_warmed; // the deadline warmed for last
};

} // namespace gv
