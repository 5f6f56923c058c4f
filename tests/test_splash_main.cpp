// The splash's reveal and hand-over, and the main menu, driven through the
// headless desktop on the virtual clock.
#include "Fixtures.h"
#include "Harness.h"

#include "framework/Twips.h"
#include "layouts/Fonts.h"
#include "layouts/SplashLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace grimveil::testing {
namespace {

using gv::WindowState;

// The letters in the order the chain shows them.
constexpr std::string_view kChain[] = { "txtD", "txtE", "txtS", "txtI", "txtG", "txtN", "txtSb" };
// Parallel to kChain index by index, so the reveal test can count how many chain timers are
// enabled at once.
constexpr std::string_view kChainTimers[] = { "TimerD", "TimerE", "TimerS", "TimerI",
                                              "TimerG", "TimerN", "TimerSb" };

// Sums each chain label's visible flag, giving 0 before the first reveal and 7 once the whole word
// is up.
int letters_shown(const Guide& g) {
    int n = 0;
    for (auto name : kChain) n += g.control(ScreenId::splashBDD, name).visible;
    return n;
}

TEST(Splash, OpensCentredWithItsCaptionAndTaskbarButton) {
    Guide g;
    g.start();
    // ASSERT stops at the first start-up error and prints it. The streamed message is only
    // evaluated when the assertion fails, so front() is reached only when errors is non-empty.
    ASSERT_TRUE(g.errors.empty()) << g.errors.front();
    auto w = g.window(ScreenId::splashBDD);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title, "Orvelle Created");
    // The frame is centred on the default 1024 x 768 display: 220 + 584 / 2 = 512 and 252 + 264 /
    // 2 = 384.
    EXPECT_EQ(w->frame, (gv::Rect { 220, 252, 584, 264 }));
    EXPECT_TRUE(w->shown);
    EXPECT_EQ(g.desktop.taskbar(), std::vector<std::string> { "Orvelle Created" });
    EXPECT_TRUE(w->has_icon) << "the program's icon, for its task-bar button";
    EXPECT_EQ(letters_shown(g), 0);
    EXPECT_EQ(g.loaded_screens(), std::vector<ScreenId> { ScreenId::splashBDD });
}

// Moves the virtual clock one millisecond at a time and checks every letter and every chain timer
// after each step.
TEST(Splash, RevealsOneLetterEvery500msAndHandsOverAt5500) {
    Guide g;
    g.start();
    std::vector<bool> seen(7, false);
    for (int t = 1; t < 5500; ++t) {
        g.advance(1);
        // At t = 499 no letter is due, at 500 the first, and at 3500 all seven. Later ticks give k
        // up to 10, which min caps at 7.
        const int k = t / 500; // letters due by now
        ASSERT_EQ(letters_shown(g), std::min(k, 7)) << "at " << t << " ms";
        for (int i = 0; i < 7; ++i) {
            const bool visible = g.control(ScreenId::splashBDD, kChain[i]).visible;
            // Letter i is visible exactly when i < k, so letters appear in kChain order and none
            // disappears again.
            ASSERT_EQ(visible, i < k) << kChain[i] << " at " << t << " ms";
        }
        int chain_enabled = 0;
        for (auto timer : kChainTimers)
            chain_enabled += g.control(ScreenId::splashBDD, timer).as_timer().enabled;
        // Exactly one chain timer is enabled until the seventh letter at 3500 ms and none after,
        // so none of these timers is running at the 5500 ms hand-over.
        ASSERT_EQ(chain_enabled, t < 3500 ? 1 : 0)
            << "one chain timer at a time, none after the word, at " << t;
    }
    EXPECT_TRUE(g.shown(ScreenId::splashBDD));
    EXPECT_FALSE(g.loaded(ScreenId::Main001));
    // At the 5500th millisecond the same tick unloads the splash and shows the main menu, and the
    // program keeps running.
    g.advance(1); // 5500 ms
    EXPECT_FALSE(g.loaded(ScreenId::splashBDD));
    EXPECT_TRUE(g.shown(ScreenId::Main001));
    EXPECT_FALSE(g.app.finished());
    // Between the handler's two steps both screens were loaded: the main menu's
    // window was shown before the splash's went.
    const auto& j = g.desktop.journal();
    // std::find returns the first matching journal entry, so comparing the iterators checks that
    // the main menu's show was recorded before the splash's destroy.
    auto shown_main = std::find(j.begin(), j.end(), "show Interactive Grimveil v2");
    auto gone_splash = std::find(j.begin(), j.end(), "destroy Orvelle Created");
    ASSERT_NE(shown_main, j.end());
    ASSERT_NE(gone_splash, j.end());
    EXPECT_LT(shown_main, gone_splash);
    EXPECT_TRUE(g.errors.empty());
}

