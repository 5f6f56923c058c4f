// What the Win32 layer does on a real desktop, for win32_layer.sh: a
// maximised window with a task-bar button, icon and a code page 1252
// title, and a centred one without a button painted in the window's own
// memory (the canvas), each one colour. It
// says on stdout what it heard; Space on the second paints it blue, Escape
// minimises it; the
// close request of the first ends the probe with status 0.
#include "framework/PlatformWindows.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class Heard final : public gv::WindowEvents {
public:
    void window_mouse_move(gv::ScreenIndex, gv::Point) override {}
    void window_mouse_button(gv::ScreenIndex s, gv::Point at, gv::MouseButton, bool pressed) override {
        if (!pressed) return;
        std::printf("press %d %d %d\n", int(s), at.x, at.y);
        std::fflush(stdout);
    }
    void window_close_requested(gv::ScreenIndex s) override { say("close", s); }
    void window_state_changed(gv::ScreenIndex s, gv::WindowState state) override {
        say(state == gv::WindowState::Minimized ? "minimised" : "restored", s);
    }
    void window_resized(gv::ScreenIndex s, gv::Size size) override {
        std::printf("resized %d %dx%d\n", int(s), size.width, size.height);
        std::fflush(stdout);
    }
    void window_key(gv::ScreenIndex s, gv::Key key) override {
        if (key == gv::Key::Escape) say("escape", s);
        if (key == gv::Key::Space) say("space", s);
    }
    void window_exposed(gv::ScreenIndex s) override { exposed.push_back(s); }
    void window_colors_changed(gv::ScreenIndex s) override { say("colors", s); }
    void window_error(gv::ScreenIndex s, const gv::Status& e) override {
        std::printf("error %d %s\n", int(s), e.error().c_str());
        std::fflush(stdout);
    }
    void say(const char* what, gv::ScreenIndex s) {
        std::printf("%s %d\n", what, int(s));
        std::fflush(stdout);
        last = what;
        last_screen = s;
    }
    std::vector<gv::ScreenIndex> exposed;
    const char* last { "" };
    gv::ScreenIndex last_screen { 0 };
};

// Into the window's own memory where it offers some, as the screens paint.
gv::Status paint(gv::Window& w, gv::Rgb colour, bool in_place) {
    const gv::Size size = w.client_size();
    gv::Rgb* canvas = in_place ? w.canvas(size) : nullptr;
    if (in_place && !canvas) {
        // None where the window's pixels are enlarged: the test says whether that is right.
        std::printf("no canvas\n");
        std::fflush(stdout);
    }
    gv::Bitmap picture = canvas ? gv::Bitmap::over(canvas, size) : gv::Bitmap(size.width, size.height);
    std::fill_n(picture.data(), std::size_t(size.width) * std::size_t(size.height), colour);
    const gv::Rect all = picture.rect();
    return w.present(picture, { &all, 1 });
}

int fail(const char* step, const gv::Status& s) {
    std::printf("failed %s: %s\n", step, s.error().c_str());
    return 2;
}

} // namespace

int main() {
    auto opened = gv::open_window_system({ .program = "probe", .largest_artwork = { 300, 200 } });
    if (!opened) return fail("open", opened.status());
    auto windows = opened.release_value();
    Heard heard;
    gv::IconImage icon { 16, 16, std::vector<std::uint32_t>(256, 0xFF3060C0u) };

    gv::WindowRequest main_request { .title = "probe \x96 main",
                                     .client_size = { 300, 200 },
                                     .show_in_taskbar = true,
                                     .icon = &icon,
                                     .screen = 1,
                                     .initial_state = gv::WindowState::Maximized };
    auto made_main = windows->create_window(main_request, heard);
    if (!made_main) return fail("create main", made_main.status());
    auto main_window = made_main.release_value();
    gv::WindowRequest page_request { .title = "probe page", .client_size = { 200, 100 }, .screen = 2 };
    auto made_page = windows->create_window(page_request, heard);
    if (!made_page) return fail("create page", made_page.status());
    auto page = made_page.release_value();

    // Where the system chooses: made overlapped for its cascade, then a popup.
    gv::WindowRequest default_request { .title = "probe default",
                                        .client_size = { 150, 80 },
                                        .start_position = gv::StartPosition::WindowsDefault,
                                        .screen = 3 };
    auto made_default = windows->create_window(default_request, heard);
    if (!made_default) return fail("create default", made_default.status());
    auto placed_by_system = made_default.release_value();
    if (auto s = placed_by_system->show(gv::WindowState::Normal); !s) return fail("show default", s);
    if (auto s = paint(*placed_by_system, gv::rgb(0, 120, 120), false); !s) return fail("present default", s);

    if (auto s = main_window->show(gv::WindowState::Maximized); !s) return fail("show main", s);
    if (auto s = paint(*main_window, gv::rgb(10, 200, 30), false); !s) return fail("present main", s);
    if (auto s = page->show(gv::WindowState::Normal); !s) return fail("show page", s);
    if (auto s = paint(*page, gv::rgb(200, 0, 0), true); !s) return fail("present page", s);
    gv::Rgb page_colour = gv::rgb(200, 0, 0);
    const gv::Rect work = windows->geometry().maximised();
    std::printf("shown %dx%d work %d %d %d %d\n", main_window->client_size().width,
                main_window->client_size().height, work.x, work.y, work.width, work.height);
    std::fflush(stdout);

    for (int turns = 0; turns < 600; ++turns) {
        const gv::WaitResult r = windows->wait(50);
        if (r == gv::WaitResult::Ended || r == gv::WaitResult::Lost) return 3;
        for (const gv::ScreenIndex s : heard.exposed)
            if (auto painted = s == 1   ? paint(*main_window, gv::rgb(10, 200, 30), false)
                               : s == 2 ? paint(*page, page_colour, true)
                                        : paint(*placed_by_system, gv::rgb(0, 120, 120), false);
                !painted)
                return fail("present on expose", painted);
        heard.exposed.clear();
        // Painted again once shown, when no paint of the system's is due:
        // what arrives then is what present put.
        if (heard.last == std::string_view("space") && heard.last_screen == 2) {
            heard.last = "";
            page_colour = gv::rgb(0, 0, 200);
            if (auto s = paint(*page, page_colour, true); !s) return fail("present page again", s);
            std::printf("repainted 2\n");
            std::fflush(stdout);
        }
        if (heard.last == std::string_view("escape") && heard.last_screen == 2) {
            heard.last = "";
            if (auto s = page->minimize(); !s) return fail("minimise page", s);
        }
        if (heard.last == std::string_view("close") && heard.last_screen == 1) return 0;
    }
    return 4;
}
