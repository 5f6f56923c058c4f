/*
 * Measures and draws single lines of code page 1252 text through a Font's lazily rendered glyphs,
 * and picks a carried substitute face for a requested font. Drawing walks the text once, moving a
 * pen by each glyph's advance along a baseline one ascent below the top-left point. Substitute
 * choice tries rows of the asked face first, then the default font's.
 */
#include "Font.h"

#include <algorithm>
#include <cstdlib>

namespace gv {

int Font::text_width(std::string_view text) const {
    int w = 0;
    for (unsigned char c : text) w += advance(c);
    return w;
}

void Font::draw(Painter& painter, Point at, std::string_view text, Rgb color,
                std::span<const int> underlined) const {
    int pen = at.x;
    int baseline = at.y + m_metrics.ascent;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = glyph(static_cast<unsigned char>(text[i]));
        if (!g.coverage.empty())
            painter.draw_coverage({ pen + g.left, baseline - g.top }, g.size, g.coverage, color);
        // The underline spans the glyph's whole advance, so a character with empty coverage still
        // gets one.
        if (std::find(underlined.begin(), underlined.end(), int(i)) != underlined.end())
            painter.fill_rect(
                { pen, baseline + m_metrics.underline_offset, g.advance, m_metrics.underline_thickness },
                color);
        pen += g.advance;
    }
}

const FontSubstitute* choose_substitute(std::span<const FontSubstitute> substitutes,
                                        const FontRequest& asked) {
    auto nearest = [&](std::string_view face) -> const FontSubstitute* {
        const FontSubstitute* best = nullptr;
        for (const FontSubstitute& s : substitutes) {
            if (s.face != face) continue;
            const int distance = std::abs(s.weight - asked.weight);
            const int best_distance = best ? std::abs(best->weight - asked.weight) : 0;
            // Ties go to the heavier: asked 500 with rows at 400 and 600, the 600 row wins.
            if (!best || distance < best_distance || (distance == best_distance && s.weight > best->weight))
                best = &s;
        }
        return best;
    };
    if (const FontSubstitute* own = nearest(asked.face)) return own;
    // An empty face names the default font's rows.
    return nearest({});
}

} // namespace gv
