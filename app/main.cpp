// Interactive Grimveil: starts the splash screen on real windows and runs
// until no screen is loaded.
#include "framework/Application.h"
#include "framework/AssetStore.h"
#include "framework/EventLoop.h"
#include "framework/PlatformWindows.h"
#include "framework/platform/FreeTypeFonts.h"
#include "framework/platform/PictureFileDecoder.h"
#include "screens/Guide.h"

#include <new>
#include <string>

namespace {

// The one line the program stops with, told where the platform tells it.
int fail(const std::string& why) {
    gv::report_fatal(std::string(GRIMVEIL_PROGRAM) + ": " + why);
    return 1;
}

int run() {
    if (gv::Status registry = grimveil::check_registry(); !registry) return fail(registry.error());
    auto opened = gv::open_window_system(
        { .program = GRIMVEIL_PROGRAM, .largest_artwork = grimveil::largest_artwork() });
    if (!opened) return fail(opened.error());
    const std::unique_ptr<gv::WindowSystem> windows = opened.release_value();
    gv::PictureFileDecoder decoder;
    gv::AssetStore assets(grimveil::embedded_assets(), decoder, grimveil::predecoded_pictures());
    gv::FreeTypeFonts fonts(grimveil::embedded_fonts(), grimveil::font_substitutes(),
                            grimveil::premeasured_fonts());
    gv::SteadyClock clock;
    gv::Application app(grimveil::registry(), { *windows, assets, fonts, clock });
    app.set_program_icon(grimveil::program_icon());
    if (gv::Status started = app.start(grimveil::start_screen()); !started) return fail(started.error());
    if (const int status = gv::EventLoop(app, *windows, clock).run(); status != 0) {
        (void)fail("the connection to the display was lost");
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
        // A literal: there may be no memory for a string.
        gv::report_fatal(GRIMVEIL_PROGRAM ": out of memory");
        return 1;
    }
}
