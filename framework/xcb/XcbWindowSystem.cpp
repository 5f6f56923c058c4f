// XcbWindowSystem: [connecting] to the server, [atoms], [shared memory],
// [windows], [window system] and the [wait] for events and deadlines.
#include "XcbWindowSystem.h"

#include "framework/CodePage1252.h"
#include "framework/Enlarge.h"
#include "framework/xcb/DesktopScale.h"

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace gv {

// [connecting]

namespace {

// How long a server that took the connection may take to answer it.
constexpr unsigned kConnectSeconds = 10;

volatile std::sig_atomic_t g_quit_requested = 0;
// Written before the connection is tried, for the alarm's handler to print.
char g_silent_line[512];
std::size_t g_silent_length = 0;

void on_quit_signal(int) {
    g_quit_requested = 1;
}

// While connecting the program has nothing to tidy: a request to end may
// end it at once, from inside whatever the connection waits on.
void on_quit_while_connecting(int) {
    _exit(0);
}

// stderr as it was before the connection's own messages were caught.
volatile int g_stderr = STDERR_FILENO;

void on_silent_server(int) {
    [[maybe_unused]] auto written = write(g_stderr, g_silent_line, g_silent_length);
    _exit(1);
}

void set_handler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// xcb writes a refusing server's reason on stderr itself; it is caught
// here instead, to be said in our own line.
class StderrCatcher {
public:
    StderrCatcher() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        m_saved = dup(STDERR_FILENO);
        if (m_saved < 0) {
            close(fds[0]);
            close(fds[1]);
            return;
        }
        g_stderr = m_saved;
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
        m_read = fds[0];
    }
    ~StderrCatcher() { finish(); }
    // Puts stderr back and returns what was written to it meanwhile.
    std::string finish() {
        if (m_saved < 0) return {};
        dup2(m_saved, STDERR_FILENO);
        g_stderr = STDERR_FILENO;
        close(m_saved);
        m_saved = -1;
        std::string text;
        fcntl(m_read, F_SETFL, O_NONBLOCK);
        char buffer[256];
        for (ssize_t n; (n = read(m_read, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        close(m_read);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }

private:
    int m_saved { -1 };
    int m_read { -1 };
};

std::string no_display(const std::string& why) {
    return "no display to open windows on (" + why +
           "); 'make snapshots' renders the screens to PNG files without one";
}

// Connects, or says in one sentence why not. SIGINT and SIGTERM end the
// program meanwhile, and a server that never answers ends it after a while.
ErrorOr<xcb_connection_t*> connect(const std::string& program, int& screen_number) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        return Status::failure(
            wayland && *wayland
                ? "no X display to open windows on (DISPLAY is not set): on a Wayland desktop the guide "
                  "needs Xwayland"
                : no_display("DISPLAY is not set"));
    }
    const std::string display = name;
    g_silent_length = std::size_t(std::snprintf(g_silent_line, sizeof g_silent_line,
                                                "%s: the X server at DISPLAY=%s did not answer within %u s\n",
                                                program.c_str(), display.c_str(), kConnectSeconds));
    g_silent_length = std::min(g_silent_length, sizeof g_silent_line - 1);
    set_handler(SIGINT, on_quit_while_connecting);
    set_handler(SIGTERM, on_quit_while_connecting);
    set_handler(SIGALRM, on_silent_server);
    alarm(kConnectSeconds);
    StderrCatcher catcher;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen_number);
    const std::string said = catcher.finish();
    alarm(0);
    set_handler(SIGALRM, SIG_DFL);
    set_handler(SIGINT, on_quit_signal);
    set_handler(SIGTERM, on_quit_signal);
    std::string error;
    switch (xcb_connection_has_error(connection)) {
    case 0:
        return connection;
    case XCB_CONN_CLOSED_PARSE_ERR:
        error = no_display("DISPLAY=" + display + " names no display");
        break;
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        error = no_display("the X server at DISPLAY=" + display + " has no such screen");
        break;
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        error = "out of memory connecting to the X server at DISPLAY=" + display;
        break;
    default:
        error = said.empty() ? no_display("no X server at DISPLAY=" + display)
                             : "the X server at DISPLAY=" + display + " refused the connection: " + said;
        break;
    }
    xcb_disconnect(connection);
    return Status::failure(error);
}

} // namespace

// [atoms]

struct XcbAtoms {
    xcb_atom_t WM_PROTOCOLS, WM_DELETE_WINDOW, WM_STATE, WM_CHANGE_STATE, UTF8_STRING, _NET_WM_NAME,
        _NET_WM_ICON, _NET_WM_PID, _NET_WM_PING, _NET_WM_STATE, _NET_WM_STATE_SKIP_TASKBAR,
        _NET_WM_STATE_SKIP_PAGER, _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ,
        _NET_WM_WINDOW_TYPE, _NET_WM_WINDOW_TYPE_NORMAL, _NET_ACTIVE_WINDOW, _MOTIF_WM_HINTS,
        _NET_WM_ALLOWED_ACTIONS, _NET_WM_ACTION_MINIMIZE, _NET_WORKAREA, _NET_CURRENT_DESKTOP,
        _NET_STARTUP_ID, _NET_STARTUP_INFO_BEGIN, _NET_STARTUP_INFO;
};

namespace {

// Interned whether or not a window manager has made them yet: one that
// starts after the program still reads the hints set with them.
bool intern_atoms(xcb_connection_t* c, XcbAtoms& atoms) {
    struct Name {
        const char* text;
        xcb_atom_t XcbAtoms::*atom;
    };
    // clang-format off
#define GV_ATOM(name) Name { #name, &XcbAtoms::name }
    // clang-format on
    constexpr std::array names {
        GV_ATOM(WM_PROTOCOLS),
        GV_ATOM(WM_DELETE_WINDOW),
        GV_ATOM(WM_STATE),
        GV_ATOM(WM_CHANGE_STATE),
        GV_ATOM(UTF8_STRING),
        GV_ATOM(_NET_WM_NAME),
        GV_ATOM(_NET_WM_ICON),
        GV_ATOM(_NET_WM_PID),
        GV_ATOM(_NET_WM_PING),
        GV_ATOM(_NET_WM_STATE),
        GV_ATOM(_NET_WM_STATE_SKIP_TASKBAR),
        GV_ATOM(_NET_WM_STATE_SKIP_PAGER),
        GV_ATOM(_NET_WM_STATE_MAXIMIZED_VERT),
        GV_ATOM(_NET_WM_STATE_MAXIMIZED_HORZ),
        GV_ATOM(_NET_WM_WINDOW_TYPE),
        GV_ATOM(_NET_WM_WINDOW_TYPE_NORMAL),
        GV_ATOM(_NET_ACTIVE_WINDOW),
        GV_ATOM(_MOTIF_WM_HINTS),
        GV_ATOM(_NET_WM_ALLOWED_ACTIONS),
        GV_ATOM(_NET_WM_ACTION_MINIMIZE),
        GV_ATOM(_NET_WORKAREA),
        GV_ATOM(_NET_CURRENT_DESKTOP),
        GV_ATOM(_NET_STARTUP_ID),
        GV_ATOM(_NET_STARTUP_INFO_BEGIN),
        GV_ATOM(_NET_STARTUP_INFO),
    };
#undef GV_ATOM
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies;
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(names[i].text)), names[i].text);
    bool all = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        all = all && reply;
        atoms.*(names[i].atom) = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return all;
}

} // namespace