TEST(Splash, AHeldUpClockStillHandsOverAtTheFirstTick) {
    Guide g;
    g.start();
    // One jump past both the reveal and the hand-over. A single late wake must still hand over
    // exactly once, not show the main menu once per missed deadline.
    g.clock.set(6000); // the program was held up past the hand-over
    g.advance(0);      // the loop wakes late, once
    EXPECT_FALSE(g.loaded(ScreenId::splashBDD));
    EXPECT_TRUE(g.shown(ScreenId::Main001));
    EXPECT_EQ(std::ranges::count(g.desktop.journal(), std::string("show Interactive Grimveil v2")), 1);
    // No deadline left means no timer is still waiting after the hand-over.
    EXPECT_FALSE(g.app.next_deadline()) << "nothing is left to tick";
    EXPECT_TRUE(g.errors.empty());
}

TEST(Splash, LettersKeepTheirPlaceAndTakeTheGlyphsWidth) {
    Guide g;
    g.start();
    // By 3500 ms all seven letters are visible, then every Label record of the splash layout is
    // checked against its laid-out control.
    g.advance(3500);
    const gv::Font* font = g.fonts.font(layouts::kMariageD36).value();
    ASSERT_NE(font, nullptr);
    for (const gv::ControlRecord& rec : layouts::kSplashControls) {
        if (rec.kind != gv::ControlKind::Label) continue;
        const gv::Control& c = g.control(ScreenId::splashBDD, rec.name);
        // x comes from the record's left edge converted from twips and y is 192 for every label.
        // Width and height come from the font's measure of the caption, so each label takes its
        // glyph's size rather than the record's.
        EXPECT_EQ(c.rect.x, gv::twips_to_pixels(rec.left)) << rec.name;
        EXPECT_EQ(c.rect.y, 192) << rec.name;
        EXPECT_EQ(c.rect.width, font->text_width(rec.caption)) << rec.name;
        EXPECT_EQ(c.rect.height, font->line_height()) << rec.name;
    }
    // The word reads CREATED from left to right.
    std::vector<std::pair<int, std::string_view>> by_left;
    for (auto name : kChain)
        by_left.push_back({ g.control(ScreenId::splashBDD, name).rect.x,
                            g.control(ScreenId::splashBDD, name).record->caption });
    // Sorting the (x, caption) pairs and joining the captions reads the letters in screen order,
    // whatever their order in kChain.
    std::sort(by_left.begin(), by_left.end());
    std::string word;
    for (auto& [left, letter] : by_left) word += letter;
    EXPECT_EQ(word, "CREATED");
}

// At 1200 ms two letters are due (1200 / 500 = 2). Clicks inside and outside the splash and a
// pointer move must neither close it nor change the reveal.
TEST(Splash, TakesNoInput) {
    Guide g;
    g.start();
    g.advance(1200);
    g.click(512, 384);
    g.move_to(300, 300);
    g.click(221, 253);
    EXPECT_TRUE(g.shown(ScreenId::splashBDD));
    EXPECT_EQ(letters_shown(g), 2);
    // 1200 + 4300 = 5500, the hand-over tick.
    g.advance(4300);
    EXPECT_FALSE(g.loaded(ScreenId::splashBDD)) << "the hand-over comes from the timer alone";
}

