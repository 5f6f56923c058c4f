#pragma once

// The connection to the X server, and the signals around it: SIGINT and
// SIGTERM ask the program to end, and are let in only while it sleeps or
// waits on the server.

#include "framework/Status.h"

#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace gv {

struct XcbConnection {
    xcb_connection_t* connection { nullptr };
    int screen_number { 0 }; // the screen DISPLAY names
};

// Connects to the display DISPLAY names, or says in one sentence why not:
// none named, none there, one that refuses us. SIGINT and SIGTERM end the
// program meanwhile, and a server that never answers ends it after a while
// with a line on stderr under `program`'s name. Once connected, the two
// signals are held back, to be let in by `sleep_on_connection` alone.
ErrorOr<XcbConnection> connect_to_display(const std::string& program);

// A request to end has arrived.
bool quit_requested();

// While one lives the program waits on the server outside the loop's sleep,
// where xcb itself may block (for a reply, or on a socket the server no
// longer reads): a server that says nothing for as long as connecting may
// take ends the program with the line `connect_to_display` prepared and
// status 1, and SIGINT or SIGTERM end it at once with status 0. Nothing is
// left to tidy then: the segments are already marked for removal, and the
// server frees what was ours. They nest; only the outermost counts.
class XcbServerWait {
public:
    XcbServerWait();
    ~XcbServerWait();
    XcbServerWait(const XcbServerWait&) = delete;
    XcbServerWait& operator=(const XcbServerWait&) = delete;
};

// Sleeps until the connection has something to read, a request to end
// arrives, or `timeout_ns` passes (none: no limit). False when the sleep
// itself failed.
bool sleep_on_connection(xcb_connection_t*, std::optional<std::int64_t> timeout_ns);

} // namespace gv
