#pragma once

#include "framework/EmbeddedFile.h"
#include "framework/Font.h"
#include "framework/Geometry.h"
#include "framework/ScreenDefinition.h"

#include <span>

namespace grimveil {

// The program's screens, indexed by ScreenId.
std::span<const gv::ScreenDefinition> registry();
gv::ScreenIndex start_screen();
// The one check at start-up: the registry is sound and in ScreenId's order.
gv::Status check_registry();

// The main menu's artwork was drawn for an 800 x 600 display: a desktop's
// scale is kept small enough for it to fit.
constexpr gv::Size largest_artwork() {
    return { 800, 600 };
}

// The icon of the screens that have none of their own: the main menu's.
constexpr std::string_view program_icon() {
    return "Main001_Icon";
}

// What the program carries: its pictures, its fonts and the faces they stand in for.
std::span<const gv::EmbeddedFile> embedded_assets();
std::span<const gv::EmbeddedFile> embedded_fonts();
// The start screen's pictures, built in decoded as well, so that its first
// frame waits for no decoder.
std::span<const gv::EmbeddedPicture> predecoded_pictures();
std::span<const gv::FontSubstitute> font_substitutes();
// The fonts of the start screen's labels, measured when the program was
// built, so that its first frame waits for no face to open.
std::span<const gv::MeasuredFont> premeasured_fonts();

} // namespace grimveil
