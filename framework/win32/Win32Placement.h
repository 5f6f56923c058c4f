#pragma once

// Where a window goes, in display pixels: the pure decisions of placing,
// stated without windows.h so that tests run anywhere.

#include "framework/DesktopGeometry.h"
#include "framework/ScaleFactor.h"
#include "framework/WindowSystem.h"

namespace gv {

struct Win32Placement {
    // The frame in display pixels; its origin means nothing when the
    // system chooses it.
    Rect frame;
    // StartPosition::WindowsDefault: the system's own cascade (CW_USEDEFAULT).
    bool system_chooses { false };
};

// A maximised window covers its monitor's work area as whole program pixels
// at a whole-number scale: the remainder of a work area not divisible by the
// scale stays uncovered at the right and bottom, rather than one program
// pixel being cut. Below one, the work area itself, the picture shrunk to it.
inline Rect maximised_frame(const DesktopGeometry& display, ScaleFactor scale) {
    const Rect area = display.maximised();
    if (!scale.whole()) return area;
    const int f = scale.num();
    return { area.x, area.y, area.width / f * f, area.height / f * f };
}

// `display` in display pixels; the request's size in the program's.
inline Win32Placement place_window(const DesktopGeometry& display, ScaleFactor scale,
                                   const WindowRequest& wanted) {
    if (wanted.initial_state == WindowState::Maximized) return { maximised_frame(display, scale), false };
    const Size size { scale.ceil_of(wanted.client_size.width), scale.ceil_of(wanted.client_size.height) };
    if (wanted.start_position == StartPosition::WindowsDefault)
        return { { 0, 0, size.width, size.height }, true };
    return { display.centred(size), false };
}

// Where a window at `frame` goes once the display has changed: kept while a
// monitor shows it, else where it would open now; the system's own
// cascade's place being unknown, the first of ours stands for it.
inline Rect placed_after_change(const DesktopGeometry& display, ScaleFactor scale,
                                const WindowRequest& wanted, Rect frame) {
    const Win32Placement now = place_window(display, scale, wanted);
    return display.placed_after_change(frame,
                                       now.system_chooses ? display.cascade(frame.size(), 0) : now.frame);
}

} // namespace gv