// [shared memory]

// A segment of memory shared with the server, attached on both sides.
struct SharedSegment {
    xcb_connection_t* connection { nullptr };
    xcb_shm_seg_t id { 0 };
    void* address { nullptr };
    std::size_t bytes { 0 };

    Rgb* pixels() const { return static_cast<Rgb*>(address); }
    ~SharedSegment() {
        xcb_shm_detach(connection, id);
        shmdt(address);
    }
};

// Segments kept for reuse. The first time either side touches a page of a
// fresh segment it traps into the kernel, which costs a maximised window's
// first picture milliseconds: a segment that served one window serves the
// next, and one can be made ready, touched by both sides, before a window
// needs it.
class XcbSharedMemory {
public:
    XcbSharedMemory(xcb_connection_t* c, xcb_window_t root, bool root_is_ours)
        : m_connection(c)
        , m_root(root)
        , m_root_is_ours(root_is_ours) {
        // give_back() runs in destructors: it must never allocate.
        m_spare.reserve(kSpares + 1);
    }

    // Null when the memory cannot be had or the server will not attach it
    // (a server on another machine): the caller then presents another way.
    std::unique_ptr<SharedSegment> take(std::size_t bytes) {
        if (const auto spare = spare_for(bytes); spare != m_spare.end()) {
            auto segment = std::move(*spare);
            m_spare.erase(spare);
            return segment;
        }
        if (m_refused || bytes == 0) return nullptr;
        // Readable by this user alone.
        const int shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shmid < 0) return nullptr;
        void* address = shmat(shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(shmid, IPC_RMID, nullptr);
            return nullptr;
        }
        const xcb_shm_seg_t id = xcb_generate_id(m_connection);
        xcb_generic_error_t* refused = xcb_request_check(
            m_connection, xcb_shm_attach_checked(m_connection, id, std::uint32_t(shmid), 0));
        // Marked for removal now: it goes once both sides let go, even if we crash.
        shmctl(shmid, IPC_RMID, nullptr);
        if (refused) {
            std::free(refused);
            shmdt(address);
            m_refused = true;
            return nullptr;
        }
        // Short of memory, the window is presented without a segment.
        std::unique_ptr<SharedSegment> segment(new (std::nothrow) SharedSegment);
        if (!segment) {
            xcb_shm_detach(m_connection, id);
            shmdt(address);
            return nullptr;
        }
        segment->connection = m_connection;
        segment->id = id;
        segment->address = address;
        segment->bytes = bytes;
        return segment;
    }

    void give_back(std::unique_ptr<SharedSegment> segment) {
        if (!segment) return;
        m_spare.push_back(std::move(segment));
        // The largest are the costliest to make again.
        std::ranges::sort(m_spare, [](const auto& a, const auto& b) { return a->bytes > b->bytes; });
        if (m_spare.size() > kSpares) m_spare.resize(kSpares);
    }

    // A segment for a picture of this many pixels, written by both sides.
    // False when there was nothing to do.
    bool prepare(Size size) {
        const std::size_t bytes = bytes_for(size);
        if (bytes == 0 || spare_for(bytes) != m_spare.end() || m_refused) return false;
        auto segment = take(bytes);
        if (!segment) return false;
        touch(*segment, size);
        give_back(std::move(segment));
        return true;
    }

    // Touches again, on both sides, the segment a picture of this size will take.
    void warm(Size size) {
        if (const auto spare = spare_for(bytes_for(size)); spare != m_spare.end()) touch(**spare, size);
    }

    static std::size_t bytes_for(Size size) {
        return std::size_t(std::max(0, size.width)) * std::size_t(std::max(0, size.height)) * 4;
    }

