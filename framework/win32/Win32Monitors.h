#pragma once

// The display's monitors and work areas, and the DPI the scale follows.

#include "framework/DesktopGeometry.h"

namespace gv {

// In display pixels (the process is per-monitor DPI aware), from
// EnumDisplayMonitors and GetMonitorInfo, within the virtual screen.
DesktopGeometry read_monitors();

// The primary monitor's effective DPI (GetDpiForMonitor); 0 when the system
// does not say.
unsigned primary_dpi();

// Asks for per-monitor DPI awareness (v2, else v1), so that the system
// scales nothing and the program's own whole-window rule decides. A manifest
// that already set it wins; nothing here fails.
void become_dpi_aware();

} // namespace gv
