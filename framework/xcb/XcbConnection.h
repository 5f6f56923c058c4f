#pragma once

// The connection to the X server, and the signals around it: SIGINT and
// SIGTERM ask the program to end, and are let in only while it sleeps.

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

// Sleeps until the connection has something to read, a request to end
// arrives, or `timeout_ns` passes (none: no limit). False when the sleep
// itself failed.
bool sleep_on_connection(xcb_connection_t*, std::optional<std::int64_t> timeout_ns);

} // namespace gv
