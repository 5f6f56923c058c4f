#pragma once

// What the window manager says, asked of the server: round trips to the
// server alone, never to the window manager.

#include <cstdint>

namespace gv {

struct XcbContext;

// One owns the screen's WM_S selection.
bool window_manager_runs(const XcbContext&);

// The window manager lists minimising among the window's allowed actions,
// or says nothing of them, and is taken at its word.
bool allows_minimise(const XcbContext&, std::uint32_t window);

} // namespace gv
