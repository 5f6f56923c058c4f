#pragma once

#include "framework/ScreenDefinition.h"
#include "screens/ScreenId.h"

#include <string>

namespace grimveil {

// What is wrong with one of the guide's screens as the registry holds it at
// `id`: any rule of the registry's check, or a name other than ScreenId's.
// Each screen's unit checks its own definitions with it when compiling:
//     static_assert(gv::ScreenIsSound<guide_screen_problem(kDefinition, ScreenId::X)>::value);
// so that the check at start-up is left only the registry's order.
//
// The layout must be there (a null one does not compile). A key grid, whose
// pointer is compared with null, must be a variable of the unit's own: a
// sanitizing build lets an inline variable's address be null, and the
// comparison would not be a constant expression.
constexpr std::string guide_screen_problem(const gv::ScreenDefinition& def, ScreenId id) {
    const std::string_view expected = kScreenNames[index_of(id)];
    if (def.layout->name != expected)
        return "the screen at " + std::string(expected) + "'s place is " + std::string(def.layout->name);
    return gv::laid_out_screen_problem(def, index_of(id), kScreenCount);
}

// The names are ScreenId's, one each.
constexpr bool screen_names_unique() {
    for (std::size_t i = 0; i < kScreenNames.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (kScreenNames[i].empty() || kScreenNames[i] == kScreenNames[j]) return false;
    return true;
}

} // namespace grimveil
