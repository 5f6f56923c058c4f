#pragma once

#include "DesktopGeometry.h"
#include "Geometry.h"
#include "ScaleFactor.h"

#include <algorithm>

namespace gv {

// A window's picture, in program pixels, as a window of display pixels shows
// it: whole, at one scale no larger than the desktop's, centred, black
// around it. The window system may give a window any size (a tiling window
// manager, a border taken out of it, a full-screen policy); this is where
// painting and the pointer learn where the picture went. Pure, so that the
// window layers share it and tests state it.
class WindowView {
public:
    WindowView() = default;

    // `picture` shown in a window of `window` display pixels, at `wanted`
    // or smaller where it would not fit. Only the window's top-left part the
    // size of `display` is taken: a window larger than the display cannot be
    // seen beyond that, and the picture must stay where it can be reached.
    static WindowView fit(Size picture, Size window, ScaleFactor wanted, Size display) {
        WindowView v;
        v.m_picture = picture;
        v.m_window = window;
        const Size room { std::min(window.width, display.width > 0 ? display.width : window.width),
                          std::min(window.height, display.height > 0 ? display.height : window.height) };
        v.m_scale = wanted;
        if (picture.width > 0 && picture.height > 0 && room.width > 0 && room.height > 0) {
            v.m_scale = std::min(
                { wanted, ScaleFactor(room.width, picture.width), ScaleFactor(room.height, picture.height) });
        }
        // Up to a display pixel of the picture's last column, partly covered,
        // is shown: never more than the room, as the scale fits it.
        const Size shown { std::min(room.width, v.m_scale.ceil_of(picture.width)),
                           std::min(room.height, v.m_scale.ceil_of(picture.height)) };
        v.m_shown = { std::max(0, (room.width - shown.width) / 2),
                      std::max(0, (room.height - shown.height) / 2), std::max(0, shown.width),
                      std::max(0, shown.height) };
        return v;
    }

    Size picture() const { return m_picture; }
    Size window() const { return m_window; }
    ScaleFactor scale() const { return m_scale; }
    // Where the picture lies in the window, in display pixels.
    Rect shown() const { return m_shown; }
    // The window's pixels are the picture's own: it may be painted in place.
    bool one_to_one() const {
        return m_scale == ScaleFactor(1) && m_shown.origin() == Point {} && m_window == m_picture;
    }

    // The program point a display point shows: outside the picture (negative,
    // or past its size) where the window shows black, so that it hits nothing.
    Point to_program(Point display) const {
        return { m_scale.floor_in_program(display.x - m_shown.x),
                 m_scale.floor_in_program(display.y - m_shown.y) };
    }

    // The display pixels that show any of `program` (a rectangle of the
    // picture): rounded outwards, so that rectangles that touch in the
    // picture touch or overlap on the display, and no seam is left between.
    Rect to_display(Rect program) const {
        const Rect r = program.intersected({ 0, 0, m_picture.width, m_picture.height });
        if (r.empty()) return {};
        const int left = m_scale.floor_of(r.x), top = m_scale.floor_of(r.y);
        const int right = std::min(m_shown.width, m_scale.ceil_of(r.right()));
        const int bottom = std::min(m_shown.height, m_scale.ceil_of(r.bottom()));
        if (right <= left || bottom <= top) return {};
        return { m_shown.x + left, m_shown.y + top, right - left, bottom - top };
    }

    // Calls `f` with up to four rectangles that cover the window outside the
    // picture, none overlapping.
    template <typename F> void for_each_margin(F&& f) const {
        const Rect all { 0, 0, m_window.width, m_window.height };
        for_each_uncovered(all, { &m_shown, 1 }, f);
    }

    friend bool operator==(const WindowView&, const WindowView&) = default;

private:
    Size m_picture;
    Size m_window;
    ScaleFactor m_scale;
    Rect m_shown;
};

// The display as the program sees it: display pixels divided by the scale,
// rounded down, as the picture's own pixels would cover it.
inline DesktopGeometry in_program_pixels(const DesktopGeometry& display, ScaleFactor scale) {
    if (scale.whole()) return display.divided(scale.num());
    auto down = [scale](Rect r) {
        return Rect { scale.floor_in_program(r.x), scale.floor_in_program(r.y),
                      scale.floor_in_program(r.width), scale.floor_in_program(r.height) };
    };
    std::vector<Monitor> monitors;
    for (const Monitor& m : display.monitors())
        monitors.push_back({ down(m.bounds), down(m.work_area), m.primary });
    return DesktopGeometry(
        { scale.floor_in_program(display.display().width), scale.floor_in_program(display.display().height) },
        std::move(monitors));
}

} // namespace gv
