#pragma once

// Where a new window goes and how large it is, in display pixels. Pure.

#include "framework/DesktopGeometry.h"
#include "framework/ScaleFactor.h"
#include "framework/WindowSystem.h"

namespace gv {

// A maximised window covers the primary monitor's work area; any other is
// its client size at the desktop's scale, rounded up to whole pixels.
Size window_pixels(const DesktopGeometry& display, ScaleFactor scale, const WindowRequest&);

// Maximised: the work area. At the default place: the cascade's
// `default_places`th place. Otherwise centred.
Rect place_window(const DesktopGeometry& display, ScaleFactor scale, const WindowRequest&,
                  int default_places);

} // namespace gv