private:
    // Two: the ones of the two screens a tick brings up one after another.
    static constexpr std::size_t kSpares = 2;

    // A spare serves a request up to its size, when not much smaller.
    std::vector<std::unique_ptr<SharedSegment>>::iterator spare_for(std::size_t bytes) {
        auto best = m_spare.end();
        for (auto it = m_spare.begin(); it != m_spare.end(); ++it)
            if (bytes <= (*it)->bytes && bytes * 2 >= (*it)->bytes &&
                (best == m_spare.end() || (*it)->bytes < (*best)->bytes))
                best = it;
        return best;
    }

    void touch(SharedSegment& segment, Size size) {
        std::memset(segment.address, 0, bytes_for(size));
        if (!m_root_is_ours) return;
        // The server writes its side: a picture of the root window as large
        // as the window will be. Not beyond the root, which it cannot read.
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const auto width = std::uint16_t(std::min<int>(size.width, screen->width_in_pixels));
        const auto height = std::uint16_t(std::min<int>(size.height, screen->height_in_pixels));
        std::free(xcb_shm_get_image_reply(m_connection,
                                          xcb_shm_get_image(m_connection, m_root, 0, 0, width, height, ~0u,
                                                            XCB_IMAGE_FORMAT_Z_PIXMAP, segment.id, 0),
                                          nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    bool m_root_is_ours;
    std::vector<std::unique_ptr<SharedSegment>> m_spare; // attached, unused
    bool m_refused { false };
};

// [windows]

namespace {

// ICCCM's window states, in WM_STATE and WM_HINTS.
constexpr std::uint32_t kNormalState = 1, kIconicState = 3;

// How long a window manager is given to iconify a window, in ms: window
// managers answer within a few, even on a loaded machine.
constexpr int kMinimiseWait = 400;

// Not resizable: the minimum is the maximum. `placed` when the program
// chose the place, which a window manager then keeps.
void set_size_hints(xcb_connection_t* c, xcb_window_t window, Rect at, bool placed) {
    std::uint32_t hints[18] {};
    hints[0] = (placed ? 1 | 4 : 0) | 16 | 32; // USPosition | PPosition | PMinSize | PMaxSize
    hints[1] = std::uint32_t(at.x);
    hints[2] = std::uint32_t(at.y);
    hints[5] = hints[7] = std::uint32_t(at.width);
    hints[6] = hints[8] = std::uint32_t(at.height);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, 18, hints);
}

void round_trip(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace

class XcbWindow final : public Window {
public:
    XcbWindow(XcbWindowSystem& system, xcb_window_t x_window, const WindowRequest& request,
              WindowEvents& events)
        : m_system(system)
        , m_x(x_window)
        , m_request(request)
        , m_events(events) {
        m_frame = system.place(request);
        m_maximised = request.initial_state == WindowState::Maximized;
        set_size(m_frame.size());
        m_system.adopt(this);
    }

    ~XcbWindow() override {
        if (m_focused) pass_focus_down();
        if (!m_gone) m_system.destroy_x_window(m_x);
        m_system.forget(this);
        m_system.unqueue(this);
        if (m_system.m_shared) m_system.m_shared->give_back(std::move(m_segment));
    }

    Status show(WindowState state) override {
        xcb_connection_t* c = m_system.m_connection;
        if (m_gone)
            if (Status remade = remake(); !remade) return remade;
        if (state == WindowState::Maximized) {
            m_maximised = true;
            cover_display();
        }
        m_system.raise_in_stack(this);
        if (state == WindowState::Minimized) {
            // Mapped iconic, never on screen for a moment.
            if (!m_map_asked) {
                set_initial_state(kIconicState);
                xcb_map_window(c, m_x);
                m_map_asked = true;
                expect_iconic();
                return Status::ok();
            }
            return minimize();
        }
        m_minimise_checked_at.reset();
        m_withdrawn = false;
        set_initial_state(kNormalState);
        // Mapping an iconic or withdrawn window is how a client restores it.
        xcb_map_window(c, m_x);
        m_map_asked = true;
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, m_x, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        activate();
        return Status::ok();
    }

    Status minimize() override {
        if (!m_map_asked || m_gone || m_withdrawn) return Status::ok();
        send_to_root(m_system.m_atoms->WM_CHANGE_STATE, { kIconicState, 0, 0, 0, 0 });
        expect_iconic();
        return Status::ok();
    }

    // Covers the display's maximised area, itself: a borderless window may
    // meet no window manager that honours a maximise request. Tells the
    // screen when its size changed.
    void cover_display() {
        const Rect cover = m_system.m_geometry.maximised();
        if (m_frame == cover) return;
        m_frame = cover;
        // First the hints: a window manager holds a window to them, and a
        // new size outside them would be refused.
        set_size_hints(m_system.m_connection, m_x, cover, true);
        const std::uint32_t values[] { std::uint32_t(cover.x), std::uint32_t(cover.y),
                                       std::uint32_t(cover.width), std::uint32_t(cover.height) };
        xcb_configure_window(m_system.m_connection, m_x,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        const Size before = m_size;
        set_size(cover.size());
        // Told from the next wait: this may run inside a show.
        if (m_size != before)
            m_system.queue([this, size = m_size] { m_events.window_resized(m_request.screen, size); }, this);
    }

    // The display changed: a maximised window follows it.
    void follow_display() {
        if (m_maximised && !m_gone) cover_display();
    }

    // When the window manager should have iconified the window, if it will.
    std::optional<std::chrono::steady_clock::time_point> minimise_check() const {
        return m_minimise_checked_at;
    }

    // A window manager that will not iconify the window (GNOME's, for a
    // window without a task-bar button) leaves it on the desktop: withdraw it
    // instead. Not one with a task-bar button, which nothing could bring back
    // once withdrawn, nor where no window manager runs.
    void check_minimised() {
        m_minimise_checked_at.reset();
        if (m_iconic || m_gone || m_withdrawn || m_request.show_in_taskbar) return;
        m_withdrawn = true;
        xcb_unmap_window(m_system.m_connection, m_x);
        // ICCCM: a withdrawal is announced to the window manager as well.
        xcb_unmap_notify_event_t unmap {};
        unmap.response_type = XCB_UNMAP_NOTIFY;
        unmap.event = m_system.m_root;
        unmap.window = m_x;
        xcb_send_event(m_system.m_connection, 0, m_system.m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&unmap));
    }

    Size client_size() const override { return m_size; }

    Rgb* canvas(Size size) override {
        // Only where the window's pixels are the picture's own.
        if (m_system.m_scale != 1 || !m_system.m_shared) return nullptr;
        if (!segment_for(size)) return nullptr;
        return m_segment->pixels();
    }

    Status present(const Bitmap& picture, std::span<const Rect> changed) override {
        if (m_gone) return Status::ok();
        const int f = m_system.m_scale;
        const Rect target =
            Rect { 0, 0, m_pixels.width / f, m_pixels.height / f }.intersected(picture.rect());
        const bool painted_in_place = m_segment && picture.data() == m_segment->pixels();
        // A picture painted elsewhere goes into a segment of the window's pixels.
        if (!painted_in_place && m_system.m_shared) segment_for(m_pixels);
        bool put = false;
        for (Rect r : changed) {
            const Rect d = r.intersected(target);
            if (d.empty()) continue;
            const Rect out { d.x * f, d.y * f, d.width * f, d.height * f };
            if (painted_in_place) {
                put_shared(out, picture.size());
            } else if (m_segment) {
                enlarge(picture, d, f,
                        m_segment->pixels() + std::ptrdiff_t(out.y) * m_pixels.width + std::ptrdiff_t(out.x),
                        m_pixels.width);
                put_shared(out, m_pixels);
            } else {
                put_plain(picture, d);
            }
            put = true;
        }
        // The server has read the memory once it has answered: the next
        // picture may be written straight away.
        if (put && (painted_in_place || m_segment)) round_trip(m_system.m_connection);
        return Status::ok();
    }

    // [events] from the server about this window.
    void exposed() { m_events.window_exposed(m_request.screen); }
    void pointer_moved(int x, int y) { m_events.window_mouse_move(m_request.screen, to_model(x, y)); }
    void button(int x, int y, int which, bool pressed) {
        m_events.window_mouse_button(m_request.screen, to_model(x, y),
                                     which == 1 ? MouseButton::Primary : MouseButton::Other, pressed);
    }
    void close_requested() { m_events.window_close_requested(m_request.screen); }
    void key(Key k) { m_events.window_key(m_request.screen, k); }
    void mapped() {
        // Without a window manager nobody gives a new window the focus.
        if (m_activate_on_map) {
            xcb_set_input_focus(m_system.m_connection, XCB_INPUT_FOCUS_PARENT, m_x, XCB_CURRENT_TIME);
            m_activate_on_map = false;
        }
    }
    void focus_changed(bool in) { m_focused = in; }
    void wm_state_changed(std::uint32_t state) {
        if (state == kIconicState && !m_iconic) {
            m_iconic = true;
            m_events.window_state_changed(m_request.screen, WindowState::Minimized);
        } else if (state == kNormalState && m_iconic) {
            m_iconic = false;
            m_events.window_state_changed(m_request.screen, WindowState::Normal);
        }
    }
    // Another client destroyed the window. One on screen was the user's to
    // see: it goes as if closed. One kept hidden is made again when shown.
    void destroyed_from_outside() {
        m_gone = true;
        m_focused = false;
        if (m_map_asked) m_events.window_close_requested(m_request.screen);
    }

    xcb_window_t x_window() const { return m_x; }
    bool on_screen() const { return m_map_asked && !m_iconic && !m_gone; }

private:
    void set_size(Size pixels) {
        const int f = m_system.m_scale;
        m_pixels = pixels;
        m_size = { pixels.width / f, pixels.height / f };
    }

    Point to_model(int x, int y) const { return { x / m_system.m_scale, y / m_system.m_scale }; }

    // Gives the window manager a moment to iconify the window, then looks.
    void expect_iconic() {
        if (m_request.show_in_taskbar || !m_system.window_manager_runs()) return;
        if (!m_system.allows_minimise(m_x)) {
            check_minimised();
            return;
        }
        m_minimise_checked_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMinimiseWait);
    }

    Status remake() {
        WindowRequest request = m_request;
        request.initial_state = m_maximised ? WindowState::Maximized : WindowState::Normal;
        auto made = m_system.make_x_window(request);
        if (!made) return made.status();
        m_x = made.value();
        m_gone = false;
        m_map_asked = false;
        m_iconic = false;
        m_frame = m_system.place(request);
        set_size(m_frame.size());
        return Status::ok();
    }

    void set_initial_state(std::uint32_t state) {
        if (state == m_initial_state) return;
        m_initial_state = state;
        // flags: InputHint | StateHint; the window takes the focus when given it.
        const std::uint32_t hints[9] { 1 | 2, 1, state, 0, 0, 0, 0, 0, 0 };
        xcb_change_property(m_system.m_connection, XCB_PROP_MODE_REPLACE, m_x, XCB_ATOM_WM_HINTS,
                            XCB_ATOM_WM_HINTS, 32, 9, hints);
    }

    // Asks for the focus the EWMH way, which a window manager grants or not;
    // with none, takes it once the window is on screen.
    void activate() {
        send_to_root(m_system.m_atoms->_NET_ACTIVE_WINDOW, { 1, m_system.m_last_user_time, 0, 0, 0 });
        m_activate_on_map = true;
    }

    void send_to_root(xcb_atom_t type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_x;
        message.type = type;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(m_system.m_connection, 0, m_system.m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    // A window manager that chooses for itself where focus goes when the
    // focused window closes may pick the maximised main menu and lift it
    // over every other. Hand focus to the window just below instead.
    void pass_focus_down() {
        if (const XcbWindow* below = m_system.topmost_on_screen(this))
            xcb_set_input_focus(m_system.m_connection, XCB_INPUT_FOCUS_PARENT, below->m_x, XCB_CURRENT_TIME);
    }

    bool segment_for(Size size) {
        const std::size_t bytes = XcbSharedMemory::bytes_for(size);
        if (m_segment && m_segment_size == size) return true;
        m_system.m_shared->give_back(std::move(m_segment));
        m_segment = m_system.m_shared->take(bytes);
        m_segment_size = size;
        return m_segment != nullptr;
    }

    // `out`, in display pixels, from a segment holding a picture of `whole`.
    void put_shared(Rect out, Size whole) {
        xcb_shm_put_image(m_system.m_connection, m_x, m_system.m_gc, std::uint16_t(whole.width),
                          std::uint16_t(whole.height), std::uint16_t(out.x), std::uint16_t(out.y),
                          std::uint16_t(out.width), std::uint16_t(out.height), std::int16_t(out.x),
                          std::int16_t(out.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment->id, 0);
    }

    // Without shared memory: the rectangle, widened, through the system's
    // staging memory, made at the start so that a paint never allocates: in
    // strips of columns and rows that fit it and the server's largest request.
    void put_plain(const Bitmap& picture, Rect d) {
        const int f = m_system.m_scale;
        const std::size_t room =
            std::min(XcbWindowSystem::kStagingPixels, std::size_t(m_system.m_max_request_bytes - 64) / 4);
        const int columns = std::clamp(int(room / std::size_t(f * f)), 1, d.width);
        const int rows = std::max(1, int(room / std::size_t(columns * f * f)));
        Rgb* staging = m_system.m_staging.get();
        for (int x = d.x; x < d.right(); x += columns) {
            const int width = std::min(columns, d.right() - x);
            for (int y = d.y; y < d.bottom(); y += rows) {
                const int height = std::min(rows, d.bottom() - y);
                enlarge(picture, { x, y, width, height }, f, staging, width * f);
                xcb_put_image(m_system.m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_x, m_system.m_gc,
                              std::uint16_t(width * f), std::uint16_t(height * f), std::int16_t(x * f),
                              std::int16_t(y * f), 0, 24, std::uint32_t(width * f * height * f * 4),
                              reinterpret_cast<const std::uint8_t*>(staging));
            }
        }
    }

    XcbWindowSystem& m_system;
    xcb_window_t m_x;
    WindowRequest m_request;
    WindowEvents& m_events;
    Rect m_frame;  // display pixels, where it was placed
    Size m_pixels; // display pixels
    Size m_size;   // the program's pixels
    std::uint32_t m_initial_state { kNormalState };
    bool m_map_asked { false };
    bool m_iconic { false };
    bool m_gone { false };
    bool m_focused { false };
    bool m_activate_on_map { false };
    bool m_maximised { false };
    bool m_withdrawn { false }; // minimised where the window manager would not iconify it
    std::optional<std::chrono::steady_clock::time_point> m_minimise_checked_at;
    std::unique_ptr<SharedSegment> m_segment;
    Size m_segment_size;
};

// [window system]

ErrorOr<std::unique_ptr<XcbWindowSystem>> XcbWindowSystem::open(std::string_view program,
                                                                Size largest_artwork) {
    int screen_number = 0;
    auto connected = connect(std::string(program), screen_number);
    if (!connected) return connected.status();
    xcb_connection_t* connection = connected.value();
    // SIGINT and SIGTERM are held back except inside the wait, so that one
    // arriving just before it cannot be slept through.
    sigset_t quit_signals;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGINT);
    sigaddset(&quit_signals, SIGTERM);
    sigprocmask(SIG_BLOCK, &quit_signals, nullptr);
    auto system = std::make_unique<XcbWindowSystem>(Private {}, connection);
    system->m_program = program;
    if (Status ready = system->set_up(screen_number, largest_artwork); !ready) return ready;
    return system;
}

XcbWindowSystem::XcbWindowSystem(Private, xcb_connection_t* connection)
    : m_connection(connection)
    , m_atoms(std::make_unique<XcbAtoms>()) {}

XcbWindowSystem::~XcbWindowSystem() {
    for (const ReadyWindow& r : m_ready) xcb_destroy_window(m_connection, r.x_window);
    m_shared.reset();
    xcb_disconnect(m_connection);
}

namespace {

// A 24-bit true-colour visual whose pixels are ours as they stand:
// 0x00RRGGBB, least significant byte first, 32 bits each.
std::optional<xcb_visualid_t> find_visual(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return std::nullopt;
    bool packed = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) packed = f.data->bits_per_pixel == 32;
    if (!packed) return std::nullopt;
    std::optional<xcb_visualid_t> found;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != 24) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            const xcb_visualtype_t& t = *v.data;
            if (t._class != XCB_VISUAL_CLASS_TRUE_COLOR || t.red_mask != 0xff0000 || t.green_mask != 0xff00 ||
                t.blue_mask != 0xff)
                continue;
            if (t.visual_id == screen->root_visual) return t.visual_id;
            if (!found) found = t.visual_id;
        }
    }
    return found;
}

std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_get_property_cookie_t asked) {
    std::vector<std::uint32_t> values;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, asked, nullptr)) {
        if (reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

// The questions whose answers make the desktop's geometry, asked together
// and answered in one round trip.
struct GeometryQuestions {
    xcb_get_geometry_cookie_t root;
    std::optional<xcb_randr_get_monitors_cookie_t> monitors;
    xcb_get_property_cookie_t work_area;
    xcb_get_property_cookie_t desktop;
};

GeometryQuestions ask_geometry(xcb_connection_t* c, xcb_window_t root, const XcbAtoms& atoms, bool monitors) {
    GeometryQuestions q;
    q.root = xcb_get_geometry(c, root);
    if (monitors) q.monitors = xcb_randr_get_monitors(c, root, 1);
    q.work_area = xcb_get_property(c, 0, root, atoms._NET_WORKAREA, XCB_ATOM_CARDINAL, 0, 4 * 64);
    q.desktop = xcb_get_property(c, 0, root, atoms._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 0, 1);
    return q;
}

// Monitors only where the server speaks RandR 1.5: asked before its version
// was known, the question may come back as an error, which is dropped.
DesktopGeometry answer_geometry(xcb_connection_t* c, const GeometryQuestions& q, bool use_monitors) {
    Size display { 800, 600 };
    if (xcb_get_geometry_reply_t* root = xcb_get_geometry_reply(c, q.root, nullptr)) {
        display = { root->width, root->height };
        std::free(root);
    }
    std::vector<Monitor> monitors;
    if (q.monitors) {
        xcb_generic_error_t* error = nullptr;
        xcb_randr_get_monitors_reply_t* reply = xcb_randr_get_monitors_reply(c, *q.monitors, &error);
        std::free(error);
        if (reply && use_monitors) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem;
                 xcb_randr_monitor_info_next(&it))
                monitors.push_back({ .bounds = { it.data->x, it.data->y, it.data->width, it.data->height },
                                     .primary = it.data->primary != 0 });
        }
        std::free(reply);
    }
    const auto area = cardinals(c, q.work_area);
    const auto desktop = cardinals(c, q.desktop);
    const std::size_t at = 4 * (desktop.empty() ? 0 : desktop[0]);
    if (area.size() >= at + 4) {
        const Rect work { int(area[at]), int(area[at + 1]), int(area[at + 2]), int(area[at + 3]) };
        if (monitors.empty()) monitors.push_back({ .bounds = { 0, 0, display.width, display.height } });
        for (Monitor& m : monitors) m.work_area = work;
    }
    return DesktopGeometry(display, std::move(monitors));
}

