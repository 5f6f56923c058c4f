#pragma once

#include "Geometry.h"
#include "Status.h"
#include "WindowSystem.h"

#include <memory>
#include <string_view>

namespace gv {

struct WindowSystemOptions {
    // Names the program's windows to the desktop and its own messages.
    std::string_view program;
    // The largest picture a window shows: a desktop that enlarges windows
    // never enlarges them beyond the display.
    Size largest_artwork {};
};

// The window layer of the platform the program was built for: each layer's
// folder defines it, and the build links the one it targets. A failure says
// in one sentence why the program cannot show windows here.
ErrorOr<std::unique_ptr<WindowSystem>> open_window_system(const WindowSystemOptions&);

// Tells the user the one line that says why the program stops, where the
// platform shows such a line: standard error on X, a message box as well
// on Windows, whose programs have no console.
void report_fatal(std::string_view line);

} // namespace gv
