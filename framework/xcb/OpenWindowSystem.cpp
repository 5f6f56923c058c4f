// The X layer is the window system of the builds for X desktops.
#include "XcbWindowSystem.h"

#include "framework/PlatformWindows.h"

#include <cstdio>

namespace gv {

ErrorOr<std::unique_ptr<WindowSystem>> open_window_system(const WindowSystemOptions& options) {
    auto opened = XcbWindowSystem::open(options.program, options.largest_artwork);
    if (!opened) return opened.status();
    return std::unique_ptr<WindowSystem>(opened.release_value());
}

void report_fatal(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

} // namespace gv
