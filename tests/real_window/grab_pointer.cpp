// Another client holding the pointer, as a screenshot tool or a menu does:
//   grab_pointer <x> <y> [<window id>]
// grabs the pointer on the window (the root unless told), moves it to (x, y)
// on the root while grabbed, waits until the move has come to this client
// rather than to the window under the pointer, and lets go.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

constexpr auto kMotionDeadline = std::chrono::seconds(5);

// Waits for the motion the warp makes, which the grab routes to us.
bool motion_seen(Display* display, int x, int y) {
    const auto deadline = std::chrono::steady_clock::now() + kMotionDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MotionNotify && event.xmotion.x_root == x && event.xmotion.y_root == y)
                return true;
        }
        pollfd fd { ConnectionNumber(display), POLLIN, 0 };
        poll(&fd, 1, 50);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: grab_pointer <x> <y> [<window id>]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "grab_pointer: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window window = argc == 4 ? Window(std::strtoul(argv[3], nullptr, 0)) : root;

    const int grabbed =
        XGrabPointer(display, window, False, PointerMotionMask | ButtonPressMask | ButtonReleaseMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (grabbed != GrabSuccess) {
        std::fprintf(stderr, "grab_pointer: the grab failed (%d)\n", grabbed);
        return 1;
    }
    XWarpPointer(display, None, root, 0, 0, 0, 0, x, y);
    XSync(display, False);
    const bool seen = motion_seen(display, x, y);
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    if (!seen) {
        std::fprintf(stderr, "grab_pointer: the move to %d, %d never came to the grab\n", x, y);
        return 1;
    }
    return 0;
}
