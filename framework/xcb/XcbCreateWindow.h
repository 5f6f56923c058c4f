#pragma once

#include "framework/WindowSystem.h"

#include <cstdint>

namespace gv {

struct XcbContext;

// An X window for the request, hidden, at its place, with every property a
// window manager reads before it maps a window. Refused when the server
// will not make it or the program has no id left for it.
ErrorOr<std::uint32_t> make_x_window(const XcbContext&, const WindowRequest&);

} // namespace gv
