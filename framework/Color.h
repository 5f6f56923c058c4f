#pragma once

#include <cstdint>

namespace gv {

// A pixel as the painter stores it: 0x00RRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
    return (Rgb(r & 0xff) << 16) | (Rgb(g & 0xff) << 8) | Rgb(b & 0xff);
}
constexpr int red_of(Rgb c) {
    return int((c >> 16) & 0xff);
}
constexpr int green_of(Rgb c) {
    return int((c >> 8) & 0xff);
}
constexpr int blue_of(Rgb c) {
    return int(c & 0xff);
}

// A stored colour as layouts write it: &H00BBGGRR for a direct colour, or
// &H800000nn for entry nn of the system colour scheme.
struct OleColor {
    std::uint32_t value { 0 };
    friend constexpr bool operator==(OleColor, OleColor) = default;
};

constexpr bool is_system_color(OleColor c) {
    return (c.value & 0xff000000u) == 0x80000000u;
}
constexpr bool is_known_system_color(OleColor c) {
    if (!is_system_color(c)) return false;
    switch (c.value & 0xffu) {
    case 5:
    case 8:
    case 10:
    case 15:
    case 18:
        return true;
    default:
        return false;
    }
}
constexpr bool is_valid_color(OleColor c) {
    return is_known_system_color(c) || (c.value & 0xff000000u) == 0;
}

// The system colours the layouts name, as a platform's colour scheme gives
// them. The defaults are the standard scheme, which serves where a platform
// has none.
struct ColorScheme {
    Rgb window { rgb(255, 255, 255) };        // 5, window background
    Rgb window_text { rgb(0, 0, 0) };         // 8
    Rgb active_border { rgb(192, 192, 192) }; // 10
    Rgb button_face { rgb(192, 192, 192) };   // 15
    Rgb button_text { rgb(0, 0, 0) };         // 18
    friend constexpr bool operator==(const ColorScheme&, const ColorScheme&) = default;
};
inline constexpr ColorScheme kStandardScheme {};

// A colour stored as 0x00BBGGRR, the layouts' direct colours and the
// platforms' own order alike.
constexpr Rgb from_bgr(std::uint32_t bgr) {
    return rgb(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// The pixel a stored colour paints, its system colours taken from `scheme`.
constexpr Rgb resolve(OleColor c, const ColorScheme& scheme = kStandardScheme) {
    if (is_system_color(c)) {
        switch (c.value & 0xffu) {
        case 5:
            return scheme.window;
        case 8:
            return scheme.window_text;
        case 10:
            return scheme.active_border;
        case 15:
            return scheme.button_face;
        case 18:
            return scheme.button_text;
        default:
            // The layout check admits none other.
            return rgb(0, 0, 0);
        }
    }
    return from_bgr(c.value);
}

static_assert(resolve(OleColor { 0x0002C0FF }) == rgb(255, 192, 2));
static_assert(resolve(OleColor { 0x00491007 }) == rgb(7, 16, 73));
static_assert(resolve(OleColor { 0x8000000A }) == rgb(192, 192, 192));

} // namespace gv
