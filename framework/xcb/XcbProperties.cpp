/*
 * Builds the stored words and bytes of a new window's ICCCM, Motif and EWMH properties from the
 * arguments alone, with no call to the server.
 */
#include "XcbProperties.h"

namespace gv {

std::array<std::uint32_t, 18> normal_hints(Rect at, bool placed) {
    constexpr std::uint32_t us_position = 1, p_position = 4, p_min_size = 16, p_max_size = 32;
    std::array<std::uint32_t, 18> hints {};
    // Minimum size (words 5 and 6) equals maximum (words 7 and 8), which keeps the size fixed;
    // words 3 and 4 stay zero.
    hints[0] = (placed ? us_position | p_position : 0) | p_min_size | p_max_size;
    hints[1] = std::uint32_t(at.x);
    hints[2] = std::uint32_t(at.y);
    hints[5] = hints[7] = std::uint32_t(at.width);
    hints[6] = hints[8] = std::uint32_t(at.height);
    return hints;
}

std::array<std::uint32_t, 9> wm_hints(std::uint32_t initial_state) {
    constexpr std::uint32_t input_hint = 1, state_hint = 2;
    // Flags, then input set to 1, then the state; the remaining words stay zero.
    return { input_hint | state_hint, 1, initial_state, 0, 0, 0, 0, 0, 0 };
}

std::array<std::uint32_t, 5> motif_no_decorations() {
    constexpr std::uint32_t decorations_flag = 2;
    return { decorations_flag, 0, 0, 0, 0 };
}

std::string latin1_title(std::string_view cp1252) {
    std::string latin1(cp1252);
    // A byte 0x93 becomes '?', while 0xE9 and ASCII pass through unchanged.
    for (char& ch : latin1)
        if (static_cast<unsigned char>(ch) >= 0x80 && static_cast<unsigned char>(ch) < 0xA0) ch = '?';
    return latin1;
}

std::string wm_class(std::string_view program) {
    std::string both;
    // Each NUL follows its copy, so "ab" yields six bytes: a b NUL a b NUL.
    both.append(program).push_back('\0');
    both.append(program).push_back('\0');
    return both;
}

std::vector<std::uint32_t> icon_cardinals(const IconImage& icon) {
    // No pixels gives no words, not a bare width and height.
    if (icon.argb.empty()) return {};
    std::vector<std::uint32_t> words;
    words.reserve(2 + icon.argb.size());
    words.push_back(std::uint32_t(icon.width));
    words.push_back(std::uint32_t(icon.height));
    words.insert(words.end(), icon.argb.begin(), icon.argb.end());
    return words;
}

} // namespace gv
