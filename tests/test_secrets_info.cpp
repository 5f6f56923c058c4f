// The secrets ring and the contact, links and credits pages, opened from the
// main menu.
#include "Fixtures.h"
#include "Harness.h"

#include "layouts/InfoLayout.h"
#include "layouts/SecretsLayout.h"

#include "framework/Twips.h"

#include <gtest/gtest.h>

namespace grimveil::testing {
namespace {

using gv::WindowState;

// Each test starts with the main menu shown, and that is asserted before any step runs. The
// helpers send mouse input to one screen's window by its index, in that window's client pixels, so
// a page can be clicked even while another window lies in front of it.
struct Pages : ::testing::Test {
    Guide g;
    void SetUp() override {
        g.start_at_main_menu();
        ASSERT_TRUE(g.shown(ScreenId::Main001));
    }
    // Clicks a control of a page at its centre, in its own window, even
    // where another window covers it.
    void click_on(ScreenId id, std::string_view control) {
        // The target point is the centre of the visible part of the control, using integer halves;
        // for a 33-pixel-wide rect the point falls 16 pixels in.
        const gv::Rect r = g.control(id, control).visible_rect;
        click_at(id, { r.x + r.width / 2, r.y + r.height / 2 });
    }
    // A click is a move, then a press, then a release, all at the same point and all sent to the
    // same window index, so the desktop's stacking order plays no part.
    void click_at(ScreenId id, gv::Point p) {
        g.app.window_mouse_move(index_of(id), p);
        g.app.window_mouse_button(index_of(id), p, gv::MouseButton::Primary, true);
        g.app.window_mouse_button(index_of(id), p, gv::MouseButton::Primary, false);
    }
    // Menu entries are controls of the main menu screen, so opening a page is a click on one of
    // them.
    void menu(std::string_view entry) { click_on(ScreenId::Main001, entry); }
    // Shown Secrets pages come back in the fixed order 1, 2, 3 whatever order they opened in, so
    // expected vectors must list them in that order.
    std::vector<ScreenId> secrets_shown() const {
        std::vector<ScreenId> out;
        for (ScreenId id : { ScreenId::Secrets001, ScreenId::Secrets002, ScreenId::Secrets003 })
            if (g.shown(id)) out.push_back(id);
        return out;
    }
};

// Next walks 1→2→3→1 and Previous walks backwards, with each arrow unloading the page that was
// clicked.
TEST_F(Pages, SecretsRingGoesRoundBothWays) {
    menu("ClickSecrets");
    ASSERT_EQ(secrets_shown(), std::vector { ScreenId::Secrets001 });
    // This is indexed by the offset from Secrets001, which holds only if Secrets001 to Secrets003
    // are consecutive enum values; for example, Secrets003 has offset 2 and maps to Secrets001.
    const ScreenId next_of[] = { ScreenId::Secrets002, ScreenId::Secrets003, ScreenId::Secrets001 };
    ScreenId at = ScreenId::Secrets001;
    for (int i = 0; i < 3; ++i) {
        click_on(at, "Next");
        at = next_of[int(at) - int(ScreenId::Secrets001)];
        EXPECT_EQ(secrets_shown(), std::vector { at })
            << "Next " << i + 1 << ": the clicked page is unloaded";
        // After each arrow only two screens are loaded, so the page left behind must have been
        // unloaded.
        EXPECT_EQ(g.loaded_screens().size(), 2u) << "the main menu and one page";
    }
    // Three Next steps bring the ring back to page 1.
    EXPECT_EQ(at, ScreenId::Secrets001);
    click_on(at, "Previous");
    EXPECT_EQ(secrets_shown(), std::vector { ScreenId::Secrets003 }) << "Previous from page 1 is page 3";
    // Previous from page 3 and then from page 2 brings the ring back to page 1.
    click_on(ScreenId::Secrets003, "Previous");
    click_on(ScreenId::Secrets002, "Previous");
    EXPECT_EQ(secrets_shown(), std::vector { ScreenId::Secrets001 });
    // Between the two steps both pages were loaded: the target shows first.
    const auto& j = g.desktop.journal();
    // Windows are logged in the journal under their caption, so page 2 is looked up by its layout
    // caption.
    const std::string page2(layouts::kSecrets002Caption.view());
    EXPECT_NE(std::find(j.begin(), j.end(), "show " + page2), j.end());
    // No step of the walk may record an error.
    EXPECT_TRUE(g.errors.empty());
}

// An arrow that targets an already loaded page shows that loaded screen object and does not make a
// second copy.
TEST_F(Pages, AnArrowOntoALoadedPageKeepsItAsItIs) {
    menu("ClickSecrets");
    click_on(ScreenId::Secrets001, "Next"); // page 2 alone
    // The loaded screen object is taken so that a change can be made to it directly.
    gv::Screen* page2 = g.app.loaded(index_of(ScreenId::Secrets002));
    // A mark on the loaded copy that a rebuild would lose.
    page2->set_control_visible(gv::control_index(page2->layout().controls, "Label6"), false);
    // Choosing Secrets from the menu loads page 1 while page 2 stays loaded, which gives the state
    // this test needs.
    menu("ClickSecrets"); // page 1 fresh beside page 2
    ASSERT_EQ(secrets_shown(), (std::vector { ScreenId::Secrets001, ScreenId::Secrets002 }));
    click_on(ScreenId::Secrets001, "Next");
    EXPECT_EQ(secrets_shown(), std::vector { ScreenId::Secrets002 }) << "no second copy; page 1 closes";
    // Label6 being still hidden shows that page 2 was shown as it stood and not rebuilt from its
    // layout.
    EXPECT_FALSE(g.control(ScreenId::Secrets002, "Label6").visible) << "not rebuilt";
}

// The minimise entry loads every page minimised. Once the main menu is back, a menu entry opens a
// page fresh, but an arrow leaves its already loaded target minimised.
TEST_F(Pages, AfterMinimiseAnArrowLeavesItsTargetMinimised) {
    // The entry name is spelt as in the layout.
    menu("ClickMinumize");
    for (ScreenId id : { ScreenId::Secrets001, ScreenId::Secrets002, ScreenId::Secrets003,
                         ScreenId::Contact001, ScreenId::Links001, ScreenId::Credits001 }) {
        ASSERT_TRUE(g.loaded(id));
        EXPECT_EQ(g.state(id), WindowState::Minimized);
    }
    // Time moves on 2000 ms before the main menu is reported as maximised again.
    g.advance(2000);
    // The window system reports the main menu restored and maximised.
    g.app.window_state_changed(index_of(ScreenId::Main001), WindowState::Maximized);
    menu("ClickSecrets");
    ASSERT_TRUE(g.shown(ScreenId::Secrets001));
    // Secrets001 was already loaded minimised, and the menu entry replaces it with a fresh copy in
    // the Normal state.
    EXPECT_EQ(g.state(ScreenId::Secrets001), WindowState::Normal) << "opened fresh";
    // Next unloads page 1 and shows page 2, which stays in the minimised state it was loaded with.
    click_on(ScreenId::Secrets001, "Next");
    EXPECT_FALSE(g.loaded(ScreenId::Secrets001));
    EXPECT_EQ(g.state(ScreenId::Secrets002), WindowState::Minimized);
    // The exit entry ends the program even with pages still loaded.
    menu("ClickExit");
    EXPECT_TRUE(g.app.finished());
}

// Each page's close hot-spot closes that page alone; a click beside it, on
// the rows or on the title does nothing.
TEST_F(Pages, CloseHotSpotsCloseOnlyTheirOwnPage) {
    // Points are in the page's own client pixels. `close` must close the page, and every point in
    // `nothing` must leave it shown.
    struct Case {
        std::string_view entry;
        ScreenId page;
        gv::Point close;                // a pixel inside the visible hot-spot
        std::vector<gv::Point> nothing; // pixels that do nothing
    } cases[] = {
        { "ClickSecrets",
          ScreenId::Secrets001,
          { 611, 32 },
          { { 583, 5 }, { 600, 33 }, { 100, 90 }, { 300, 300 } } },
        { "ClickContacting",
          ScreenId::Contact001,
          { 648, 0 },
          { { 647, 5 }, { 660, 33 }, { 60, 68 }, { 20, 20 } } },
        { "ClickLinks",
          ScreenId::Links001,
          { 680, 32 },
          { { 647, 5 }, { 660, 33 }, { 60, 68 }, { 100, 132 } } },
        { "ClickCredits",
          ScreenId::Credits001,
          { 660, 20 },
          { { 647, 5 }, { 660, 33 }, { 60, 60 }, { 100, 125 } } },
    };
    // All four pages are opened first, so each close can be checked to leave the other three
    // loaded.
    for (const Case& c : cases) menu(c.entry);
    for (const Case& c : cases) {
        // Failures are labelled with the menu entry of the case being tested.
        SCOPED_TRACE(std::string(c.entry));
        ASSERT_TRUE(g.shown(c.page));
        // Clicks next to the hot-spot, on rows or on the title must leave the page shown.
        for (gv::Point p : c.nothing) {
            click_at(c.page, p);
            EXPECT_TRUE(g.shown(c.page)) << "a click at " << p;
        }
        // The loaded count is taken before the close; exactly one fewer afterwards means only this
        // page went.
        const auto before = g.loaded_screens().size();
        click_at(c.page, c.close);
        EXPECT_FALSE(g.loaded(c.page));
        EXPECT_EQ(g.loaded_screens().size(), before - 1) << "the others stay";
        EXPECT_TRUE(g.shown(ScreenId::Main001));
    }
    EXPECT_TRUE(g.errors.empty());
}

// The Secrets close control is wider than the window allows, so only its columns inside the
// 612-pixel client can be clicked.
TEST_F(Pages, TheSecretsCloseHotSpotIsCutAtTheWindowsEdge) {
    menu("ClickSecrets");
    const gv::Control& close = g.control(ScreenId::Secrets001, "ClickerExit");
    // With x 584 and width 33 the rect ends at 617, past 612, so columns 584 to 611 are the only
    // ones that can be clicked.
    EXPECT_EQ(close.rect, (gv::Rect { 584, 0, 33, 33 }));
    EXPECT_GT(close.rect.right(), 612) << "it reaches past the right edge; clicks come only from inside";
    // On the 1024×768 desktop, centring gives x = (1024−612)/2 = 206 and y = (768−460)/2 = 154.
    EXPECT_EQ(g.window(ScreenId::Secrets001)->frame, (gv::Rect { 206, 154, 612, 460 })) << "centred";
}

// Choosing an entry whose page is already open replaces that page, so the number of desktop
// windows does not change.
TEST_F(Pages, OpeningAnOpenPageGivesOneFreshCopy) {
    for (std::string_view entry : { "ClickLinks", "ClickCredits", "ClickContacting", "ClickSecrets" }) {
        menu(entry);
        const auto windows = g.desktop.windows().size();
        menu(entry);
        EXPECT_EQ(g.desktop.windows().size(), windows) << entry << ": one page, not two";
    }
    // Five screens stay loaded: the main menu, Links, Credits, Contact and one Secrets page.
    EXPECT_EQ(g.loaded_screens().size(), 5u);
}

// The window system places Contact and cascades it, while Links and Credits are centred; each
// page's title and task-bar flag are checked too.
TEST_F(Pages, ContactGoesToTheDefaultPlaceTheOthersAreCentred) {
    menu("ClickContacting");
    const gv::Rect first = g.window(ScreenId::Contact001)->frame;
    menu("ClickContacting");
    const gv::Rect second = g.window(ScreenId::Contact001)->frame;
    // The centred origin for a 681×364 window is ((1024−681)/2, (768−364)/2) = (171, 202).
    EXPECT_NE(first.origin(), (gv::Point { 171, 202 })) << "not centred";
    EXPECT_EQ(first, (gv::Rect { 26, 26, 681, 364 })) << "near the top-left corner";
    // The second Contact window lands a further 26 pixels down and right of the first.
    EXPECT_EQ(second, (gv::Rect { 52, 52, 681, 364 })) << "the next new window cascades";
    EXPECT_EQ(g.window(ScreenId::Contact001)->title, "Form1");
    menu("ClickLinks");
    menu("ClickCredits");
    EXPECT_EQ(g.window(ScreenId::Links001)->frame, (gv::Rect { 171, 202, 681, 364 }));
    EXPECT_EQ(g.window(ScreenId::Credits001)->frame, (gv::Rect { 171, 202, 681, 364 }));
    // Links has an empty title, while Credits carries the full caption.
    EXPECT_EQ(g.window(ScreenId::Links001)->title, "");
    EXPECT_EQ(g.window(ScreenId::Credits001)->title,
              "[ Interactive Grimveil ] - [ Credits ] - [ version 1.0.4 ]");
    // None of these pages has a task-bar button.
    for (ScreenId id : { ScreenId::Contact001, ScreenId::Links001, ScreenId::Credits001 })
        EXPECT_FALSE(g.window(id)->taskbar_button);
}

// The rows as they come out on screen with the substitute fonts.
TEST_F(Pages, RowsLandByTheirRulesAndFitTheirBoxes) {
    // Rows on Links and Credits are checked as they are laid out with the substitute fonts.
    menu("ClickLinks");
    menu("ClickCredits");
    for (ScreenId id : { ScreenId::Links001, ScreenId::Credits001 }) {
        const gv::Screen& s = *g.app.loaded(index_of(id));
        SCOPED_TRACE(std::string(s.name()));
        // Only controls named Label are rows; other controls are skipped.
        for (const gv::Control& c : s.controls()) {
            if (!c.name().starts_with("Label")) continue;
            const gv::ControlRecord& r = *c.record;
            // Each wrapped line counts 15 pixels, and the total must fit the box height converted
            // from twips to pixels, with 2 pixels of slack.
            EXPECT_LE(int(c.as_label().lines.size()) * 15, gv::twips_to_pixels(r.height) + 2)
                << "not cut: " << r.caption;
            // Labels in this colour are remarks and begin with ": "; any other label is a name.
            if (r.fore_color.value == 0x00E0E0E0) {
                EXPECT_TRUE(r.caption.starts_with(": ")) << r.caption;
            } else {
                // The remark on the same Top starts where the name's text ends.
                const gv::Control* remark = nullptr;
                // The remark is the other label with the same Top; if several share it, the last
                // one found wins.
                for (const gv::Control& o : s.controls())
                    if (&o != &c && o.record->top == r.top && o.name().starts_with("Label")) remark = &o;
                ASSERT_NE(remark, nullptr) << r.caption;
                // Remark Left is in twips: 120 plus 120 per displayed character of the name, so a
                // 5-character name puts the remark at 720.
                EXPECT_EQ(remark->record->left, 120 + 120 * gv::displayed_length(r.caption)) << r.caption;
                // Name labels never wrap.
                EXPECT_EQ(c.as_label().lines.size(), 1u);
            }
            // The first line's pixel width, times 15 to give twips, plus Left must stay at least
            // 120 twips short of 10215.
            EXPECT_LE(r.left + c.as_label().lines.front().width * 15, 10215 - 120) << r.caption;
        }
    }
    // On Contact, name and remark are compared by on-screen rects and not by layout twips.
    menu("ClickContacting");
    const gv::Screen& contact = *g.app.loaded(index_of(ScreenId::Contact001));
    for (auto [name, remark] :
         { std::pair { "Label1", "Label4" }, { "Label2", "Label5" }, { "Label3", "Label6" } }) {
        const gv::Control& n = *contact.find(name);
        const gv::Control& r = *contact.find(remark);
        // Name and remark share a row, and the remark starts within 2 pixels after the name's
        // right edge.
        EXPECT_EQ(n.rect.y, r.rect.y);
        EXPECT_LE(n.rect.right(), r.rect.x) << name << " ends before its remark";
        EXPECT_GE(n.rect.right() + 2, r.rect.x) << "and the remark follows it closely";
        EXPECT_TRUE(r.record->caption.starts_with("- "));
    }
}

// The Secrets paragraphs wrap inside their boxes, the 1-pixel rules paint the whole window width,
// and the rows on pages 2 and 3 stay inside the window.
TEST_F(Pages, SecretsParagraphsFitAndRulesReachPastTheEdge) {
    menu("ClickSecrets");
    const gv::Screen& s = *g.app.loaded(index_of(ScreenId::Secrets001));
    for (std::string_view name : { "Label1", "Label2", "Label3", "Label4", "Label5" }) {
        const gv::Control& c = *s.find(name);
        const gv::LabelState& label = c.as_label();
        ASSERT_NE(label.font, nullptr);
        // At least two lines shows that the text wrapped to fill its box.
        EXPECT_GE(label.lines.size(), 2u) << name << " fills its box";
        // Line height comes from the label's own font, which must be set.
        EXPECT_LE(int(label.lines.size()) * label.font->line_height(), c.rect.height)
            << name << " is not cut";
        // Label1 is exempt from the closing note that the other paragraphs must end with.
        if (name != "Label1") {
            EXPECT_TRUE(c.record->caption.ends_with("[cheat menu must be enabled]")) << name;
        }
    }
    for (std::string_view name : { "Label6", "Label7", "Label8", "Label9" }) {
        const gv::Control& c = *s.find(name);
        // Label6 to Label9 are rules one pixel high.
        EXPECT_EQ(c.rect.height, 1);
        EXPECT_GT(c.rect.right(), 612) << "past the window's edge";
        // Gray pixels at x 0, 300 and 611 show that the rule paints the full 612-pixel width.
        for (int x : { 0, 300, 611 })
            EXPECT_EQ(s.surface().pixel(x, c.rect.y), gv::rgb(192, 192, 192)) << name << " at " << x;
    }
    // Rows of pages 2 and 3 stay inside the window on one line.
    click_on(ScreenId::Secrets001, "Next");
    // Each Next moves the ring on; the third one returns it to page 1.
    click_on(ScreenId::Secrets002, "Next");
    click_on(ScreenId::Secrets003, "Next");
    for (ScreenId id : { ScreenId::Secrets002, ScreenId::Secrets003 }) {
        // Each page is shown again through the app so that its loaded screen can be inspected.
        ASSERT_TRUE(g.app.show(index_of(id)));
        const gv::Screen& p = *g.app.loaded(index_of(id));
        // Rows are counted, and last_top keeps the greatest Top seen.
        int rows = 0, last_top = 0;
        for (const gv::Control& c : p.controls()) {
            if (!c.name().starts_with("Label")) continue;
            ++rows;
            last_top = std::max(last_top, c.record->top);
            // Every row ends before x 600, inside the 612-pixel window.
            EXPECT_LT(c.rect.right(), 600) << c.record->caption;
        }
        // Page 2 has 15 rows and page 3 has 14, with the lowest Tops at 6480 and 6360 twips.
        EXPECT_EQ(rows, id == ScreenId::Secrets002 ? 15 : 14);
        EXPECT_EQ(last_top, id == ScreenId::Secrets002 ? 6480 : 6360);
    }
}

// These checks read the static layout tables directly, not loaded screens.
TEST(SecretsLayouts, CodeRowsHaveTheirNamesAndOrder) {
    // Labels are sorted by (Top, name), so screen order is top-down, with name order breaking
    // ties.
    auto top_down = [](std::span<const gv::ControlRecord> controls) {
        std::vector<std::pair<int, std::string_view>> rows;
        for (const gv::ControlRecord& c : controls)
            if (c.name.starts_with("Label")) rows.push_back({ c.top, c.name });
        std::sort(rows.begin(), rows.end());
        std::vector<std::string_view> names;
        for (auto& [top, name] : rows) names.push_back(name);
        return names;
    };
    // Screen order differs both from numeric name order and from table order.
    EXPECT_EQ(top_down(layouts::kSecrets002Controls),
              (std::vector<std::string_view> { "Label6", "Label8", "Label18", "Label20", "Label9", "Label11",
                                               "Label13", "Label7", "Label10", "Label12", "Label14",
                                               "Label15", "Label16", "Label17", "Label19" }));
    EXPECT_EQ(top_down(layouts::kSecrets003Controls),
              (std::vector<std::string_view> { "Label1", "Label2", "Label3", "Label4", "Label5", "Label21",
                                               "Label22", "Label23", "Label24", "Label25", "Label27",
                                               "Label28", "Label26", "Label29" }));
    // Table position is separate from screen position: Label29 is lowest on page 3 but sits at
    // index 5.
    EXPECT_EQ(layouts::kSecrets003Controls[5].name, "Label29");
    EXPECT_EQ(layouts::kSecrets003Controls[6].name, "Label1");
    EXPECT_EQ(layouts::kSecrets002Controls[5].name, "Label20");
    // ClickClose sits at index 8 in the Links table and at index 9 in the Credits table.
    EXPECT_EQ(layouts::kLinks001Controls[8].name, "ClickClose");
    EXPECT_EQ(layouts::kCredits001Controls[9].name, "ClickClose");
}

} // namespace
} // namespace grimveil::testing

