#pragma once

#include "DesktopGeometry.h"
#include "Geometry.h"
#include "ScaleFactor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace gv {

// GDK_SCALE as GTK reads it: the whole number its leading digits make,
// after any blanks and a sign (atol's reading: "2.0" is 2); a value that is
// set but not positive means 1, and a set one is final. Unset: none.
inline std::optional<int> gdk_scale(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min(v * 10 + (text[i] - '0'), 1000L);
    if (negative || v <= 0) return 1;
    return int(std::min(v, 64L));
}

// The scale a desktop shows programs at: GDK_SCALE if set (as GTK reads
// it); otherwise the X resource Xft.dpi in steps of 96 dpi; otherwise 1.
// Whole numbers, kept small enough that `artwork` still fits the display;
// where it would not fit even at 1, the fraction below one at which it just
// does, so that every part of it can still be reached.
inline ScaleFactor desktop_scale(std::string_view gdk, std::optional<double> xft_dpi, Size display,
                                 Size artwork) {
    int wanted = gdk_scale(gdk).value_or(0);
    if (wanted == 0 && xft_dpi && *xft_dpi > 0 && std::isfinite(*xft_dpi))
        wanted = int(std::clamp(std::lround(*xft_dpi / 96.0), 1L, 64L));
    if (wanted == 0) wanted = 1;
    if (artwork.width <= 0 || artwork.height <= 0 || display.width <= 0 || display.height <= 0) return wanted;
    wanted = std::min({ wanted, display.width / artwork.width, display.height / artwork.height });
    if (wanted >= 1) return wanted;
    return std::min(ScaleFactor(display.width, artwork.width), ScaleFactor(display.height, artwork.height));
}

// The same on a desktop of monitors and panels: the artwork must fit the part
// of the primary monitor that panels leave free, where a maximised window goes.
inline ScaleFactor desktop_scale(std::string_view gdk, std::optional<double> xft_dpi,
                                 const DesktopGeometry& desktop, Size artwork) {
    return desktop_scale(gdk, xft_dpi, desktop.primary().work_area.size(), artwork);
}

// Windows' rule, the same whole-window one: the primary monitor's DPI (96
// unscaled) in steps of 96; 0, an unknown DPI, is taken as 96.
inline ScaleFactor dpi_scale(unsigned dpi, const DesktopGeometry& desktop, Size artwork) {
    return desktop_scale({}, dpi > 0 ? std::optional<double>(dpi) : std::nullopt, desktop, artwork);
}

// Xft.dpi from the X resource database's text ("name:\tvalue" lines), if set.
inline std::optional<double> xft_dpi(std::string_view resources) {
    constexpr std::string_view key = "Xft.dpi:";
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view {} : resources.substr(end + 1);
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        double v = 0;
        const auto [p, error] = std::from_chars(line.data(), line.data() + line.size(), v);
        if (error == std::errc {} && p != line.data()) return v;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace gv
