#pragma once

// The windows timers will bring up, made ahead in idle time, hidden, with
// the shared memory their first pictures go through, and made again after
// each use.

#include "framework/WindowSystem.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gv {

struct XcbContext;

class XcbReadyWindows {
public:
    explicit XcbReadyWindows(const XcbContext& ctx)
        : m_ctx(ctx) {}
    ~XcbReadyWindows();
    XcbReadyWindows(const XcbReadyWindows&) = delete;
    XcbReadyWindows& operator=(const XcbReadyWindows&) = delete;

    // A ready window nobody plans any more goes.
    void plan(std::span<const PlannedWindow>);
    bool prepare_next();
    void warm(std::int64_t at);
    // The X window made ahead for this request, handed over; none if none is.
    std::optional<std::uint32_t> take(const WindowRequest&);
    // Another client destroyed it: it is made again when next needed.
    void destroyed(std::uint32_t x_window);
    // Made for the display as it was: each is made again, placed on the new one.
    void display_changed();

private:
    struct Ready {
        WindowRequest asked;
        std::uint32_t x_window;
    };
    const XcbContext& m_ctx;
    std::vector<Ready> m_ready;
    std::vector<WindowRequest> m_refused; // refused in preparation, until the plan changes
    std::vector<PlannedWindow> m_plan;
};

} // namespace gv