xcb_get_keyboard_mapping_cookie_t ask_keyboard(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    return xcb_get_keyboard_mapping(c, setup->min_keycode,
                                    std::uint8_t(setup->max_keycode - setup->min_keycode + 1));
}

std::string property_text(xcb_connection_t* c, xcb_get_property_cookie_t asked) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, asked, nullptr);
    if (!reply) return {};
    std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                     std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

} // namespace

Status XcbWindowSystem::set_up(int screen_number, Size largest_artwork) {
    xcb_connection_t* c = m_connection;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const char* display_name = std::getenv("DISPLAY");
    // The screen DISPLAY names; xcb has checked that it exists.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    const auto visual = find_visual(setup, screen);
    if (!visual) {
        return Status::failure("the display at DISPLAY=" + std::string(display_name ? display_name : "") +
                               " has no 24-bit true-colour visual");
    }
    m_root = screen->root;
    m_visual = *visual;
    if (m_visual != screen->root_visual) {
        m_colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, m_colormap, m_root, m_visual);
    }
    // Every question the start asks the server goes out before any answer
    // is awaited: two round trips in all, not one a question.
    xcb_prefetch_extension_data(c, &xcb_randr_id);
    xcb_prefetch_extension_data(c, &xcb_shm_id);
    xcb_prefetch_maximum_request_length(c);
    // ICCCM: a window manager owns WM_S<screen>.
    const std::string selection = "WM_S" + std::to_string(screen_number);
    const xcb_intern_atom_cookie_t selection_asked =
        xcb_intern_atom(c, 0, std::uint16_t(selection.size()), selection.c_str());
    const xcb_get_property_cookie_t resources_asked =
        xcb_get_property(c, 0, m_root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
    const xcb_get_keyboard_mapping_cookie_t keyboard_asked = ask_keyboard(c);
    if (!intern_atoms(c, *m_atoms)) {
        return Status::failure("the X server at DISPLAY=" + std::string(display_name ? display_name : "") +
                               " closed the connection");
    }
    if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, selection_asked, nullptr)) {
        m_wm_selection = reply->atom;
        std::free(reply);
    }
    // One graphics context serves every window: all are of one depth.
    const xcb_pixmap_t scratch = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, scratch, m_root, 1, 1);
    m_gc = xcb_generate_id(c);
    xcb_create_gc(c, m_gc, scratch, 0, nullptr);
    xcb_free_pixmap(c, scratch);
    m_max_request_bytes = xcb_get_maximum_request_length(c) * 4;
    m_staging = std::make_unique_for_overwrite<Rgb[]>(kStagingPixels);
    // Told of every change of the display: its monitors and modes, and the
    // work area panels leave free.
    const std::uint32_t root_events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &root_events);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    const bool has_randr = randr && randr->present;
    std::optional<xcb_randr_query_version_cookie_t> version_asked;
    if (has_randr) {
        // The server takes requests in order: the monitors asked after the
        // version are answered at that version.
        version_asked = xcb_randr_query_version(c, 1, 5);
        m_randr_first_event = randr->first_event;
        xcb_randr_select_input(c, m_root,
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE);
    }
    const GeometryQuestions geometry_asked = ask_geometry(c, m_root, *m_atoms, has_randr);
    if (version_asked) {
        if (xcb_randr_query_version_reply_t* version =
                xcb_randr_query_version_reply(c, *version_asked, nullptr)) {
            m_randr_monitors = version->major_version > 1 || version->minor_version >= 5;
            std::free(version);
        }
    }
    m_geometry = answer_geometry(c, geometry_asked, m_randr_monitors);
    read_keyboard(keyboard_asked.sequence);
    // Said once to whoever launched us, at the first window on screen.
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID"); id && *id) {
        m_startup_id = id;
        unsetenv("DESKTOP_STARTUP_ID"); // not for anything we might start
    }
    if (const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id); shm && shm->present)
        m_shared = std::make_unique<XcbSharedMemory>(c, m_root, m_visual == screen->root_visual);
    const char* gdk = std::getenv("GDK_SCALE");
    m_scale = desktop_scale(gdk ? gdk : "", xft_dpi(property_text(c, resources_asked)), m_geometry,
                            largest_artwork);
    if (xcb_connection_has_error(c)) {
        return Status::failure("the X server at DISPLAY=" + std::string(display_name ? display_name : "") +
                               " closed the connection");
    }
    return Status::ok();
}

