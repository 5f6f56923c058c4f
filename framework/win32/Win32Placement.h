#pragma once

// Where a window goes, in display pixels: the pure decisions of placing,
// stated without windows.h so that tests run anywhere.

#include "framework/DesktopGeometry.h"
#include "framework/WindowSystem.h"

namespace gv {

struct Win32Placement {
    // The frame in display pixels; its origin means nothing when the
    // system chooses it.
    Rect frame;
    // StartPosition::WindowsDefault: the system's own cascade (CW_USEDEFAULT).
    bool system_chooses { false };
};

// A maximised window covers its monitor's work area as whole program pixels:
// the remainder of a work area not divisible by the scale stays uncovered at
// the right and bottom, rather than one program pixel being cut.
inline Rect maximised_frame(const DesktopGeometry& display, int scale) {
    const Rect area = display.maximised();
    return { area.x, area.y, area.width / scale * scale, area.height / scale * scale };
}

// `display` in display pixels; the request's size in the program's.
inline Win32Placement place_window(const DesktopGeometry& display, int scale, const WindowRequest& wanted) {
    if (wanted.initial_state == WindowState::Maximized) return { maximised_frame(display, scale), false };
    const Size size { wanted.client_size.width * scale, wanted.client_size.height * scale };
    if (wanted.start_position == StartPosition::WindowsDefault)
        return { { 0, 0, size.width, size.height }, true };
    return { display.centred(size), false };
}

// Where a window at `frame` goes once the display has changed: kept while a
// monitor shows it, else where it would open now; the system's own
// cascade's place being unknown, the first of ours stands for it.
inline Rect placed_after_change(const DesktopGeometry& display, int scale, const WindowRequest& wanted,
                                Rect frame) {
    const Win32Placement now = place_window(display, scale, wanted);
    return display.placed_after_change(frame,
                                       now.system_chooses ? display.cascade(frame.size(), 0) : now.frame);
}

// A pointer position in the client area, in the program's pixels: rounded
// down, so that a captured pointer left of or above the window stays outside it.
constexpr Point to_program_pixels(int x, int y, int scale) {
    auto down = [scale](int v) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); };
    return { down(x), down(y) };
}

} // namespace gv