TEST(Splash, ShowsLettersInBlackOverTheLogo) {
    Guide g;
    g.start();
    const gv::Control& c = g.control(ScreenId::splashBDD, "txtD");
    const gv::Rect r = c.screen_rect;
    // Counts pure black pixels of the splash's own surface inside txtD's screen rectangle, before
    // and after its reveal at 500 ms.
    auto dark_pixels = [&] {
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                n += g.app.loaded(index_of(ScreenId::splashBDD))->surface().pixel(x, y) == gv::rgb(0, 0, 0);
        return n;
    };
    const int before = dark_pixels();
    g.advance(500);
    // More than 20 new black pixels shows a glyph was drawn. Fewer than the whole rectangle shows
    // the label's background is not filled over the logo.
    EXPECT_GT(dark_pixels(), before + 20) << "the C is drawn in black";
    EXPECT_LT(dark_pixels(), r.width * r.height) << "transparent: the logo shows around the glyph";
}

// Each test begins with the main menu shown. A fatal failure in SetUp skips the test body.
struct MainMenu : ::testing::Test {
    Guide g;
    void SetUp() override {
        g.start_at_main_menu();
        ASSERT_TRUE(g.shown(ScreenId::Main001));
    }
};

TEST_F(MainMenu, IsMaximisedWithArtworkTopLeftAndBlackBeyond) {
    auto w = g.window(ScreenId::Main001);
    EXPECT_EQ(w->frame, (gv::Rect { 0, 0, 1024, 768 }));
    EXPECT_EQ(w->state, WindowState::Maximized);
    EXPECT_TRUE(w->has_icon);
    EXPECT_EQ(g.desktop.taskbar(), std::vector<std::string> { "Interactive Grimveil v2" });
    EXPECT_EQ(g.desktop.pixel({ 900, 700 }), gv::rgb(0, 0, 0));
    EXPECT_EQ(g.desktop.pixel({ 1000, 300 }), gv::rgb(0, 0, 0));
    // A colour counts as near when each channel is within 23 of the expected value, since the
    // comparison is strictly below 24.
    auto near = [](gv::Rgb c, int r, int gr, int b) {
        return std::abs(gv::red_of(c) - r) < 24 && std::abs(gv::green_of(c) - gr) < 24 &&
               std::abs(gv::blue_of(c) - b) < 24;
    };
    struct Case {
        int x, y, r, gr, b;
        const char* what;
    } cases[] = {
        { 799, 300, 114, 123, 182, "the right edge line" },
        { 400, 598, 114, 123, 182, "the bottom edge line" },
        { 860, 1, 114, 123, 182, "the top line runs on to column 867" },
        { 1, 700, 114, 123, 182, "the left line runs on to row 839" },
        { 50, 0, 180, 0, 3, "dark red around the top-left corner" },
        { 500, 168, 255, 108, 22, "the panel's orange top side" },
        { 500, 400, 7, 16, 73, "the dark navy panel" },
    };
    for (const Case& c : cases) EXPECT_TRUE(near(g.desktop.pixel({ c.x, c.y }), c.r, c.gr, c.b)) << c.what;
    // Column 868, one past 867, is black, which pins where the top line ends.
    EXPECT_EQ(g.desktop.pixel({ 868, 1 }), gv::rgb(0, 0, 0)) << "the top line ends at column 867";
}

