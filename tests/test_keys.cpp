// The keyboard: each key raises what the mouse already does, so the same
// screens and pixels come out; keys without an entry change nothing.
#include "Harness.h"

#include "framework/Keys.h"

#include <gtest/gtest.h>

#include <functional>

namespace grimveil::testing {
namespace {

using gv::Key;

// Grid order is reading order: the first fighter is at the top left.
constexpr int cell_of(int fighter) {
    return (layouts::kRoster[fighter].row - 1) * 5 + layouts::kRoster[fighter].column - 1;
}

TEST(KeyGrid, WalksTheCellsInReadingOrderAndAlongColumnsPassingBlanks) {
    // 3 x 2 with a blank in the middle of the bottom row.
    static constexpr int cells[] = { 10, 11, 12, 13, gv::KeyGrid::kNoCell, 15 };
    constexpr gv::KeyGrid grid { .columns = 3, .cells = cells, .activators = cells };
    struct Case {
        int from;
        Key key;
        int to;
    };
    const Case cases[] = {
        { -1, Key::Right, 0 }, { -1, Key::Up, 0 },   // the first press lands on the first cell
        { 2, Key::Right, 3 },                        // from the end of a row to the start of the next
        { 3, Key::Right, 5 },                        // past the blank
        { 5, Key::Right, 0 },  { 0, Key::Left, 5 },  // round from the last to the first, and back
        { 5, Key::Left, 3 },   { 1, Key::Down, 1 },  // down a column whose other cell is blank: stays
        { 0, Key::Down, 3 },   { 3, Key::Down, 0 },  // round the column
        { 2, Key::Up, 5 },     { 0, Key::Enter, -1 } // not an arrow
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.next(c.from, c.key), c.to) << "from " << c.from << " key " << int(c.key);
}

// Two programs taken to the same screen: one is given the key, the other
// the mouse's act (or nothing); their screens and pixels must agree.
struct KeyCase {
    const char* what;
    std::function<void(Guide&)> reach;
    Key key;
    std::function<void(Guide&)> mouse; // what the key stands for; empty: nothing
};

void open_grid(Guide& g) {
    g.start_at_main_menu();
    g.click_control(ScreenId::Main001, "ClickMoves");
    g.advance(2500);
}
void open_page(Guide& g) {
    open_grid(g);
    const auto& names = layouts::kFighterNames[0];
    g.move_onto(ScreenId::Moves001, names.portrait_tile);
    g.click_control(ScreenId::Moves001, names.highlight_tile);
}
std::function<void(Guide&)> from_menu(std::string_view hot_spot) {
    return [hot_spot](Guide& g) {
        g.start_at_main_menu();
        g.click_control(ScreenId::Main001, hot_spot);
    };
}
std::function<void(Guide&)> click(ScreenId screen, std::string_view control) {
    return [=](Guide& g) { g.click_control(screen, control); };
}

TEST(Keys, EachKeyDoesWhatItsControlDoesAndOthersNothing) {
    const ScreenId first_page = page_screen(layouts::kRoster[0]);
    const KeyCase cases[] = {
        { "Escape on a fighter page", open_page, Key::Escape, click(first_page, "ClickClose") },
        { "Escape on the grid", open_grid, Key::Escape, click(ScreenId::Moves001, "ClickClose") },
        { "Right on a secrets page", from_menu("ClickSecrets"), Key::Right,
          click(ScreenId::Secrets001, "Next") },
        { "Left on a secrets page", from_menu("ClickSecrets"), Key::Left,
          click(ScreenId::Secrets001, "Previous") },
        { "Escape on a secrets page", from_menu("ClickSecrets"), Key::Escape,
          click(ScreenId::Secrets001, layouts::kSecretsPanel.close_name) },
        { "Escape on contact", from_menu("ClickContacting"), Key::Escape,
          click(ScreenId::Contact001, "ClickExit") },
        { "Escape on links", from_menu("ClickLinks"), Key::Escape, click(ScreenId::Links001, "ClickClose") },
        { "Escape on credits", from_menu("ClickCredits"), Key::Escape,
          click(ScreenId::Credits001, "ClickClose") },
        { "Escape on the main menu", [](Guide& g) { g.start_at_main_menu(); }, Key::Escape, {} },
        { "Enter on the main menu", [](Guide& g) { g.start_at_main_menu(); }, Key::Enter, {} },
        { "Escape on the splash", [](Guide& g) { g.start(); }, Key::Escape, {} },
        { "Left on a fighter page", open_page, Key::Left, {} },
        { "Space on contact", from_menu("ClickContacting"), Key::Space, {} },
        { "Enter on the grid with nothing highlighted", open_grid, Key::Enter, {} },
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Guide keys, mouse;
        c.reach(keys);
        c.reach(mouse);
        const auto before = keys.loaded_screens();
        keys.desktop.press_key(c.key);
        if (c.mouse) c.mouse(mouse);
        EXPECT_EQ(keys.loaded_screens(), mouse.loaded_screens());
        if (!c.mouse) {
            EXPECT_EQ(keys.loaded_screens(), before) << "a key with no entry changes nothing";
        }
        const gv::Bitmap a = keys.desktop.compose(), b = mouse.desktop.compose();
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(std::equal(a.data(), a.data() + std::size_t(a.width()) * a.height(), b.data()))
            << "the same pixels as with the mouse";
        EXPECT_TRUE(keys.errors.empty()) << keys.errors.front();
    }
}

TEST(Keys, ArrowsWalkEveryFighterOnceInReadingOrderAndEnterOpensEach) {
    Guide g;
    open_grid(g);
    Guide hover; // the same grid, driven by the mouse, for the pixels
    open_grid(hover);
    const gv::Screen& grid = *g.app.loaded(index_of(ScreenId::Moves001));
    for (int f = 0; f < layouts::kFighters; ++f) {
        SCOPED_TRACE(std::string(layouts::kRoster[f].name));
        g.desktop.press_key(Key::Right);
        ASSERT_EQ(highlighted_fighter(grid), f) << "reading order";
        EXPECT_EQ(grid.key_cell(), cell_of(f));
        hover.move_onto(ScreenId::Moves001, layouts::kFighterNames[f].portrait_tile);
        EXPECT_EQ(g.desktop.compose().pixel(0, 0), hover.desktop.compose().pixel(0, 0));
        const gv::Bitmap* a = g.desktop.presented(index_of(ScreenId::Moves001));
        const gv::Bitmap* b = hover.desktop.presented(index_of(ScreenId::Moves001));
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(std::equal(a->data(), a->data() + std::size_t(a->width()) * a->height(), b->data()))
            << "the grid shows what the pointer would";
        // Enter opens this fighter's page; Escape closes it again.
        g.desktop.press_key(Key::Enter);
        const ScreenId page = page_screen(layouts::kRoster[f]);
        ASSERT_TRUE(g.shown(page));
        g.desktop.press_key(Key::Escape);
        ASSERT_FALSE(g.loaded(page));
    }
    g.desktop.press_key(Key::Right);
    EXPECT_EQ(highlighted_fighter(grid), 0) << "wraps from the last fighter to the first";
    g.desktop.press_key(Key::Left);
    EXPECT_EQ(highlighted_fighter(grid), layouts::kFighters - 1) << "and back";
    g.desktop.press_key(Key::Up);
    EXPECT_EQ(cell_of(highlighted_fighter(grid)), cell_of(layouts::kFighters - 1) - 5) << "up a column";
    g.desktop.press_key(Key::Space);
    EXPECT_EQ(g.loaded_screens().back(), page_screen(layouts::kRoster[highlighted_fighter(grid)]))
        << "Space opens as Enter does";
    EXPECT_TRUE(g.errors.empty());
}

TEST(Keys, TheKeysGoOnFromWhereThePointerIs) {
    Guide g;
    open_grid(g);
    const gv::Screen& grid = *g.app.loaded(index_of(ScreenId::Moves001));
    g.move_onto(ScreenId::Moves001, layouts::kFighterNames[7].portrait_tile);
    g.move_onto(ScreenId::Moves001, layouts::kFighterNames[7].highlight_tile); // a move within the tile
    g.desktop.press_key(Key::Right);
    EXPECT_EQ(highlighted_fighter(grid), 8);
    g.desktop.press_key(Key::Enter);
    EXPECT_TRUE(g.shown(page_screen(layouts::kRoster[8])));
}

} // namespace
} // namespace grimveil::testing
