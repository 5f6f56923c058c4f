#pragma once

// The keyboard: the server's mapping from key codes to key symbols, and the
// symbols the program answers to.

#include "framework/Keys.h"

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace gv {

// The core protocol's keyboard mapping: `per_code` symbols for each key
// code from `min_code` on.
struct KeyboardMapping {
    std::uint8_t min_code { 0 };
    std::uint8_t per_code { 0 };
    std::vector<std::uint32_t> symbols;
};

// The key an X key symbol stands for, the keypad's among them.
std::optional<Key> key_for_symbol(std::uint32_t);

// The key a key code stands for in `mapping`: the first symbol of each code
// is all the keys the program answers to need.
std::optional<Key> key_for_code(const KeyboardMapping&, std::uint8_t code);

class XcbKeyboard {
public:
    explicit XcbKeyboard(xcb_connection_t* c)
        : m_connection(c) {}

    // Asks for the mapping; `read` takes the answer.
    unsigned ask() const;
    void read(unsigned asked);
    // The mapping changed: asks again and waits for the answer.
    void reread() { read(ask()); }

    std::optional<Key> key(std::uint8_t code) const { return key_for_code(m_mapping, code); }

private:
    xcb_connection_t* m_connection;
    KeyboardMapping m_mapping;
};

} // namespace gv