// Expected rectangles are in screen coordinates, so a nested control's rectangle includes its
// parents' offsets.
TEST_F(MainMenu, ControlsLandWhereTheArtworkWantsThem) {
    struct Case {
        std::string_view name;
        gv::Rect at;
    } cases[] = {
        { "Top", { 2, -1, 141, 195 } },
        { "Skull01", { 200, 8, 100, 113 } },
        { "Title001", { 320, 8, 347, 94 } },
        { "Skull02", { 696, 8, 100, 113 } },
        { "Label1", { 224, 168, 550, 348 } },
        { "Menu", { 2, 152, 212, 383 } },
        { "ExitMinumize", { 0, 539, 140, 59 } },
        { "Picture5", { 0, 0, 116, 2 } },
        { "Picture4", { 0, 0, 2, 188 } },
        { "BorderBottom", { 296, 516, 396, 2 } },
        // hot-spots, over the painted words
        { "ClickMoves", { 18, 228, 121, 20 } },
        { "ClickSecrets", { 10, 264, 129, 20 } },
        { "ClickLinks", { 10, 296, 129, 20 } },
        { "ClickCredits", { 18, 332, 121, 20 } },
        { "ClickContacting", { 18, 367, 129, 20 } },
        { "ClickMinumize", { 8, 552, 121, 17 } },
        // Positions round per control, relative to the parent: 8080 twips -> 539
        // for the artwork, then 550 -> 37 inside it, so 576 (not 8630 / 15 = 575).
        { "ClickExit", { 8, 576, 121, 17 } },
    };
    for (const Case& c : cases) EXPECT_EQ(g.control(ScreenId::Main001, c.name).screen_rect, c.at) << c.name;
    EXPECT_EQ(g.control(ScreenId::Main001, "Label2").screen_rect.origin(), (gv::Point { 320, 176 }));
    // The five labels sit 16 pixels apart from y 200 at x 336, each 15 high and 8 pixels wide per
    // caption character.
    for (auto [name, y] : { std::pair { "Label3", 200 },
                            { "Label4", 216 },
                            { "Label6", 232 },
                            { "Label5", 248 },
                            { "Label8", 264 } }) {
        const gv::Rect r = g.control(ScreenId::Main001, name).screen_rect;
        EXPECT_EQ(r.origin(), (gv::Point { 336, y })) << name;
        EXPECT_EQ(r.height, 15) << name;
        EXPECT_EQ(r.width, 8 * int(g.control(ScreenId::Main001, name).record->caption.size())) << name;
    }
}

TEST_F(MainMenu, ClicksOutsideTheHotSpotsDoNothing) {
    // Each point is near a hot-spot or on artwork but outside every hot-spot: 135,545 and 150,560
    // lie just beside ClickMinumize (columns 8 to 128, rows 552 to 568), and 900,700 is in the
    // black.
    for (gv::Point p : { gv::Point { 400, 50 },
                         { 250, 60 },
                         { 500, 300 },
                         { 60, 100 },
                         { 180, 400 },
                         { 135, 545 },
                         { 900, 700 },
                         { 150, 560 } })
        g.click(p.x, p.y);
    // No screen opened, the menu was not minimised, and no error was raised.
    EXPECT_EQ(g.loaded_screens(), std::vector<ScreenId> { ScreenId::Main001 });
    EXPECT_EQ(g.state(ScreenId::Main001), WindowState::Maximized);
    EXPECT_TRUE(g.errors.empty());
}

TEST_F(MainMenu, ExitUnloadsEverythingAndEndsTheProgram) {
    g.click_control(ScreenId::Main001, "ClickExit");
    EXPECT_TRUE(g.loaded_screens().empty());
    EXPECT_TRUE(g.app.finished());
    EXPECT_TRUE(g.desktop.windows().empty());
}

TEST_F(MainMenu, MinimiseThenRestoreFromTheTaskbarMaximisesAgain) {
    g.click_control(ScreenId::Main001, "ClickMinumize");
    EXPECT_EQ(g.state(ScreenId::Main001), WindowState::Minimized);
    EXPECT_EQ(g.window(ScreenId::Main001)->state, WindowState::Minimized);
    // window_at finds no window at a point inside the menu while the menu is minimised.
    EXPECT_EQ(g.desktop.window_at({ 500, 400 }), std::nullopt) << "a minimised screen is not drawn";
    EXPECT_FALSE(g.app.finished());
    g.desktop.restore_from_taskbar(index_of(ScreenId::Main001));
    EXPECT_EQ(g.state(ScreenId::Main001), WindowState::Maximized);
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (gv::Rect { 0, 0, 1024, 768 }));
    // Exit still works after the restore.
    g.click_control(ScreenId::Main001, "ClickExit");
    EXPECT_TRUE(g.app.finished());
}

