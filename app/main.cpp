// Interactive Grimveil: starts the splash screen on real windows and runs
// until no screen is loaded.
#include "framework/Application.h"
#include "framework/AssetStore.h"
#include "framework/EventLoop.h"
#include "framework/PlatformWindows.h"
#include "framework/platform/FreeTypeFonts.h"
#include "framework/platform/PictureFileDecoder.h"
#include "screens/Guide.h"

#include <cstdio>
#include <new>

namespace {

int run() {
    if (gv::Status registry = grimveil::check_registry(); !registry) {
        std::fprintf(stderr, "grimveil-guide: %s\n", registry.error().c_str());
        return 1;
    }
    auto opened = gv::open_window_system(
        { .program = GRIMVEIL_PROGRAM, .largest_artwork = grimveil::largest_artwork() });
    if (!opened) {
        std::fprintf(stderr, "grimveil-guide: %s\n", opened.error().c_str());
        return 1;
    }
    const std::unique_ptr<gv::WindowSystem> windows = opened.release_value();
    gv::PictureFileDecoder decoder;
    gv::AssetStore assets(grimveil::embedded_assets(), decoder, grimveil::predecoded_pictures());
    gv::FreeTypeFonts fonts(grimveil::embedded_fonts(), grimveil::font_substitutes(),
                            grimveil::premeasured_fonts());
    gv::SteadyClock clock;
    gv::Application app(grimveil::registry(), { *windows, assets, fonts, clock });
    app.set_program_icon(grimveil::program_icon());
    if (gv::Status started = app.start(grimveil::start_screen()); !started) {
        std::fprintf(stderr, "grimveil-guide: %s\n", started.error().c_str());
        return 1;
    }
    if (const int status = gv::EventLoop(app, *windows, clock).run(); status != 0) {
        std::fprintf(stderr, "grimveil-guide: the connection to the display was lost\n");
        return status;
    }
    return 0;
}

} // namespace

int main() {
    // A step that runs out of memory fails its handler; what is left is
    // memory lacking outside any handler, which ends the program in one line.
    try {
        return run();
    } catch (const std::bad_alloc&) {
        std::fputs("grimveil-guide: out of memory\n", stderr);
        return 1;
    }
}
