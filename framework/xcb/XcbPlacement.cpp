/*
 * Turns a window request into its pixel size and its rectangle on the desktop; place_window reuses
 * window_pixels' size for both the cascade and the centred place, so both sizes always agree.
 */
#include "XcbPlacement.h"

namespace gv {

Size window_pixels(const DesktopGeometry& display, ScaleFactor scale, const WindowRequest& wanted) {
    return wanted.initial_state == WindowState::Maximized
               ? display.maximised().size()
               : Size { scale.ceil_of(wanted.client_size.width), scale.ceil_of(wanted.client_size.height) };
}

Rect place_window(const DesktopGeometry& display, ScaleFactor scale, const WindowRequest& wanted,
                  int default_places) {
    if (wanted.initial_state == WindowState::Maximized) return display.maximised();
    const Size size = window_pixels(display, scale, wanted);
    // Only the cascade takes default_places; centring needs just the size.
    if (wanted.start_position == StartPosition::WindowsDefault) return display.cascade(size, default_places);
    return display.centred(size);
}

} // namespace gv
