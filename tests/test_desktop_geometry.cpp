// Where windows go on a desktop of one or more monitors with panels: the
// model both window layers place by, then the guide's screens on it.
#include "Harness.h"

#include "framework/DesktopGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace grimveil::testing {
namespace {

using gv::DesktopGeometry;
using gv::Monitor;
using gv::Rect;
using gv::Size;

// Two 1920 x 1200 monitors side by side, the primary on the left or right.
DesktopGeometry side_by_side(bool primary_right) {
    // The primary flag falls on the left monitor when primary_right is false, so
    // side_by_side(false) makes the left one primary.
    return DesktopGeometry({ 3840, 1200 },
                           { { .bounds = { 0, 0, 1920, 1200 }, .primary = !primary_right },
                             { .bounds = { 1920, 0, 1920, 1200 }, .primary = primary_right } });
}
// One 1024 x 768 monitor whose work area panels cut to `area`.
DesktopGeometry with_panels(Rect area) {
    // No primary is marked here, so the single monitor becomes primary, and the panels show only
    // as a work area smaller than its bounds.
    return DesktopGeometry({ 1024, 768 }, { { .bounds = { 0, 0, 1024, 768 }, .work_area = area } });
}

struct PlacementCase {
    const char* desktop;
    DesktopGeometry geometry;
    Size window;
    Rect centred;
    Rect maximised;
    Rect first_cascade;
};

// Centring uses the primary's work area with the remainder dropped. On one monitor (1024 - 681) /
// 2 = 171 and (768 - 364) / 2 = 202; with the primary on the right, x is 1920 + (1920 - 584) / 2 =
// 2588; with a dock, x is 60 + (964 - 681) / 2 = 201.
TEST(DesktopGeometry, CentresMaximisesAndCascadesOnThePrimaryMonitorsWorkArea) {
    // In the last two cases the window is larger than its work area, so centring and cascading
    // both pin it to the work area's origin instead of going negative.
    const PlacementCase cases[] = {
        { "one monitor",
          DesktopGeometry({ 1024, 768 }),
          { 681, 364 },
          { 171, 202, 681, 364 },
          { 0, 0, 1024, 768 },
          { 26, 26, 681, 364 } },
        { "primary on the right",
          side_by_side(true),
          { 584, 264 },
          { 2588, 468, 584, 264 },
          { 1920, 0, 1920, 1200 },
          { 1946, 26, 584, 264 } },
        { "primary on the left",
          side_by_side(false),
          { 584, 264 },
          { 668, 468, 584, 264 },
          { 0, 0, 1920, 1200 },
          { 26, 26, 584, 264 } },
        { "a task bar at the bottom",
          with_panels({ 0, 0, 1024, 728 }),
          { 681, 364 },
          { 171, 182, 681, 364 },
          { 0, 0, 1024, 728 },
          { 26, 26, 681, 364 } },
        { "a dock on the left",
          with_panels({ 60, 0, 964, 768 }),
          { 681, 364 },
          { 201, 202, 681, 364 },
          { 60, 0, 964, 768 },
          { 86, 26, 681, 364 } },
        { "a window larger than its monitor",
          DesktopGeometry({ 1024, 768 }),
          { 1280, 900 },
          { 0, 0, 1280, 900 },
          { 0, 0, 1024, 768 },
          { 0, 0, 1280, 900 } },
        { "larger than a primary on the right",
          side_by_side(true),
          { 2000, 1300 },
          { 1920, 0, 2000, 1300 },
          { 1920, 0, 1920, 1200 },
          { 1920, 0, 2000, 1300 } },
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.desktop);
        EXPECT_EQ(c.geometry.centred(c.window), c.centred);
        EXPECT_EQ(c.geometry.maximised(), c.maximised);
        EXPECT_EQ(c.geometry.cascade(c.window, 0), c.first_cascade);
    }
}

