#pragma once

// Which of the program's keys a Windows virtual-key code is: a pure table,
// so that a test states it without windows.h.

#include "framework/Keys.h"

#include <optional>

namespace gv {

// The codes as winuser.h numbers them (VK_RETURN, VK_ESCAPE, VK_SPACE,
// VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN); any other key is none of the program's.
constexpr std::optional<Key> key_for_virtual_key(unsigned vk) {
    switch (vk) {
    case 0x0D:
        return Key::Enter;
    case 0x1B:
        return Key::Escape;
    case 0x20:
        return Key::Space;
    case 0x25:
        return Key::Left;
    case 0x26:
        return Key::Up;
    case 0x27:
        return Key::Right;
    case 0x28:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

} // namespace gv
