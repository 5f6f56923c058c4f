// Where windows go on a desktop of one or more monitors with panels: the
// model both window layers place by, then the guide's screens on it.
#include "Harness.h"

#include "framework/DesktopGeometry.h"

#include <gtest/gtest.h>

namespace grimveil::testing {
namespace {

using gv::DesktopGeometry;
using gv::Monitor;
using gv::Rect;
using gv::Size;

// Two 1920 x 1200 monitors side by side, the primary on the left or right.
DesktopGeometry side_by_side(bool primary_right) {
    return DesktopGeometry({ 3840, 1200 },
                           { { .bounds = { 0, 0, 1920, 1200 }, .primary = !primary_right },
                             { .bounds = { 1920, 0, 1920, 1200 }, .primary = primary_right } });
}
// One 1024 x 768 monitor whose work area panels cut to `area`.
DesktopGeometry with_panels(Rect area) {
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

TEST(DesktopGeometry, CentresMaximisesAndCascadesOnThePrimaryMonitorsWorkArea) {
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

TEST(DesktopGeometry, CascadeStepsDownAndStartsOverBeforeLeavingTheWorkArea) {
    const DesktopGeometry display({ 1024, 768 });
    EXPECT_EQ(display.cascade({ 681, 364 }, 7).origin(), (gv::Point { 208, 208 }));
    EXPECT_EQ(display.cascade({ 681, 364 }, 8).origin(), (gv::Point { 26, 26 }));
    EXPECT_EQ(DesktopGeometry({ 800, 600 }).cascade({ 681, 364 }, 4).origin(), (gv::Point { 26, 26 }))
        << "only four places fit across";
    EXPECT_EQ(DesktopGeometry({ 640, 480 }).cascade({ 681, 364 }, 2).origin(), (gv::Point { 0, 26 }))
        << "too wide: at the edge";
}

TEST(DesktopGeometry, TakesWhatTheWindowSystemReportsAtItsWord) {
    // No monitor marked primary: the first is.
    const DesktopGeometry none({ 3840, 1200 },
                               { { .bounds = { 1920, 0, 1920, 1200 } }, { .bounds = { 0, 0, 1920, 1200 } } });
    EXPECT_EQ(none.primary().bounds, (Rect { 1920, 0, 1920, 1200 }));
    // No monitors at all: the display is one.
    EXPECT_EQ(DesktopGeometry({ 1280, 720 }, {}).maximised(), (Rect { 0, 0, 1280, 720 }));
    // A work area reaching past its monitor is cut to it; one outside it stands for all of it.
    EXPECT_EQ(with_panels({ 0, 30, 3840, 1200 }).maximised(), (Rect { 0, 30, 1024, 738 }));
    EXPECT_EQ(with_panels({ 2000, 0, 100, 100 }).maximised(), (Rect { 0, 0, 1024, 768 }));
    // In units of two display pixels, as a desktop scaled by 2 is seen.
    EXPECT_EQ(side_by_side(true).divided(2).maximised(), (Rect { 960, 0, 960, 600 }));
}

// The guide's own screens on a desktop of two monitors, the primary on the right.
TEST(GuideOnTwoMonitors, EveryScreenOpensOnThePrimaryMonitor) {
    Guide g(side_by_side(true));
    g.start();
    EXPECT_EQ(g.window(ScreenId::splashBDD)->frame, (Rect { 2588, 468, 584, 264 }));
    g.advance(5500);
    EXPECT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 1920, 0, 1920, 1200 })) << "the primary alone";
    g.click_control(ScreenId::Main001, "ClickMoves");
    g.advance(1000);
    ASSERT_TRUE(g.shown(ScreenId::Moves001));
    const Rect grid = g.window(ScreenId::Moves001)->frame;
    EXPECT_EQ(grid.x, 1920 + (1920 - grid.width) / 2);
    g.click_control(ScreenId::Main001, "ClickContacting");
    EXPECT_EQ(g.window(ScreenId::Contact001)->frame.origin(), (gv::Point { 1946, 26 }));
    EXPECT_TRUE(g.errors.empty());
}

TEST(GuideOnTwoMonitors, TheMainMenuFollowsADisplayChangeAndLaterScreensOpenOnTheNewGeometry) {
    Guide g(gv::Size { 2560, 1440 });
    g.start_at_main_menu();
    ASSERT_EQ(g.window(ScreenId::Main001)->frame, (Rect { 0, 0, 2560, 1440 }));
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

} // namespace
} // namespace grimveil::testing
