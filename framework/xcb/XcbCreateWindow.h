#pragma once

#include "framework/WindowSystem.h"

#include <cstdint>

namespace gv {

struct XcbContext;

// A window asked of the server and not yet known to be made: `created` is
// the CreateWindow request, whose answer comes with the next round trip.
struct XcbNewWindow {
    std::uint32_t id { 0 };
    unsigned created { 0 };
};

// Asks for an X window for the request, hidden, at its place, with every
// property a window manager reads before it maps a window, and waits for
// nothing. Refused at once only when the program has no id left.
ErrorOr<XcbNewWindow> request_x_window(const XcbContext&, const WindowRequest&);
// Whether the server made it: a round trip, unless one since has brought
// the answer already. A refused window's id is given up.
Status confirm_x_window(const XcbContext&, const XcbNewWindow&);
// Both: a window known to be made, or the server's refusal.
ErrorOr<std::uint32_t> make_x_window(const XcbContext&, const WindowRequest&);

} // namespace gv
