// XcbConnection: the [signals], the [stderr catcher] and the silent-server
// alarm around [connecting], the [sleep] on the connection and the [waits]
// on the server.
#include "XcbConnection.h"

#include "XcbErrors.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace gv {

namespace {

// [signals]

// How long a server that took the connection may take to answer it.
constexpr unsigned kConnectSeconds = 10;

volatile std::sig_atomic_t g_quit_requested = 0;
// Set while the program waits on the server outside the sleep, where the
// request could not be seen until the server answers.
volatile std::sig_atomic_t g_end_at_once = 0;
// Written before the connection is tried, for the alarm's handler to print.
char g_silent_line[512];
std::size_t g_silent_length = 0;

void on_quit_signal(int) {
    if (g_end_at_once) _exit(0);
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

// [stderr catcher]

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

// Said to whoever runs the installed program: what they can do about it.
std::string no_display(const std::string& why) {
    return "no display to open windows on (" + why +
           "); start it from a graphical desktop session, or set DISPLAY to a running X server's display";
}

} // namespace

// [connecting]

ErrorOr<XcbConnection> connect_to_display(const std::string& program) {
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
    int screen_number = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen_number);
    const std::string said = catcher.finish();
    alarm(0);
    // Kept: every later wait on the server has the same deadline and line.
    set_handler(SIGINT, on_quit_signal);
    set_handler(SIGTERM, on_quit_signal);
    std::string error;
    switch (xcb_connection_has_error(connection)) {
    case 0: {
        // SIGINT and SIGTERM are held back except inside the sleep, so that
        // one arriving just before it cannot be slept through.
        sigset_t quit_signals;
        sigemptyset(&quit_signals);
        sigaddset(&quit_signals, SIGINT);
        sigaddset(&quit_signals, SIGTERM);
        sigprocmask(SIG_BLOCK, &quit_signals, nullptr);
        return XcbConnection { connection, screen_number };
    }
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
        // The reason is the server's own text: nothing in it may steer the terminal.
        error = said.empty() ? no_display("no X server at DISPLAY=" + display)
                             : "the X server at DISPLAY=" + display +
                                   " refused the connection: " + printable_server_text(said);
        break;
    }
    set_handler(SIGALRM, SIG_DFL);
    xcb_disconnect(connection);
    return Status::failure(error);
}

// [sleep]

bool quit_requested() {
    return g_quit_requested != 0;
}

bool sleep_on_connection(xcb_connection_t* c, std::optional<std::int64_t> timeout_ns) {
    sigset_t unblocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &unblocked);
    sigdelset(&unblocked, SIGINT);
    sigdelset(&unblocked, SIGTERM);
    timespec left {};
    if (timeout_ns) {
        const std::int64_t ns = std::max<std::int64_t>(0, *timeout_ns);
        left = { time_t(ns / 1'000'000'000), long(ns % 1'000'000'000) };
    }
    pollfd x { xcb_get_file_descriptor(c), POLLIN, 0 };
    // A signal ends the sleep (EINTR) and is seen on the next look.
    return ppoll(&x, 1, timeout_ns ? &left : nullptr, &unblocked) >= 0 || errno == EINTR;
}

// [waits]

namespace {
int g_server_waits = 0;
}

XcbServerWait::XcbServerWait() {
    if (g_server_waits++ > 0) return;
    g_end_at_once = 1;
    alarm(kConnectSeconds);
    sigset_t quit_signals;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGINT);
    sigaddset(&quit_signals, SIGTERM);
    // One held back since the last sleep ends the program here.
    pthread_sigmask(SIG_UNBLOCK, &quit_signals, nullptr);
}

XcbServerWait::~XcbServerWait() {
    if (--g_server_waits > 0) return;
    sigset_t quit_signals;
    sigemptyset(&quit_signals);
    sigaddset(&quit_signals, SIGINT);
    sigaddset(&quit_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit_signals, nullptr);
    alarm(0);
    g_end_at_once = 0;
}

} // namespace gv
