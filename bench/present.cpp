// A full present of an 800 x 600 picture in a real window, at the desktop's
// scale (GDK_SCALE): run at 1 and at 2 to compare. Prints the median of
// many presents, each through to the X server's reply.
//   present [presents]
#include "framework/xcb/XcbWindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Ignored final : gv::WindowEvents {
    void window_mouse_move(gv::ScreenIndex, gv::Point) override {}
    void window_mouse_button(gv::ScreenIndex, gv::Point, gv::MouseButton, bool) override {}
    void window_close_requested(gv::ScreenIndex) override {}
    void window_state_changed(gv::ScreenIndex, gv::WindowState) override {}
    void window_resized(gv::ScreenIndex, gv::Size) override {}
    void window_exposed(gv::ScreenIndex) override {}
    void window_colors_changed(gv::ScreenIndex) override {}
    void window_key(gv::ScreenIndex, gv::Key) override {}
    void window_error(gv::ScreenIndex, const gv::Status&) override {}
};

} // namespace

int main(int argc, char** argv) {
    const int presents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    auto opened = gv::XcbWindowSystem::open("present", { 800, 600 });
    if (!opened) {
        std::fprintf(stderr, "present: %s\n", opened.error().c_str());
        return 1;
    }
    const auto windows = opened.release_value();
    Ignored events;
    gv::WindowRequest wanted;
    wanted.title = "present";
    wanted.client_size = { 800, 600 };
    auto created = windows->create_window(wanted, events);
    if (!created) return 1;
    const auto window = created.release_value();
    if (gv::Status shown = window->show(gv::WindowState::Normal); !shown) return 1;
    gv::Bitmap picture(800, 600);
    const gv::Rect all = picture.rect();
    std::vector<double> ms;
    for (int i = 0; i < presents; ++i) {
        // A different picture each time, so nothing can be skipped.
        for (int y = 0; y < picture.height(); ++y)
            std::fill_n(picture.row(y), picture.width(), gv::rgb(i & 255, y & 255, 128));
        const auto start = std::chrono::steady_clock::now();
        if (!window->present(picture, { &all, 1 })) return 1;
        // Through to the server having read it: present itself no longer waits.
        window->ready_canvas();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        while (windows->wait(0) != gv::WaitResult::TimedOut) {
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("scale %d: full present of 800 x 600, median of %d: %.3f ms\n", windows->scale().num(),
                presents, ms[ms.size() / 2]);
    return 0;
}