// Each cascade step adds 26 to x and y, so index 7 is 8 x 26 = 208. On 1024 x 768 index 8 starts
// over at 26. On 800 x 600 index 4 would end at 130 + 681 = 811, past 800, so it starts over too.
TEST(DesktopGeometry, CascadeStepsDownAndStartsOverBeforeLeavingTheWorkArea) {
    const DesktopGeometry display({ 1024, 768 });
    EXPECT_EQ(display.cascade({ 681, 364 }, 7).origin(), (gv::Point { 208, 208 }));
    EXPECT_EQ(display.cascade({ 681, 364 }, 8).origin(), (gv::Point { 26, 26 }));
    EXPECT_EQ(DesktopGeometry({ 800, 600 }).cascade({ 681, 364 }, 4).origin(), (gv::Point { 26, 26 }))
        << "only four places fit across";
    // A window wider than the display keeps x at the edge while y still steps to 26.
    EXPECT_EQ(DesktopGeometry({ 640, 480 }).cascade({ 681, 364 }, 2).origin(), (gv::Point { 0, 26 }))
        << "too wide: at the edge";
}

TEST(DesktopGeometry, TakesWhatTheWindowSystemReportsAtItsWord) {
    // No monitor marked primary: the first is.
    const DesktopGeometry none({ 3840, 1200 },
                               { { .bounds = { 1920, 0, 1920, 1200 } }, { .bounds = { 0, 0, 1920, 1200 } } });
    // With no primary flag set, the first monitor listed wins, even though it lies to the right of
    // the other.
    EXPECT_EQ(none.primary().bounds, (Rect { 1920, 0, 1920, 1200 }));
    // No monitors at all: the display is one.
    EXPECT_EQ(DesktopGeometry({ 1280, 720 }, {}).maximised(), (Rect { 0, 0, 1280, 720 }));
    // A work area reaching past its monitor is cut to it; one outside it stands for all of it.
    EXPECT_EQ(with_panels({ 0, 30, 3840, 1200 }).maximised(), (Rect { 0, 30, 1024, 738 }));
    // This work area lies wholly off its 1024 x 768 monitor, so the whole monitor is used; the
    // previous case's area only overhangs, so it is cut to {0, 30, 1024, 738}.
    EXPECT_EQ(with_panels({ 2000, 0, 100, 100 }).maximised(), (Rect { 0, 0, 1024, 768 }));
    // In units of two display pixels, as a desktop scaled by 2 is seen.
    EXPECT_EQ(side_by_side(true).divided(2).maximised(), (Rect { 960, 0, 960, 600 }));
}

// Rectangles from outside: a server's monitors, a property's cardinals.
TEST(DesktopGeometry, RectArithmeticOnValuesFromOutsideStaysInRange) {
    // INT_MAX + INT_MAX would overflow an int, so right() and bottom() are expected to stay at
    // INT_MAX. The rect then starts past the display, so the intersection is empty and the origin
    // is outside it.
    const Rect huge { INT_MAX, INT_MAX, INT_MAX, INT_MAX };
    EXPECT_EQ(huge.right(), INT_MAX);
    EXPECT_EQ(huge.bottom(), INT_MAX);
    EXPECT_TRUE(huge.intersected({ 0, 0, 1024, 768 }).empty());
    EXPECT_FALSE(huge.contains({ 0, 0 }));
    // Reaching from far left to far right: the width held to an int's range.
    const Rect wide { -10, 0, INT_MAX, 10 };
    EXPECT_EQ(wide.intersected(wide), (Rect { -10, 0, INT_MAX, 10 }));
    EXPECT_EQ(wide.united({ INT_MAX - 5, 0, 5, 10 }), (Rect { -10, 0, INT_MAX, 10 }));
    // Adding INT_MIN to INT_MIN is expected to stay at INT_MIN rather than wrap around.
    EXPECT_EQ((Rect { INT_MIN, INT_MIN, 10, 10 }).translated(-5, INT_MIN).origin(),
              (gv::Point { INT_MIN, INT_MIN }));
    // The area is computed in 64 bits, where INT_MAX squared fits.
    EXPECT_EQ(huge.area(), std::int64_t(INT_MAX) * INT_MAX);
}

