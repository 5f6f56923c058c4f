// The user's colour scheme through the Win32 layer, for colors_wine.sh: one
// screen of opaque labels, one a system colour each and one a direct colour,
// run by the program's own Application. Once the file named by the argument
// exists, the probe changes the active border's colour with SetSysColors, as
// the display settings would; the close request ends it with status 0.
#include "framework/Application.h"
#include "framework/EventLoop.h"
#include "framework/PlatformWindows.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr gv::ControlRecord swatch(std::string_view name, int left, std::uint32_t back) {
    return { .kind = gv::ControlKind::Label,
             .name = name,
             .left = left * 15,
             .top = 20 * 15,
             .width = 40 * 15,
             .height = 40 * 15,
             .back_color = { back },
             .back_style = gv::BackStyle::Opaque };
}

// At x 20, 80, 140 and 200 of the client area, 40 px square.
constexpr gv::ControlRecord kSwatches[] = {
    swatch("Window", 20, 0x80000005),
    swatch("ActiveBorder", 80, 0x8000000A),
    swatch("ButtonFace", 140, 0x8000000F),
    swatch("Direct", 200, 0x00336699),
};
constexpr gv::ScreenLayout kLayout { .name = "Swatches",
                                     .caption = "colour probe",
                                     .back_color = { 0x00000000 },
                                     .client_width = 260 * 15,
                                     .client_height = 80 * 15,
                                     .controls = kSwatches };
const gv::ScreenDefinition kScreens[] = { { &kLayout, {} } };

// Neither pictures nor fonts: the swatches need none.
class Nothing final : public gv::PictureSource, public gv::FontProvider {
public:
    gv::ErrorOr<const gv::Bitmap*> picture(std::string_view name) override {
        return gv::Status::failure("no picture " + std::string(name));
    }
    gv::ErrorOr<const std::vector<gv::IconImage>*> icon(std::string_view name) override {
        return gv::Status::failure("no icon " + std::string(name));
    }
    gv::ErrorOr<const gv::Font*> font(const gv::FontRequest&) override {
        return gv::Status::failure("no fonts here");
    }
};

int fail(const char* step, const std::string& why) {
    std::printf("failed %s: %s\n", step, why.c_str());
    std::fflush(stdout);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("arguments", "colors-probe <file whose existence changes the scheme>");
    auto opened = gv::open_window_system({ .program = "colour probe", .largest_artwork = { 260, 80 } });
    if (!opened) return fail("open", opened.status().error());
    auto windows = opened.release_value();
    Nothing nothing;
    gv::SteadyClock clock;
    gv::Application app(kScreens, { *windows, nothing, nothing, clock });
    app.set_reporter([](std::string_view line) { fail("handler", std::string(line)); });
    if (auto started = app.start(0); !started) return fail("start", started.error());
    std::printf("shown\n");
    std::fflush(stdout);

    bool changed = false;
    for (int turns = 0; turns < 600 && !app.finished(); ++turns) {
        const gv::WaitResult r = windows->wait(50);
        if (r == gv::WaitResult::Ended || r == gv::WaitResult::Lost) return 3;
        if (!changed && GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) {
            changed = true;
            const int which[] = { COLOR_ACTIVEBORDER };
            const COLORREF colour[] = { RGB(200, 0, 100) };
            if (!SetSysColors(1, which, colour)) return fail("SetSysColors", "refused");
            std::printf("changed\n");
            std::fflush(stdout);
        }
    }
    return app.finished() ? 0 : 4;
}
