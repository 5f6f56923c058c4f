// What the real-window tests ask of the X server that xprop, xev and xdotool
// cannot do:
//   x_probe flash                      maps and destroys an override-redirect
//                                      window, prints its id: a listener on the
//                                      root that shows its MapNotify is live
//   x_probe property <window> <name> <file>
//                                      writes a property's bytes to the file as
//                                      they are, prints its type
//   x_probe ping <window> <timestamp>  sends the window manager's ping to the
//                                      window and prints the reply the root gets:
//                                      "<window> <type> <data 0> <data 1> <data 2>"
//   x_probe startup <file>             prints "ready" once it listens on the
//                                      root, then writes the first startup
//                                      notification message, reassembled, its
//                                      terminating zero included, to the file and
//                                      prints the id of the window that sent it
//   x_probe dock <x> <y> <w> <h> <strut>
//                                      maps a dock window there whose
//                                      _NET_WM_STRUT_PARTIAL is the twelve
//                                      comma-separated cardinals <strut>,
//                                      prints its id, and keeps it until ended
//   x_probe check-window               a window manager's EWMH sign and no more:
//                                      a window naming itself in
//                                      _NET_SUPPORTING_WM_CHECK, named so on the
//                                      root; prints its id and keeps it until
//                                      ended by a signal, which destroys it and
//                                      leaves the root's property behind
// Each waits at most 10 s for what it listens for, and fails without it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

constexpr auto kDeadline = std::chrono::seconds(10);

// Hands every event to `done` until it says so; false at the deadline.
bool await(Display* display, const std::function<bool(const XEvent&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (done(event)) return true;
        }
        pollfd fd { ConnectionNumber(display), POLLIN, 0 };
        poll(&fd, 1, 50);
    }
    return false;
}

std::string atom_name(Display* display, Atom atom) {
    if (atom == None) return "None";
    char* name = XGetAtomName(display, atom);
    std::string out = name ? name : "?";
    XFree(name);
    return out;
}

int flash(Display* display) {
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display, window);
    XDestroyWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    return 0;
}

int property(Display* display, Window window, const char* name, const char* path) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
        std::fprintf(stderr, "x_probe: cannot read %s\n", name);
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    if (data && format == 8) out.write(reinterpret_cast<const char*>(data), std::streamsize(count));
    XFree(data);
    if (type != None && format != 8) {
        std::fprintf(stderr, "x_probe: %s is of format %d, not 8\n", name, format);
        return 1;
    }
    std::printf("%s\n", atom_name(display, type).c_str());
    return out.flush() ? 0 : 1;
}

int ping(Display* display, Window window, unsigned long timestamp) {
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom net_wm_ping = XInternAtom(display, "_NET_WM_PING", False);
    // Listening before the ping goes: the requests are handled in order.
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(net_wm_ping);
    event.xclient.data.l[1] = long(timestamp);
    event.xclient.data.l[2] = long(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XClientMessageEvent reply {};
    const bool answered = await(display, [&](const XEvent& e) {
        if (e.type != ClientMessage || Atom(std::uint32_t(e.xclient.data.l[0])) != net_wm_ping) return false;
        reply = e.xclient;
        return true;
    });
    if (!answered) {
        std::fprintf(stderr, "x_probe: no answer to the ping on the root\n");
        return 1;
    }
    // Xlib widens the 32-bit data with its sign.
    std::printf("0x%lx %s %s %u 0x%x\n", reply.window, atom_name(display, reply.message_type).c_str(),
                atom_name(display, Atom(std::uint32_t(reply.data.l[0]))).c_str(),
                std::uint32_t(reply.data.l[1]), std::uint32_t(reply.data.l[2]));
    return 0;
}

// The messages come in pieces of 20 bytes, each tagged with the window that
// sends them: a BEGIN piece starts a message, the others continue it.
int startup(Display* display, const char* path) {
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    std::map<Window, std::string> messages;
    std::string message;
    Window sender = None;
    const bool whole = await(display, [&](const XEvent& e) {
        if (e.type != ClientMessage || e.xclient.format != 8) return false;
        if (e.xclient.message_type != begin && e.xclient.message_type != more) return false;
        std::string& m = messages[e.xclient.window];
        if (e.xclient.message_type == begin) m.clear();
        m.append(e.xclient.data.b, sizeof e.xclient.data.b);
        const std::size_t end = m.find('\0');
        if (end == std::string::npos) return false;
        message = m.substr(0, end + 1);
        sender = e.xclient.window;
        return true;
    });
    if (!whole) {
        std::fprintf(stderr, "x_probe: no whole startup notification message came\n");
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(message.data(), std::streamsize(message.size()));
    std::printf("0x%lx\n", sender);
    return out.flush() ? 0 : 1;
}

// A panel as docks make them: of the dock type, its strut set before it is
// mapped, as a window manager reads it when it manages the window.
int dock(Display* display, char** place, const char* strut) {
    std::vector<long> values;
    for (const char* p = strut; *p;) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(p, &end, 0);
        if (end == p) break;
        values.push_back(long(v));
        p = *end == ',' ? end + 1 : end;
    }
    if (values.size() != 12) {
        std::fprintf(stderr, "x_probe: a strut is twelve cardinals, not %zu\n", values.size());
        return 1;
    }
    const Window window = XCreateSimpleWindow(
        display, DefaultRootWindow(display), int(std::strtol(place[0], nullptr, 0)),
        int(std::strtol(place[1], nullptr, 0)), unsigned(std::strtoul(place[2], nullptr, 0)),
        unsigned(std::strtoul(place[3], nullptr, 0)), 0, 0, 0x336699);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()), 12);
    XStoreName(display, window, "grimveil-dock");
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    // Kept until the test ends it.
    while (true) pause();
}

int check_window(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window window = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const auto* self = reinterpret_cast<const unsigned char*>(&window);
    XChangeProperty(display, window, check, XA_WINDOW, 32, PropModeReplace, self, 1);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, self, 1);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (;;) pause();
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view verb = argc > 1 ? argv[1] : "";
    const bool known = (verb == "flash" && argc == 2) || (verb == "property" && argc == 5) ||
                       (verb == "ping" && argc == 4) || (verb == "startup" && argc == 3) ||
                       (verb == "dock" && argc == 7) || (verb == "check-window" && argc == 2);
    if (!known) {
        std::fprintf(stderr,
                     "usage: x_probe flash | property <window> <name> <file> | ping <window> <timestamp> | "
                     "startup <file> | dock <x> <y> <w> <h> <strut> | check-window\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_probe: cannot open the display\n");
        return 1;
    }
    int status = 1;
    if (verb == "flash") status = flash(display);
    if (verb == "property")
        status = property(display, Window(std::strtoul(argv[2], nullptr, 0)), argv[3], argv[4]);
    if (verb == "ping")
        status = ping(display, Window(std::strtoul(argv[2], nullptr, 0)), std::strtoul(argv[3], nullptr, 0));
    if (verb == "startup") status = startup(display, argv[2]);
    if (verb == "dock") status = dock(display, argv + 2, argv[6]);
    if (verb == "check-window") status = check_window(display);
    XCloseDisplay(display);
    return status;
}
