/*
 * Builds the program's screen table once, placing each screen unit's definition at the slot its
 * ScreenId gives, and hands it out as a span over static storage. check_registry then walks that
 * table and compares each entry's layout name with kScreenNames at the same index, stopping at the
 * first mismatch. start_screen names the splash, and font_substitutes passes on the layouts' table
 * of substitute faces.
 */
#include "screens/Guide.h"

#include "layouts/Fonts.h"

#include "screens/FighterPages.h"
#include "screens/InfoPages.h"
#include "screens/Loading.h"
#include "screens/MainMenu.h"
#include "screens/ScreenCheck.h"
#include "screens/ScreenId.h"
#include "screens/Secrets.h"
#include "screens/Selection.h"
#include "screens/Splash.h"

#include <array>

namespace grimveil {

std::span<const gv::ScreenDefinition> registry() {
    // A function-local static: the lambda runs on the first call only, and the span returned below
    // stays valid for the rest of the program.
    static const auto screens = [] {
        std::array<gv::ScreenDefinition, kScreenCount> out {};
        out[index_of(ScreenId::splashBDD)] = splash_screen();
        out[index_of(ScreenId::Main001)] = main_menu_screen();
        out[index_of(ScreenId::MovesLoading)] = loading_screen();
        out[index_of(ScreenId::Moves001)] = selection_screen();
        // Fighter pages fill consecutive slots: page 1 goes to FirstFighterPage, page kFighters to
        // FirstFighterPage + kFighters - 1.
        for (int page = 1; page <= layouts::kFighters; ++page)
            out[index_of(ScreenId::FirstFighterPage) + page - 1] = fighter_page_screen(page);
        for (int page = 1; page <= 3; ++page)
            out[index_of(ScreenId::Secrets001) + page - 1] = secrets_screen(page);
        out[index_of(ScreenId::Contact001)] = contact_screen();
        out[index_of(ScreenId::Links001)] = links_screen();
        out[index_of(ScreenId::Credits001)] = credits_screen();
        return out;
    }();
    return screens;
}

gv::ScreenIndex start_screen() {
    return index_of(ScreenId::splashBDD);
}

static_assert(screen_names_unique());

// Each screen's unit has checked its definitions by every rule when
// compiling, at the place ScreenId gives it (ScreenCheck.h), and the names
// are unique: what is left is that each entry is the screen of its place.
gv::Status check_registry() {
    const auto screens = registry();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // A slot left default-built has no layout, so it is named by this text instead of being
        // dereferenced.
        const std::string_view name =
            screens[i].layout ? screens[i].layout->name : "a screen without a layout";
        if (name != kScreenNames[i])
            return gv::Status::failure("registry entry " + std::to_string(i) + " is " + std::string(name) +
                                       ", expected " + std::string(kScreenNames[i]));
    }
    return gv::Status::ok();
}

std::span<const gv::FontSubstitute> font_substitutes() {
    return layouts::kFontSubstitutes;
}

} // namespace grimveil