// The window system closes a window, by request or by another client
// destroying it: the main menu leaves the program as its exit entry does,
// any other screen goes alone and the rest keep working.
TEST(WindowSystemClosing, MainMenuEndsTheProgramAndOthersGoAlone) {
    using Act = void (gv::HeadlessDesktop::*)(gv::ScreenIndex);
    using enum ScreenId;
    // Member-function pointers let one loop apply both ways of closing to every target.
    const std::pair<Act, const char*> acts[] = { { &gv::HeadlessDesktop::request_close, "close request" },
                                                 { &gv::HeadlessDesktop::destroy_from_outside,
                                                   "outside destroy" } };
    const ScreenId targets[] = { Main001, FirstFighterPage, Moves001, Secrets001, MovesLoading };
    for (auto [act, what] : acts) {
        for (ScreenId target : targets) {
            // A fresh Guide per combination rebuilds the same five loaded screens, in the order
            // the ASSERT below checks, before each close.
            Guide g;
            g.start_at_main_menu();
            g.click_control(Main001, "ClickMoves");
            g.advance(1000);
            g.move_onto(Moves001, "imgVorsk"); // the first page's fighter
            g.click_control(Moves001, "imgVorskS");
            g.click_control(Main001, "ClickSecrets");
            std::vector<ScreenId> before = g.loaded_screens();
            ASSERT_EQ(before, (std::vector<ScreenId> { Main001, MovesLoading, Moves001, FirstFighterPage,
                                                       Secrets001 }));
            const std::string where =
                std::string(what) + " on " + std::string(kScreenNames[index_of(target)]);

            (g.desktop.*act)(index_of(target));
            // For every screen index, a loaded screen has a desktop window and an unloaded one has
            // none, so a close never leaves one without the other.
            for (std::size_t i = 0; i < kScreenCount; ++i)
                EXPECT_EQ(g.app.loaded(gv::ScreenIndex(i)) != nullptr, g.desktop.window(int(i)).has_value())
                    << where << ": " << kScreenNames[i] << " has a window exactly when it is loaded";
            EXPECT_TRUE(g.errors.empty()) << where;
            // Closing the main menu ends the program with no deadline left. The remaining checks
            // apply only to the other targets.
            if (target == Main001) {
                EXPECT_TRUE(g.app.finished()) << where;
                EXPECT_FALSE(g.app.next_deadline()) << where;
                continue;
            }
            // std::erase drops just the closed screen, so the others must remain loaded in their
            // previous order.
            std::erase(before, target);
            EXPECT_EQ(g.loaded_screens(), before) << where;
            // The menu must still open Credits, and a 1000 ms advance must still show Moves001, so
            // input and timers keep working after the close.
            g.click_control(Main001, "ClickCredits");
            EXPECT_TRUE(g.shown(Credits001)) << where << ": the main menu still answers";
            g.advance(1000);
            EXPECT_TRUE(g.shown(Moves001)) << where << ": the notice's tick shows a grid";
            // Each shown screen's presented picture must equal a fresh paint of it, so the close
            // left no stale pixels.
            for (ScreenId id : g.loaded_screens()) {
                if (!g.shown(id)) continue;
                EXPECT_TRUE(presented_is_fresh_paint(g.desktop, *g.app.loaded(index_of(id)), index_of(id)))
                    << where;
            }
        }
    }
}

// On a 1280 x 1024 display the maximised window covers everything, while the artwork keeps its
// size at the top left with black beyond.
TEST(MainMenuOnALargerDisplay, CoversItAllAndKeepsTheArtworkTopLeft) {
    Guide g({ 1280, 1024 });
    g.start_at_main_menu();
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (gv::Rect { 0, 0, 1280, 1024 }));
    EXPECT_EQ(g.desktop.pixel({ 1200, 900 }), gv::rgb(0, 0, 0));
    // Row 830 is still on the left line and row 845 is past its end at row 839.
    EXPECT_NE(g.desktop.pixel({ 1, 830 }), gv::rgb(0, 0, 0)) << "the left line runs on to row 839";
    EXPECT_EQ(g.desktop.pixel({ 1, 845 }), gv::rgb(0, 0, 0));
    // 68,583 falls inside ClickExit's rectangle (8 to 128, 576 to 592) as laid out on the default
    // display, so the hot-spot has not moved or scaled.
    g.click(68, 583);
    EXPECT_TRUE(g.app.finished());
}

} // namespace
} // namespace grimveil::testing
