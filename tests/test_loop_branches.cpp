// The one event loop on a scripted desktop: every way a wait ends, and every
// step of the window-system contract failing, each through the loop and
// reported under the handler that asked.
#include "Fixtures.h"
#include "Harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace grimveil::testing {
namespace {

bool has_error_starting(const std::vector<std::string>& errors, std::string_view start,
                        std::string_view part) {
    return std::ranges::any_of(errors, [&](const std::string& e) {
        return e.starts_with(start) && e.find(part) != std::string::npos;
    });
}

// How the loop's run ends for each way its wait can end.
TEST(LoopBranches, EveryWayAWaitEnds) {
    struct Case {
        const char* says;
        std::function<void(Guide&)> script;
        int status;            // what run() returns
        std::int64_t ended_at; // on the virtual clock
        bool finished;         // no screen left loaded
        ScreenId up;           // a screen shown at the end, when not finished
    };
    const Case cases[] = {
        { "nothing scripted: ticks time out until the splash hands over, then nothing can come",
          [](Guide&) {}, 0, 5500, false, ScreenId::Main001 },
        { "input delivered: a click on Exit at 6 s ends the program",
          [](Guide& g) {
              g.desktop.script(
                  6000, [&g](gv::HeadlessDesktop&) { g.click_control(ScreenId::Main001, "ClickExit"); });
          },
          0, 6000, true, ScreenId::Main001 },
        { "ended: asked to end during the splash",
          [](Guide& g) { g.desktop.script_end(3000, gv::WaitResult::Ended); }, 0, 3000, false,
          ScreenId::splashBDD },
        { "lost: the connection breaks during the splash",
          [](Guide& g) { g.desktop.script_end(2000, gv::WaitResult::Lost); }, 1, 2000, false,
          ScreenId::splashBDD },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Guide g;
        c.script(g);
        g.start();
        EXPECT_EQ(g.loop.run(), c.status);
        EXPECT_EQ(g.clock.now_ms(), c.ended_at);
        EXPECT_EQ(g.app.finished(), c.finished);
        if (!c.finished) {
            EXPECT_TRUE(g.shown(c.up));
        }
        EXPECT_TRUE(g.errors.empty()) << g.errors.front();
    }
}

// Each operation of the contract refused once, in the handler that asks for
// it: the handler stops there and says so under its name, and the program
// goes on.
TEST(LoopBranches, RefusedStepsStopTheirHandlerAndAreReportedByName) {
    struct Case {
        const char* says;
        std::function<void(Guide&)> act;   // at the main menu, through the loop
        std::string_view handler;          // the report's first word
        std::string_view reason;           // a part of the report
        std::function<bool(Guide&)> after; // what the failure left
    };
    const Case cases[] = {
        { "a window refused at creation",
          [](Guide& g) {
              g.desktop.fail_next_create();
              g.click_control(ScreenId::Main001, "ClickMoves");
          },
          "Main001_ClickMoves_Click", "no window for MovesLoading",
          [](Guide& g) { return !g.loaded(ScreenId::MovesLoading); } },
        { "a show refused",
          [](Guide& g) {
              g.desktop.fail_next_show();
              g.click_control(ScreenId::Main001, "ClickMoves");
          },
          "Main001_ClickMoves_Click", "refused to show",
          [](Guide& g) { return g.loaded(ScreenId::MovesLoading) && !g.shown(ScreenId::MovesLoading); } },
        { "a minimise refused: the walk stops at the main menu, its first step",
          [](Guide& g) {
              g.desktop.fail_next_minimize();
              g.click_control(ScreenId::Main001, "ClickMinumize");
          },
          "Main001_ClickMinumize_Click", "refused to minimise",
          [](Guide& g) {
              return g.state(ScreenId::Main001) == gv::WindowState::Maximized &&
                     !g.loaded(ScreenId::Contact001);
          } },
        { "a picture refused: painted whole by the next flush that gets through",
          [](Guide& g) {
              g.desktop.fail_next_present();
              g.click_control(ScreenId::Main001, "ClickMoves");
              g.advance(1000); // the notice's tick shows the grid, and flushes
          },
          "Main001_ClickMoves_Click", "refused the picture",
          [](Guide& g) {
              const gv::Screen* notice = g.app.loaded(index_of(ScreenId::MovesLoading));
              return notice && notice->shown() &&
                     bool(presented_is_fresh_paint(g.desktop, *notice, index_of(ScreenId::MovesLoading)));
          } },
        { "a window re-made after another client destroyed it hidden: the notice's tick shows the grid",
          [](Guide& g) {
              g.click_control(ScreenId::Main001, "ClickMinumize"); // loads the grid and the notice hidden
              g.desktop.destroy_from_outside(index_of(ScreenId::Moves001));
              g.desktop.fail_next_create();
              g.advance(1000);
          },
          "MovesLoading_Timer1_Timer", "again",
          [](Guide& g) { return g.loaded(ScreenId::Moves001) && !g.shown(ScreenId::Moves001); } },
        { "a request refused late, as X reports errors: under the handler that last asked for the window",
          [](Guide& g) {
              g.click_control(ScreenId::Main001, "ClickMoves");
              g.desktop.script(g.clock.now_ms() + 100, [](gv::HeadlessDesktop& d) {
                  d.deliver_error(index_of(ScreenId::MovesLoading), "BadWindow in MapWindow");
              });
              g.advance(200);
          },
          "Main001_ClickMoves_Click", "BadWindow in MapWindow",
          [](Guide& g) { return g.shown(ScreenId::MovesLoading); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Guide g;
        g.start_at_main_menu();
        ASSERT_TRUE(g.errors.empty());
        c.act(g);
        ASSERT_EQ(g.errors.size(), 1u) << (g.errors.empty() ? "no report" : g.errors.back());
        EXPECT_TRUE(has_error_starting(g.errors, std::string(c.handler) + ": ", c.reason))
            << g.errors.front();
        EXPECT_TRUE(c.after(g));
        // The program goes on: Exit still ends it.
        g.desktop.restore_window(index_of(ScreenId::Main001));
        g.click_control(ScreenId::Main001, "ClickExit");
        EXPECT_TRUE(g.app.finished());
    }
}

// A server that refuses every window made ahead: the refusal is an answer,
// not asked again until the plan changes, and the window comes at its
// moment all the same.
TEST(LoopBranches, RefusedPreparationIsNotAskedAgain) {
    Guide g;
    g.desktop.refuse_preparation();
    g.start();
    g.advance(5500);
    EXPECT_FALSE(g.desktop.preparation_spun());
    EXPECT_EQ(g.desktop.preparations_asked(), 1) << "the main menu's window, once";
    EXPECT_TRUE(g.shown(ScreenId::Main001));
    EXPECT_EQ(g.desktop.prepared_windows_used(), 0);
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

// The application is handed a registry it cannot run: it says so and makes
// no window, rather than index past what the registry holds.
TEST(LoopBranches, AnInvalidRegistryIsRefusedAtTheStart) {
    std::vector<gv::ScreenDefinition> screens(registry().begin(), registry().end());
    screens.push_back(screens.front()); // a repeated screen
    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop;
    gv::PictureFileDecoder decoder;
    gv::AssetStore assets { embedded_assets(), decoder };
    gv::FreeTypeFonts fonts { embedded_fonts(), font_substitutes() };
    gv::Application app { screens, { desktop, assets, fonts, clock } };
    const gv::Status started = app.start(start_screen());
    ASSERT_FALSE(started.is_ok());
    EXPECT_NE(started.error().find("repeated screen name"), std::string::npos) << started.error();
    EXPECT_TRUE(desktop.windows().empty());
    EXPECT_FALSE(app.finished()) << "nothing ran";

    gv::Application out_of_range { registry(), { desktop, assets, fonts, clock } };
    EXPECT_FALSE(out_of_range.start(gv::ScreenIndex(registry().size())).is_ok());
    EXPECT_TRUE(desktop.windows().empty());
}

} // namespace
} // namespace grimveil::testing
