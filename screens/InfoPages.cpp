// The contact, links and credits pages: plain rows of text, and a close
// hot-spot that unloads the page.
#include "screens/InfoPages.h"

#include "layouts/InfoLayout.h"
#include "screens/ScreenCheck.h"

namespace grimveil {

namespace {
using namespace gv::steps;
using gv::Event;

// Each close unloads only its own page, leaving the main menu and any other loaded screens as they
// are.
constexpr gv::Step kCloseContact[] = { unload_screen(index_of(ScreenId::Contact001)) };
constexpr gv::Step kCloseLinks[] = { unload_screen(index_of(ScreenId::Links001)) };
constexpr gv::Step kCloseCredits[] = { unload_screen(index_of(ScreenId::Credits001)) };

// control_index finds the hot-spot by name in the page's control list while compiling; the contact
// page's hot-spot is named ClickExit, the other two ClickClose.
constexpr gv::Handler kContact[] = {
    { "Contact001_ClickExit_Click", gv::control_index(layouts::kContact001Controls, "ClickExit"),
      Event::Click, kCloseContact },
};
constexpr gv::Handler kLinks[] = {
    { "Links001_ClickClose_Click", gv::control_index(layouts::kLinks001Controls, "ClickClose"), Event::Click,
      kCloseLinks },
};
constexpr gv::Handler kCredits[] = {
    { "Credits001_ClickClose_Click", gv::control_index(layouts::kCredits001Controls, "ClickClose"),
      Event::Click, kCloseCredits },
};

// Escape closes each page through its close hot-spot.
constexpr gv::KeyBinding kContactKeys[] = { { gv::Key::Escape, kContact[0].control, Event::Click } };
// Each binding reuses its handler's control index, so Escape raises the very Click handler that a
// mouse click would.
constexpr gv::KeyBinding kLinksKeys[] = { { gv::Key::Escape, kLinks[0].control, Event::Click } };
constexpr gv::KeyBinding kCreditsKeys[] = { { gv::Key::Escape, kCredits[0].control, Event::Click } };

// These pages have only a layout, handlers and keys, and no key grid.
constexpr gv::ScreenDefinition kContactPage { &layouts::kContact001Layout, kContact, kContactKeys };
constexpr gv::ScreenDefinition kLinksPage { &layouts::kLinks001Layout, kLinks, kLinksKeys };
constexpr gv::ScreenDefinition kCreditsPage { &layouts::kCredits001Layout, kCredits, kCreditsKeys };
// Compilation stops here if a page's layout name differs from the name ScreenId gives its slot, or
// if the framework's rules find a fault in it.
static_assert(gv::ScreenIsSound<guide_screen_problem(kContactPage, ScreenId::Contact001)>::value);
static_assert(gv::ScreenIsSound<guide_screen_problem(kLinksPage, ScreenId::Links001)>::value);
static_assert(gv::ScreenIsSound<guide_screen_problem(kCreditsPage, ScreenId::Credits001)>::value);

} // namespace

// Each accessor returns a copy of the compile-time definition, which the registry stores at its
// slot.
gv::ScreenDefinition contact_screen() {
    return kContactPage;
}
gv::ScreenDefinition links_screen() {
    return kLinksPage;
}
gv::ScreenDefinition credits_screen() {
    return kCreditsPage;
}

} // namespace grimveil