DesktopGeometry XcbWindowSystem::geometry() const {
    return m_geometry.divided(m_scale);
}

// The display as it is now, in display pixels: the root's size, the
// monitors RandR 1.5 reports (those the user declared included), and the
// work area of the current desktop.
DesktopGeometry XcbWindowSystem::read_geometry() {
    return answer_geometry(m_connection, ask_geometry(m_connection, m_root, *m_atoms, m_randr_monitors),
                           m_randr_monitors);
}

// The display changed: placement follows, and maximised windows cover
// what is now theirs.
void XcbWindowSystem::refresh_geometry() {
    m_geometry_stale = false;
    DesktopGeometry now = read_geometry();
    if (now == m_geometry) return;
    m_geometry = std::move(now);
    for (XcbWindow* w : std::vector(m_windows)) w->follow_display();
}

bool XcbWindowSystem::window_manager_runs() const {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_wm_selection), nullptr);
    const bool runs = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return runs;
}

bool XcbWindowSystem::allows_minimise(xcb_window_t window) const {
    // A window manager that says nothing of allowed actions is taken at its word.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, m_atoms->_NET_WM_ALLOWED_ACTIONS, XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (!reply) return true;
    const int count = xcb_get_property_value_length(reply) / 4;
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const bool allowed =
        reply->type == XCB_NONE ||
        std::find(actions, actions + count, m_atoms->_NET_WM_ACTION_MINIMIZE) != actions + count;
    std::free(reply);
    return allowed;
}

