#pragma once

#include "framework/Font.h"

namespace grimveil::layouts {

inline constexpr gv::FontRequest kFixedsys9 { .face = "Fixedsys", .centipoints = 900, .weight = 400 };
inline constexpr gv::FontRequest kArial975Bold { .face = "Arial", .centipoints = 975, .weight = 700 };
inline constexpr gv::FontRequest kArial825Bold { .face = "Arial", .centipoints = 825, .weight = 700 };
inline constexpr gv::FontRequest kFuturaT1575Medium { .face = "Futura T",
                                                      .centipoints = 1575,
                                                      .weight = 500 };
inline constexpr gv::FontRequest kMariageD36 { .face = "Mariage D", .centipoints = 3600, .weight = 400 };

// The faces the program carries for those the layouts name. Terminus Bold 8x14
// has Fixedsys's 8-pixel advance and two-pixel strokes; set in a 15-pixel line
// it fills Fixedsys's 8 x 15 cell.
inline constexpr gv::FontSubstitute kFontSubstitutes[] = {
    { .face = "Fixedsys", .file = "ter-u14b_unicode.pcf", .weight = 700, .cell_height = 15 },
    { .face = "Arial", .file = "LiberationSans-Bold.ttf", .weight = 700 },
    { .face = "Futura T", .file = "LeagueSpartan-Medium.otf", .weight = 500 },
    { .face = "Mariage D", .file = "Blankenburg_UNZ1A.ttf", .weight = 400 },
    { .face = "", .file = "LiberationSans-Bold.ttf", .weight = 700 },
};

} // namespace grimveil::layouts