// Each reported monitor is cut to the display and dropped if nothing of it is left, and the
// primary flag then moves to the first one remaining. A work area wholly off its monitor becomes
// the whole monitor.
TEST(DesktopGeometry, MonitorsAreCutToTheDisplayAndAnEmptyOneIsDropped) {
    using M = Monitor;
    const Rect screen { 0, 0, 1024, 768 };
    struct Case {
        const char* what;
        std::vector<M> reported;
        std::vector<M> expected;
    } cases[] = {
        { "off the display, none primary: the one on it is primary",
          { M { .bounds = { 5000, 5000, 400, 300 } }, M { .bounds = screen } },
          { M { screen, screen, true } } },
        { "the primary off the display: dropped, the next is primary",
          { M { .bounds = { -900, -900, 400, 300 }, .primary = true }, M { .bounds = { 0, 0, 512, 768 } },
            M { .bounds = { 512, 0, 512, 768 } } },
          { M { { 0, 0, 512, 768 }, { 0, 0, 512, 768 }, true },
            M { { 512, 0, 512, 768 }, { 512, 0, 512, 768 } } } },
        { "larger than the display: cut to it",
          { M { .bounds = { 0, 0, 32767, 32767 } } },
          { M { screen, screen, true } } },
        { "partly outside: the part on the display",
          { M { .bounds = { 824, 568, 400, 300 }, .primary = true } },
          { M { { 824, 568, 200, 200 }, { 824, 568, 200, 200 }, true } } },
        { "nothing on the display: the display is one",
          { M { .bounds = { 1024, 0, 400, 300 } }, M { .bounds = { 0, -300, 1024, 300 } } },
          { M { screen, screen, true } } },
        { "a work area of 2147483647 four times: the whole monitor",
          { M { .bounds = screen, .work_area = { INT_MAX, INT_MAX, INT_MAX, INT_MAX } } },
          { M { screen, screen, true } } },
        { "a work area reaching past the display: cut to the monitor",
          { M { .bounds = screen, .work_area = { -5, 20, INT_MAX, INT_MAX } } },
          { M { screen, { 0, 20, 1024, 748 }, true } } },
    };
    for (const Case& c : cases) {
        const DesktopGeometry got({ 1024, 768 }, c.reported);
        EXPECT_EQ(std::vector<M>(got.monitors().begin(), got.monitors().end()), c.expected) << c.what;
        // However the report is cut, the primary's bounds must lie wholly on the display.
        EXPECT_TRUE(got.primary().bounds.intersected(screen) == got.primary().bounds) << c.what;
    }
}

// A monitor removed under open windows (xrandr --delmonitor): the windows on
// the one left stay, the others are placed as they would open now.
TEST(DesktopGeometry, AWindowNoMonitorShowsAnyMoreIsPlacedAgain) {
    // Only the left monitor is reported, so the right half of the 3840-wide display has no monitor
    // under it.
    const DesktopGeometry left_only({ 3840, 1200 }, { { .bounds = { 0, 0, 1920, 1200 } } });
    // This is what centring gives now: (1920 - 401) / 2 = 759 and (1200 - 364) / 2 = 418.
    const Rect opened_now { 759, 418, 401, 364 };
    struct Case {
        const char* what;
        Rect frame;
        Rect expected;
    } cases[] = {
        { "on the monitor left", { 100, 100, 401, 364 }, { 100, 100, 401, 364 } },
        { "wholly on the removed one", { 2679, 418, 401, 364 }, opened_now },
        { "pushed to the edge, 40 of 401 columns showing", { 1880, 418, 401, 364 }, opened_now },
        { "half of it still showing", { 1720, 418, 400, 364 }, { 1720, 418, 400, 364 } },
        { "off every edge of the display", { -5000, -5000, 401, 364 }, opened_now },
        { "larger than the monitor, at its corner", { 0, 0, 2400, 1300 }, { 0, 0, 2400, 1300 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(left_only.placed_after_change(c.frame, opened_now), c.expected) << c.what;
}

// The guide's own screens on a desktop of two monitors, the primary on the right.
TEST(GuideOnTwoMonitors, EveryScreenOpensOnThePrimaryMonitor) {
    // The primary is on the right, so every placement below is offset by 1920.
    Guide g(side_by_side(true));
    g.start();
    // The 584 x 264 splash is centred on the primary at 2588, 468, as in the placement table.
    EXPECT_EQ(g.window(ScreenId::splashBDD)->frame, (Rect { 2588, 468, 584, 264 }));
    g.advance(5500);
    // Maximised, the main menu covers the primary monitor only, not the whole 3840-wide display.
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 1920, 0, 1920, 1200 })) << "the primary alone";
    g.click_control(ScreenId::Main001, "ClickMoves");
    g.advance(1000);
    ASSERT_TRUE(g.shown(ScreenId::Moves001));
    const Rect grid = g.window(ScreenId::Moves001)->frame;
    EXPECT_EQ(grid.x, 1920 + (1920 - grid.width) / 2);
    g.click_control(ScreenId::Main001, "ClickContacting");
    // The contact page takes the cascade's first place on the primary, 1920 + 26.
    EXPECT_EQ(g.window(ScreenId::Contact001)->frame.origin(), (gv::Point { 1946, 26 }));
    EXPECT_TRUE(g.errors.empty());
}

