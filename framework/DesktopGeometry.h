#pragma once

#include "Geometry.h"

#include <algorithm>
#include <span>
#include <vector>

namespace gv {

// One monitor of the display: where it lies and the part of it panels and
// docks leave free.
struct Monitor {
    Rect bounds {};
    Rect work_area {};
    bool primary { false };
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The display as windows are placed on it: its monitors, the primary first
// among them. Pure code, shared by the headless desktop and the X layer, so
// that tests can state where a window goes.
class DesktopGeometry {
public:
    // One monitor covering the whole display.
    explicit DesktopGeometry(Size display = { 800, 600 })
        : DesktopGeometry(display, {}) {}
    // Monitors as the window system reports them, trusted no further than the
    // display: each is cut to the display and one with nothing left is
    // dropped, so that no window is placed where nothing shows it. A work
    // area is cut to its monitor, and an empty one stands for the whole
    // monitor; with no monitor left, or none of them primary, the first (or
    // the display) is taken as primary.
    DesktopGeometry(Size display, std::vector<Monitor> monitors)
        : DesktopGeometry(Rect { 0, 0, display.width, display.height }, std::move(monitors), Within {}) {}
    // The same where the monitors share `screen`, which may begin left of or
    // above the primary's corner: Windows' virtual screen.
    static DesktopGeometry within(Rect screen, std::vector<Monitor> monitors) {
        return DesktopGeometry(screen, std::move(monitors), Within {});
    }

    Size display() const { return m_screen.size(); }
    std::span<const Monitor> monitors() const { return m_monitors; }
    const Monitor& primary() const { return m_monitors.front(); }

    // A centred window: the middle of the primary monitor's work area, its
    // top-left corner, and so a close mark there, kept on it when it is larger.
    Rect centred(Size window) const {
        const Rect area = primary().work_area;
        return { area.x + std::max(0, (area.width - window.width) / 2),
                 area.y + std::max(0, (area.height - window.height) / 2), window.width, window.height };
    }

    // A maximised window covers the primary monitor's work area alone.
    Rect maximised() const { return primary().work_area; }

    // Where the window system puts the nth new window it is not told where to
    // put, without a window manager to choose: down and to the right of the
    // one before, from near the top-left corner of the primary monitor's work
    // area, starting over after eight or when the next would reach past it.
    Rect cascade(Size window, int nth) const {
        constexpr int step = 26;
        const Rect area = primary().work_area;
        const int room_x = (area.width - window.width) / step, room_y = (area.height - window.height) / step;
        const int places = std::max(1, std::min({ 8, room_x, room_y }));
        const int offset = step * (1 + nth % places);
        return { area.x + std::max(0, std::min(offset, area.width - window.width)),
                 area.y + std::max(0, std::min(offset, area.height - window.height)), window.width,
                 window.height };
    }

    // Whether a window at `frame` is still to be seen: one monitor shows at
    // least half of it. Less (a corner, or the strip a window manager leaves
    // at the edge when it pushes a window back) is no place to read a page
    // or reach its close mark.
    bool shows(Rect frame) const {
        return std::ranges::any_of(m_monitors, [&](const Monitor& m) {
            return 2 * frame.intersected(m.bounds).area() >= frame.area() && !frame.empty();
        });
    }

    // Where a window at `frame` goes once the display has changed: left
    // where the user or the window manager put it while a monitor shows it,
    // otherwise `opened_now`, where it would open on the display as it is now.
    Rect placed_after_change(Rect frame, Rect opened_now) const { return shows(frame) ? frame : opened_now; }

    // The same display in units of `factor` display pixels.
    DesktopGeometry divided(int factor) const {
        auto div = [factor](Rect r) {
            return Rect { r.x / factor, r.y / factor, r.width / factor, r.height / factor };
        };
        std::vector<Monitor> monitors;
        for (const Monitor& m : m_monitors)
            monitors.push_back({ div(m.bounds), div(m.work_area), m.primary });
        return within(div(m_screen), std::move(monitors));
    }

    friend bool operator==(const DesktopGeometry&, const DesktopGeometry&) = default;

private:
    struct Within {};
    DesktopGeometry(Rect screen, std::vector<Monitor> monitors, Within)
        : m_screen(screen)
        , m_monitors(std::move(monitors)) {
        for (Monitor& m : m_monitors) m.bounds = m.bounds.intersected(screen);
        std::erase_if(m_monitors, [](const Monitor& m) { return m.bounds.empty(); });
        if (m_monitors.empty()) m_monitors.push_back({ .bounds = screen });
        for (Monitor& m : m_monitors) {
            m.work_area = m.work_area.intersected(m.bounds);
            if (m.work_area.empty()) m.work_area = m.bounds;
        }
        const auto primary = std::ranges::find_if(m_monitors, [](const Monitor& m) { return m.primary; });
        const std::size_t first = primary == m_monitors.end() ? 0 : std::size_t(primary - m_monitors.begin());
        for (std::size_t i = 0; i < m_monitors.size(); ++i) m_monitors[i].primary = i == first;
        std::rotate(m_monitors.begin(), m_monitors.begin() + std::ptrdiff_t(first),
                    m_monitors.begin() + std::ptrdiff_t(first) + 1);
    }

    Rect m_screen;
    std::vector<Monitor> m_monitors;
};

} // namespace gv
