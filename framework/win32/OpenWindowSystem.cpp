// The Win32 layer is the window system of the builds for Windows.
#include "Win32Api.h"
#include "Win32WindowSystem.h"

#include "framework/PlatformWindows.h"

#include <cstdio>

namespace gv {

ErrorOr<std::unique_ptr<WindowSystem>> open_window_system(const WindowSystemOptions& options) {
    auto opened = Win32WindowSystem::open(options.program, options.largest_artwork);
    if (!opened) return opened.status();
    return std::unique_ptr<WindowSystem>(opened.release_value());
}

void report_fatal(std::string_view line) {
    // A program without a console has no one reading its standard error:
    // the line goes there for those who run it from one, and into a message box.
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    std::fflush(stderr);
    const int length = MultiByteToWideChar(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0);
    std::wstring text(std::size_t(std::max(length, 0)), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, line.data(), int(line.size()), text.data(), length);
    MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace gv
