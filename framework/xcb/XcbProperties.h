#pragma once

// The ICCCM and EWMH properties of a new window, as the words and bytes the
// server stores: pure, so that a test states them without a display.

#include "framework/Geometry.h"
#include "framework/IconImage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// ICCCM's window states, in WM_STATE and WM_HINTS.
constexpr std::uint32_t kNormalState = 1, kIconicState = 3;

// WM_NORMAL_HINTS: not resizable, the minimum is the maximum. `placed` when
// the program chose the place, which a window manager then keeps.
std::array<std::uint32_t, 18> normal_hints(Rect at, bool placed);

// WM_HINTS: the window takes the focus when given it, and is first shown in
// `initial_state`.
std::array<std::uint32_t, 9> wm_hints(std::uint32_t initial_state);

// _MOTIF_WM_HINTS asking for no decorations at all.
std::array<std::uint32_t, 5> motif_no_decorations();

// WM_NAME is Latin-1: the code page's letters from 0x80 to 0x9F, outside
// it, become '?'. _NET_WM_NAME takes cp1252_to_utf8 of the same title.
std::string latin1_title(std::string_view cp1252);

// WM_CLASS: instance and class, both the program's name, each ended by a NUL.
std::string wm_class(std::string_view program);

// _NET_WM_ICON: width, height, then the pixels; empty for no icon.
std::vector<std::uint32_t> icon_cardinals(const IconImage&);

} // namespace gv