Size XcbWindowSystem::pixels_for(const WindowRequest& wanted) const {
    return wanted.initial_state == WindowState::Maximized
               ? m_geometry.maximised().size()
               : Size { wanted.client_size.width * m_scale, wanted.client_size.height * m_scale };
}

// Where a new window goes, in display pixels.
Rect XcbWindowSystem::place(const WindowRequest& wanted) {
    const Size size = pixels_for(wanted);
    if (wanted.initial_state == WindowState::Maximized) return m_geometry.maximised();
    if (wanted.start_position == StartPosition::WindowsDefault)
        return m_geometry.cascade(size, m_default_places);
    return m_geometry.centred(size);
}

ErrorOr<xcb_window_t> XcbWindowSystem::make_x_window(const WindowRequest& wanted) {
    xcb_connection_t* c = m_connection;
    const XcbAtoms& a = *m_atoms;
    const Rect at = place(wanted);
    const xcb_window_t window = xcb_generate_id(c);
    // In the order of the value mask's bits. No background: the window shows
    // nothing of its own before its first picture.
    std::uint32_t values[4] { XCB_BACK_PIXMAP_NONE, 0,
                              XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                  XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
                                  XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEY_PRESS,
                              m_colormap };
    std::uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK;
    if (m_colormap) mask |= XCB_CW_COLORMAP;
    xcb_generic_error_t* refused = xcb_request_check(
        c, xcb_create_window_checked(c, 24, window, m_root, std::int16_t(at.x), std::int16_t(at.y),
                                     std::uint16_t(at.width), std::uint16_t(at.height), 0,
                                     XCB_WINDOW_CLASS_INPUT_OUTPUT, m_visual, mask, values));
    if (refused) {
        const std::string why =
            "the X server refused a window (error " + std::to_string(refused->error_code) + ")";
        std::free(refused);
        return Status::failure(why);
    }
    m_ours.push_back(window);
    auto set = [&](xcb_atom_t property, xcb_atom_t type, int format, std::uint32_t count, const void* data) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, std::uint8_t(format), count,
                            data);
    };
    const std::string utf8 = cp1252_to_utf8(wanted.title);
    set(a._NET_WM_NAME, a.UTF8_STRING, 8, std::uint32_t(utf8.size()), utf8.data());
    // WM_NAME is Latin-1: the few code-page letters outside it become '?'.
    std::string latin1 = wanted.title;
    for (char& ch : latin1)
        if (unsigned(static_cast<unsigned char>(ch)) - 0x80u < 0x20u) ch = '?';
    set(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, std::uint32_t(latin1.size()), latin1.data());
    // Instance and class: the program's name, as its desktop entry's StartupWMClass says.
    const std::string wm_class = m_program + '\0' + m_program + '\0';
    set(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, std::uint32_t(wm_class.size()), wm_class.data());
    const xcb_atom_t protocols[] { a.WM_DELETE_WINDOW, a._NET_WM_PING };
    set(a.WM_PROTOCOLS, XCB_ATOM_ATOM, 32, 2, protocols);
    // No decorations: flags = MWM_HINTS_DECORATIONS, decorations = 0.
    const std::uint32_t motif[5] { 2, 0, 0, 0, 0 };
    set(a._MOTIF_WM_HINTS, a._MOTIF_WM_HINTS, 32, 5, motif);
    // Placed by the program, but for a window at the default place, which
    // is the window manager's to choose where one runs.
    set_size_hints(c, window, at,
                   wanted.start_position != StartPosition::WindowsDefault || !window_manager_runs());
    const std::uint32_t hints[9] { 1 | 2, 1, kNormalState, 0, 0, 0, 0, 0, 0 };
    set(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    set(a._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 32, 1, &a._NET_WM_WINDOW_TYPE_NORMAL);
    // A maximised window is said to be one as well as made to cover the
    // work area: a window manager that knows better where the free part of
    // the screen is (a compositor's panel it does not publish) puts it there.
    std::vector<xcb_atom_t> states;
    if (!wanted.show_in_taskbar)
        states.insert(states.end(), { a._NET_WM_STATE_SKIP_TASKBAR, a._NET_WM_STATE_SKIP_PAGER });
    if (wanted.initial_state == WindowState::Maximized)
        states.insert(states.end(), { a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ });
    if (!states.empty()) set(a._NET_WM_STATE, XCB_ATOM_ATOM, 32, std::uint32_t(states.size()), states.data());
    if (!m_startup_id.empty())
        set(a._NET_STARTUP_ID, a.UTF8_STRING, 8, std::uint32_t(m_startup_id.size()), m_startup_id.data());
    const std::uint32_t pid = std::uint32_t(getpid());
    set(a._NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
    if (char host[256] {}; gethostname(host, sizeof host - 1) == 0)
        set(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, std::uint32_t(std::strlen(host)), host);
    if (wanted.icon && !wanted.icon->argb.empty()) {
        std::vector<std::uint32_t> icon;
        icon.reserve(2 + wanted.icon->argb.size());
        icon.push_back(std::uint32_t(wanted.icon->width));
        icon.push_back(std::uint32_t(wanted.icon->height));
        icon.insert(icon.end(), wanted.icon->argb.begin(), wanted.icon->argb.end());
        set(a._NET_WM_ICON, XCB_ATOM_CARDINAL, 32, std::uint32_t(icon.size()), icon.data());
    }
    return window;
}

namespace {

bool same_window(const WindowRequest& a, const WindowRequest& b) {
    return a.title == b.title && a.client_size == b.client_size && a.start_position == b.start_position &&
           a.show_in_taskbar == b.show_in_taskbar && a.icon == b.icon && a.initial_state == b.initial_state;
}

} // namespace

ErrorOr<std::unique_ptr<Window>> XcbWindowSystem::create_window(const WindowRequest& wanted,
                                                                WindowEvents& events) {
    xcb_window_t x_window = 0;
    const auto ready =
        std::ranges::find_if(m_ready, [&](const ReadyWindow& r) { return same_window(r.asked, wanted); });
    if (ready != m_ready.end()) {
        x_window = ready->x_window;
        m_ready.erase(ready);
    } else {
        auto made = make_x_window(wanted);
        if (!made) return made.status();
        x_window = made.value();
    }
    auto window = std::make_unique<XcbWindow>(*this, x_window, wanted, events);
    if (wanted.start_position == StartPosition::WindowsDefault) ++m_default_places;
    return std::unique_ptr<Window>(std::move(window));
}

void XcbWindowSystem::plan(std::span<const PlannedWindow> planned) {
    m_plan.assign(planned.begin(), planned.end());
    m_refused.clear();
    // A ready window nobody plans any more goes.
    std::erase_if(m_ready, [&](const ReadyWindow& r) {
        const bool wanted = std::ranges::any_of(
            m_plan, [&](const PlannedWindow& p) { return same_window(p.request, r.asked); });
        if (!wanted) destroy_x_window(r.x_window);
        return !wanted;
    });
}

bool XcbWindowSystem::prepare_next() {
    // First the windows themselves, hidden: nobody sees or manages an
    // unmapped window. Not one placed by the cascade, whose place depends on
    // the windows made before it.
    for (const PlannedWindow& p : m_plan) {
        if (p.request.start_position == StartPosition::WindowsDefault ||
            std::ranges::any_of(m_ready,
                                [&](const ReadyWindow& r) { return same_window(r.asked, p.request); }))
            continue;
        // One the server refuses is not asked for again until the plan
        // changes; it is made, and its refusal reported, when a handler asks.
        if (std::ranges::any_of(m_refused, [&](const WindowRequest& r) { return same_window(r, p.request); }))
            continue;
        if (auto made = make_x_window(p.request))
            m_ready.push_back({ p.request, made.value() });
        else
            m_refused.push_back(p.request);
        return true;
    }
    // Then the memory their first pictures go through, touched by both sides.
    if (m_shared)
        for (const PlannedWindow& p : m_plan)
            if (m_shared->prepare(pixels_for(p.request))) return true;
    return false;
}

void XcbWindowSystem::warm(std::int64_t at) {
    if (!m_shared) return;
    for (const PlannedWindow& p : m_plan)
        if (p.at == at) m_shared->warm(pixels_for(p.request));
}

XcbWindow* XcbWindowSystem::window_of(xcb_window_t x_window) const {
    for (XcbWindow* w : m_windows)
        if (w->x_window() == x_window) return w;
    return nullptr;
}

void XcbWindowSystem::adopt(XcbWindow* w) {
    m_windows.push_back(w);
}

const XcbWindow* XcbWindowSystem::topmost_on_screen(const XcbWindow* besides) const {
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (*it != besides && (*it)->on_screen()) return *it;
    return nullptr;
}

void XcbWindowSystem::forget(XcbWindow* w) {
    std::erase(m_windows, w);
    std::erase(m_stack, w);
}

void XcbWindowSystem::raise_in_stack(XcbWindow* w) {
    std::erase(m_stack, w);
    m_stack.push_back(w);
}

void XcbWindowSystem::destroy_x_window(xcb_window_t x) {
    // Not waited for; errors about it that are still on their way are
    // known as ours by m_ours.
    xcb_destroy_window(m_connection, x);
}

void XcbWindowSystem::queue(std::function<void()> event, const XcbWindow* about) {
    m_queued.push_back({ std::move(event), about });
}

void XcbWindowSystem::unqueue(const XcbWindow* about) {
    std::erase_if(m_queued, [&](const Queued& q) { return q.about == about; });
}

std::optional<std::int64_t> XcbWindowSystem::own_deadline() const {
    using namespace std::chrono;
    std::optional<std::int64_t> soonest;
    const auto now = steady_clock::now();
    for (const XcbWindow* w : m_windows)
        if (const auto at = w->minimise_check()) {
            // Rounded up: woken a moment early, the check would not be due yet.
            const std::int64_t in =
                std::max<std::int64_t>(0, duration_cast<milliseconds>(*at - now + 999us).count());
            if (!soonest || in < *soonest) soonest = in;
        }
    return soonest;
}

// [wait]

void XcbWindowSystem::dispatch(void* generic) {
    auto* event = static_cast<xcb_generic_event_t*>(generic);
    const XcbAtoms& a = *m_atoms;
    switch (event->response_type & 0x7f) {
    case 0: {
        const auto* e = reinterpret_cast<xcb_generic_error_t*>(event);
        // The echo of a window another client destroyed, or of a focus
        // asked for a window the window manager has not mapped yet.
        const bool ours = std::ranges::find(m_ours, e->resource_id) != m_ours.end();
        if ((ours &&
             (e->error_code == XCB_WINDOW || e->error_code == XCB_DRAWABLE || e->error_code == XCB_MATCH)) ||
            (e->major_code == XCB_SET_INPUT_FOCUS && e->error_code == XCB_MATCH))
            break;
        std::fprintf(stderr, "%s: X error %d (request %d)\n", m_program.c_str(), int(e->error_code),
                     int(e->major_code));
        break;
    }
    case XCB_EXPOSE: {
        const auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
        if (e->count == 0)
            if (XcbWindow* w = window_of(e->window)) w->exposed();
        break;
    }
    case XCB_MOTION_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
        if (XcbWindow* w = window_of(e->event)) w->pointer_moved(e->event_x, e->event_y);
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        // Where the button went down, from the event itself: the pointer may
        // have moved since, or been grabbed by another client in between.
        const auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
        m_last_user_time = e->time;
        if (XcbWindow* w = window_of(e->event))
            w->button(e->event_x, e->event_y, e->detail, (event->response_type & 0x7f) == XCB_BUTTON_PRESS);
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (e->type != a.WM_PROTOCOLS || e->format != 32) break;
        if (e->data.data32[0] == a._NET_WM_PING) {
            // The window manager asks whether we still answer.
            e->window = m_root;
            xcb_send_event(m_connection, 0, m_root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(e));
        } else if (e->data.data32[0] == a.WM_DELETE_WINDOW) {
            if (XcbWindow* w = window_of(e->window)) w->close_requested();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (e->window == m_root) {
            if (e->atom == a._NET_WORKAREA || e->atom == a._NET_CURRENT_DESKTOP) m_geometry_stale = true;
            break;
        }
        if (e->atom != a.WM_STATE) break;
        XcbWindow* w = window_of(e->window);
        if (!w) break;
        std::uint32_t state = 0;
        if (e->state == XCB_PROPERTY_NEW_VALUE) {
            // A round trip to the server, which has the property already.
            if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
                    m_connection, xcb_get_property(m_connection, 0, e->window, a.WM_STATE, a.WM_STATE, 0, 1),
                    nullptr)) {
                if (xcb_get_property_value_length(reply) >= 4)
                    state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
                std::free(reply);
            }
        }
        w->wm_state_changed(state);
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (XcbWindow* w = window_of(e->window)) {
            w->mapped();
            complete_startup(e->window);
        }
        break;
    }
    case XCB_KEY_PRESS: {
        const auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
        m_last_user_time = e->time;
        if (const auto key = key_of(e->detail))
            if (XcbWindow* w = window_of(e->event)) w->key(*key);
        break;
    }
    case XCB_MAPPING_NOTIFY:
        if (reinterpret_cast<xcb_mapping_notify_event_t*>(event)->request == XCB_MAPPING_KEYBOARD)
            read_keyboard();
        break;
    case XCB_CONFIGURE_NOTIFY:
        // The root's own: the display's size changed.
        if (reinterpret_cast<xcb_configure_notify_event_t*>(event)->window == m_root) m_geometry_stale = true;
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto* e = reinterpret_cast<xcb_focus_in_event_t*>(event);
        if (e->detail == XCB_NOTIFY_DETAIL_POINTER) break;
        if (XcbWindow* w = window_of(e->event))
            w->focus_changed((event->response_type & 0x7f) == XCB_FOCUS_IN);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        if (e->event != e->window) break;
        // A window made ahead is simply made again when next needed.
        std::erase_if(m_ready, [&](const ReadyWindow& r) { return r.x_window == e->window; });
        if (XcbWindow* w = window_of(e->window)) w->destroyed_from_outside();
        break;
    }
    default:
        if (m_randr_first_event != 0 &&
            ((event->response_type & 0x7f) == m_randr_first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
             (event->response_type & 0x7f) == m_randr_first_event + XCB_RANDR_NOTIFY))
            m_geometry_stale = true;
        break;
    }
}