namespace grimveil::testing {
namespace {

// A close request from the window system (a key combination, the task bar):
// on a page it closes that page; on the main menu, the hub and the only
// screen with a task-bar button, it leaves the program as the exit entry does.
TEST_F(Pages, CloseRequestsClosePagesAndTheMainMenuEndsTheProgram) {
    // Secrets, Credits and the selection grid are opened; choosing Moves first shows the loading
    // notice.
    menu("ClickSecrets");
    menu("ClickCredits");
    menu("ClickMoves");
    // After 1000 ms the notice's tick has shown the grid.
    g.advance(1000);
    ASSERT_TRUE(g.shown(ScreenId::Moves001));
    // A close request on Credits unloads only Credits.
    g.app.window_close_requested(index_of(ScreenId::Credits001));
    EXPECT_FALSE(g.loaded(ScreenId::Credits001));
    EXPECT_TRUE(g.shown(ScreenId::Secrets001));
    EXPECT_TRUE(g.shown(ScreenId::Main001));
    // Closing the grid leaves the notice loaded, because its unload depends on the grid's timer.
    g.app.window_close_requested(index_of(ScreenId::Moves001));
    EXPECT_FALSE(g.loaded(ScreenId::Moves001));
    EXPECT_TRUE(g.loaded(ScreenId::MovesLoading)) << "the grid's own timer would have closed the notice";
    EXPECT_FALSE(g.app.finished());
    // A close request on the main menu unloads every screen and finishes the program.
    g.app.window_close_requested(index_of(ScreenId::Main001));
    EXPECT_TRUE(g.loaded_screens().empty());
    EXPECT_TRUE(g.app.finished());
    EXPECT_FALSE(g.app.next_deadline().has_value()) << "the notice's timer stopped too";
    EXPECT_TRUE(g.errors.empty());
}

} // namespace
} // namespace grimveil::testing