TEST(GuideOnTwoMonitors, TheMainMenuFollowsADisplayChangeAndLaterScreensOpenOnTheNewGeometry) {
    Guide g(gv::Size { 2560, 1440 });
    g.start_at_main_menu();
    ASSERT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 0, 0, 2560, 1440 }));
    // Shrinking the display resizes the already-open main menu and its surface. The grid opened
    // afterwards is centred on the new 1366 x 768.
    g.desktop.set_geometry(DesktopGeometry({ 1366, 768 }));
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 0, 0, 1366, 768 }));
    EXPECT_EQ(g.app.loaded(index_of(ScreenId::Main001))->surface().size(), (Size { 1366, 768 }))
        << "the screen's picture follows its window";
    g.click_control(ScreenId::Main001, "ClickMoves");
    g.advance(1000);
    const Rect grid = g.window(ScreenId::Moves001)->frame;
    EXPECT_EQ(grid.origin(), (gv::Point { (1366 - grid.width) / 2, (768 - grid.height) / 2 }));
    g.desktop.set_geometry(DesktopGeometry({ 1920, 1080 }));
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 0, 0, 1920, 1080 })) << "and grows again";
    EXPECT_TRUE(g.errors.empty());
}

// The right-hand monitor, primary, removed under the grid, a page and the
// contact page: each opens again on the monitor left, as it would now.
TEST(GuideOnTwoMonitors, WindowsOnARemovedMonitorArePlacedAgainOnTheOneLeft) {
    Guide g(side_by_side(true));
    g.start_at_main_menu();
    g.click_control(ScreenId::Main001, "ClickMoves");
    g.advance(1000);
    ASSERT_TRUE(g.shown(ScreenId::Moves001));
    // Right then Enter act on the grid; the loop below takes any shown screen other than the main
    // menu and the grid as the page that opened.
    g.desktop.press_key(gv::Key::Right);
    g.desktop.press_key(gv::Key::Enter);
    std::optional<ScreenId> page;
    for (ScreenId id : g.loaded_screens())
        if (g.shown(id) && id != ScreenId::Main001 && id != ScreenId::Moves001) page = id;
    ASSERT_TRUE(page) << "a fighter's page opened from the grid";
    g.click_control(ScreenId::Main001, "ClickContacting");
    ASSERT_TRUE(g.shown(ScreenId::Contact001));
    const Rect page_before = g.window(*page)->frame;
    // The page must start on the right monitor, or removing that monitor would prove nothing.
    ASSERT_GE(page_before.x, 1920);

    // Only the left monitor is reported now, with no primary flag, so it becomes the primary.
    // Windows left on the removed monitor are placed again.
    g.desktop.set_geometry(DesktopGeometry({ 3840, 1200 }, { { .bounds = { 0, 0, 1920, 1200 } } }));
    const DesktopGeometry& now = g.desktop.geometry();
    // The main menu is maximised again on the one monitor left.
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 0, 0, 1920, 1200 }));
    const Rect grid = g.window(ScreenId::Moves001)->frame;
    EXPECT_EQ(grid, now.centred(grid.size())) << "the grid, centred on the monitor left";
    EXPECT_EQ(g.window(*page)->frame, now.centred(page_before.size())) << "the page, centred";
    // 52 is two steps of 26, the cascade place after the first.
    EXPECT_EQ(g.window(ScreenId::Contact001)->frame.origin(), (gv::Point { 52, 52 }))
        << "the contact page, at the cascade's next place";
    // What was placed again takes clicks where it now shows.
    g.click_control(ScreenId::Contact001, "ClickExit");
    EXPECT_FALSE(g.shown(ScreenId::Contact001));
    EXPECT_TRUE(g.errors.empty());
}

} // namespace
} // namespace grimveil::testing