// The keyboard's mapping from key codes to symbols, through the core
// protocol: the first symbol of each code is all the keys the program
// answers to need.

void XcbWindowSystem::read_keyboard() {
    read_keyboard(ask_keyboard(m_connection).sequence);
}

void XcbWindowSystem::read_keyboard(unsigned int asked) {
    m_min_keycode = xcb_get_setup(m_connection)->min_keycode;
    m_keysyms.clear();
    m_keysyms_per_code = 0;
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping_cookie_t { asked }, nullptr);
    if (!reply) return;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
    m_keysyms_per_code = reply->keysyms_per_keycode;
    std::free(reply);
}

std::optional<Key> XcbWindowSystem::key_of(std::uint8_t code) const {
    if (m_keysyms_per_code == 0 || code < m_min_keycode) return std::nullopt;
    const std::size_t at = std::size_t(code - m_min_keycode) * m_keysyms_per_code;
    if (at >= m_keysyms.size()) return std::nullopt;
    // X keysyms, the keypad's among them.
    switch (m_keysyms[at]) {
    case 0xff1b:
        return Key::Escape;
    case 0xff0d:
    case 0xff8d:
        return Key::Enter;
    case 0x0020:
        return Key::Space;
    case 0xff51:
    case 0xff96:
        return Key::Left;
    case 0xff52:
    case 0xff97:
        return Key::Up;
    case 0xff53:
    case 0xff98:
        return Key::Right;
    case 0xff54:
    case 0xff99:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

// Startup notification: whoever launched us (a desktop's menu) shows a busy
// cursor until told that the launch is complete.
void XcbWindowSystem::complete_startup(xcb_window_t window) {
    if (m_startup_id.empty()) return;
    std::string message = "remove: ID=";
    for (char ch : m_startup_id) {
        if (ch == ' ' || ch == '"' || ch == '\\') message += '\\';
        message += ch;
    }
    m_startup_id.clear();
    // In pieces of 20 bytes, the terminating zero included.
    const std::size_t length = message.size() + 1;
    for (std::size_t at = 0; at < length; at += 20) {
        xcb_client_message_event_t piece {};
        piece.response_type = XCB_CLIENT_MESSAGE;
        piece.format = 8;
        piece.window = window;
        piece.type = at == 0 ? m_atoms->_NET_STARTUP_INFO_BEGIN : m_atoms->_NET_STARTUP_INFO;
        std::memcpy(piece.data.data8, message.c_str() + at, std::min<std::size_t>(20, length - at));
        xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&piece));
    }
}

