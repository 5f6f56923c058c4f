/*
 * Translates X key codes into the program's keys. `ask` sends the request for the whole keyboard
 * mapping and `read` stores the reply flat, so `ask` must come first; `reread` does both in turn.
 * `key_for_code` takes the first symbol of a code, and `key_for_symbol` maps the few symbols the
 * program answers to.
 */
#include "XcbKeyboard.h"

#include "XcbReply.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace gv {

std::optional<Key> key_for_symbol(std::uint32_t symbol) {
    switch (symbol) {
    case 0xff1b: // Escape
        return Key::Escape;
    case 0xff0d: // Return
    case 0xff8d: // KP_Enter
        return Key::Enter;
    case 0x0020: // space
        return Key::Space;
    case 0xff51: // Left
    case 0xff96: // KP_Left
        return Key::Left;
    case 0xff52: // Up
    case 0xff97: // KP_Up
        return Key::Up;
    case 0xff53: // Right
    case 0xff98: // KP_Right
        return Key::Right;
    case 0xff54: // Down
    case 0xff99: // KP_Down
        return Key::Down;
    default:
        return std::nullopt;
    }
}

std::optional<Key> key_for_code(const KeyboardMapping& mapping, std::uint8_t code) {
    // A `per_code` of 0 means no mapping was read, so every code is answered with nothing.
    if (mapping.per_code == 0 || code < mapping.min_code) return std::nullopt;
    // With `min_code` 8 and `per_code` 4, code 10 gives index 8, the first of its four symbols.
    const std::size_t at = std::size_t(code - mapping.min_code) * mapping.per_code;
    if (at >= mapping.symbols.size()) return std::nullopt;
    return key_for_symbol(mapping.symbols[at]);
}

unsigned XcbKeyboard::ask() const {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    // The count spans every key code the server reports, from the minimum to the maximum
    // inclusive.
    return xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                    std::uint8_t(setup->max_keycode - setup->min_keycode + 1))
        .sequence;
}

void XcbKeyboard::read(unsigned asked) {
    // The old mapping is cleared before the wait, so a failed reply leaves `per_code` at 0 rather
    // than keeping stale symbols.
    m_mapping = { xcb_get_setup(m_connection)->min_keycode, 0, {} };
    const auto reply =
        await<xcb_get_keyboard_mapping_reply_t>(m_connection, xcb_get_keyboard_mapping_cookie_t { asked });
    if (!reply) return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    m_mapping.symbols.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    m_mapping.per_code = reply->keysyms_per_keycode;
}

} // namespace gv