// The kernel lets a poll end late by a thousandth of its sleep: 5 ms on
// the splash's 5500 ms hand-over. This wait sleeps a thousandth short and
// looks again, to land within the kernel's fixed 50 us.
WaitResult XcbWindowSystem::wait(std::optional<std::int64_t> timeout_ms) {
    using namespace std::chrono;
    std::optional<steady_clock::time_point> until;
    if (timeout_ms)
        until = steady_clock::time_point(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()) +
            milliseconds(std::clamp<std::int64_t>(*timeout_ms, 0, std::int64_t(1) << 40)));
    sigset_t unblocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &unblocked);
    sigdelset(&unblocked, SIGINT);
    sigdelset(&unblocked, SIGTERM);
    while (true) {
        if (g_quit_requested) return WaitResult::Ended;
        if (m_geometry_stale) refresh_geometry();
        // The layer's own work, due now: a window the window manager was to iconify.
        for (XcbWindow* w : std::vector(m_windows))
            if (const auto at = w->minimise_check(); at && *at <= steady_clock::now()) w->check_minimised();
        if (!m_queued.empty()) {
            Queued next = std::move(m_queued.front());
            m_queued.erase(m_queued.begin());
            next.event();
            return WaitResult::Delivered;
        }
        xcb_flush(m_connection);
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            dispatch(event);
            std::free(event);
            return WaitResult::Delivered;
        }
        if (xcb_connection_has_error(m_connection)) return WaitResult::Lost;
        timespec left {};
        if (until) {
            std::int64_t remaining = duration_cast<nanoseconds>(*until - steady_clock::now()).count();
            if (remaining <= 0) return WaitResult::TimedOut;
            remaining -= remaining / 1001;
            left = { time_t(remaining / 1'000'000'000), long(remaining % 1'000'000'000) };
        }
        pollfd x { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
        // A signal ends the sleep (EINTR) and is seen on the next look.
        if (ppoll(&x, 1, until ? &left : nullptr, &unblocked) < 0 && errno != EINTR) return WaitResult::Lost;
    }
}

} // namespace gv
