// The desktop from the server's answers: RandR's monitors, _NET_WORKAREA's
// cardinals and _NET_CURRENT_DESKTOP, and the struts of docks where no work
// area is published.
#include "framework/xcb/XcbMonitors.h"

#include <gtest/gtest.h>

namespace {

// Each case passes desktop_from_answers the root size, the RandR monitors, the _NET_WORKAREA
// cardinals and the current desktop, then compares every monitor's bounds, work area and primary
// flag.
TEST(XcbMonitors, AnswersMakeTheDesktop) {
    using M = gv::Monitor;
    // Four cardinals per desktop, as x, y, width and height: desktop 0 is 0,30 at 1920x1050 and
    // desktop 1 is 0,0 at 1920x1000.
    const std::vector<std::uint32_t> two_desktops { 0, 30, 1920, 1050, 0, 0, 1920, 1000 };
    // The fifth field marks the primary monitor, so the two-monitor case expects right first even
    // though it is listed second.
    const gv::RandrMonitor left { 0, 0, 1920, 1080, false }, right { 1920, 0, 1280, 1024, true };
    struct Case {
        const char* what;
        std::vector<gv::RandrMonitor> monitors;
        std::vector<std::uint32_t> work_areas;
        std::vector<std::uint32_t> desktop;
        std::vector<M> expected;
        // Only the last case overrides this root. With no RandR monitors, the single expected
        // monitor has the root's bounds.
        gv::Size root { 1920, 1080 };
    } cases[] = {
        { "nothing known: the root", {}, {}, {}, { M { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, true } } },
        { "the current desktop's work area",
          {},
          two_desktops,
          { 1 },
          { M { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1000 }, true } } },
        { "no current desktop: the first's",
          {},
          two_desktops,
          {},
          { M { { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1050 }, true } } },
        { "a desktop the list has no entry for",
          {},
          two_desktops,
          { 2 },
          { M { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, true } } },
        { "a desktop far past the list",
          {},
          two_desktops,
          { 0xFFFFFFFF },
          { M { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, true } } },
        { "a list cut short",
          {},
          { 0, 30, 1920, 1050, 0, 0 },
          { 1 },
          { M { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, true } } },
        { "two monitors: the primary first, the work area cut to each",
          { left, right },
          { 0, 30, 3200, 1050 },
          { 0 },
          { M { { 1920, 0, 1280, 1024 }, { 1920, 30, 1280, 994 }, true },
            M { { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1050 }, false } },
          { 3200, 1080 } },
    };
    // In the two-monitor case, the work area 0,30 at 3200x1050 is cut to the right monitor's
    // bottom edge at 1024, giving 1024-30 = 994 high, and to the left monitor's edge at 1080,
    // leaving 1050. Six cardinals lack desktop 1's last two, and desktops 2 and 0xFFFFFFFF have no
    // four cardinals at all, so each of these gives the whole root rather than part of a
    // rectangle.
    for (const Case& c : cases) {
        const gv::DesktopGeometry got = gv::desktop_from_answers(c.root, c.monitors, c.work_areas, c.desktop);
        EXPECT_EQ(got.display(), c.root) << c.what;
        // The monitors are copied into a vector, so their order, primary first, is part of what is
        // compared.
        EXPECT_EQ(std::vector<M>(got.monitors().begin(), got.monitors().end()), c.expected) << c.what;
    }
}

// Each of these answers gives way to the whole 1024x768 root: a work area at 2147483647, cardinals
// past an int's range, and a 32767x32767 monitor. A monitor at 5000,5000 lies off the root and is
// dropped, and the remaining one is expected to be primary even though neither was flagged.
TEST(XcbMonitors, AnswersFromOutsideAreHeldToTheRoot) {
    using M = gv::Monitor;
    const std::uint32_t most = 2147483647;
    struct Case {
        const char* what;
        std::vector<gv::RandrMonitor> monitors;
        std::vector<std::uint32_t> work_areas;
        std::vector<M> expected;
    } cases[] = {
        { "a work area of 2147483647 four times",
          {},
          { most, most, most, most },
          { M { { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, true } } },
        { "cardinals past an int's range",
          {},
          { 0xFFFFFFFF, 0, 0xFFFFFFFF, 0xFFFFFFFF },
          { M { { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, true } } },
        { "a monitor off the root beside one on it",
          { { 5000, 5000, 400, 300, false }, { 0, 0, 1024, 768, false } },
          {},
          { M { { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, true } } },
        { "a monitor of 32767 x 32767",
          { { 0, 0, 32767, 32767, true } },
          {},
          { M { { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, true } } },
    };
    for (const Case& c : cases) {
        // No current desktop is passed, so the first desktop's four cardinals are the ones used.
        const gv::DesktopGeometry got = gv::desktop_from_answers({ 1024, 768 }, c.monitors, c.work_areas, {});
        EXPECT_EQ(std::vector<M>(got.monitors().begin(), got.monitors().end()), c.expected) << c.what;
    }
}

// Struts use the twelve-cardinal partial order: the left, right, top and bottom widths, then a
// start and an end for each edge's span.
TEST(XcbMonitors, AStrutIsThePartialOneElseThePlainOneAcrossWholeEdges) {
    const gv::Size root { 1024, 768 };
    const std::vector<std::uint32_t> partial { 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 1023 };
    const std::vector<std::uint32_t> plain { 30, 0, 0, 0 };
    EXPECT_EQ(gv::strut_from_properties(root, partial, plain)->values,
              (std::array<std::uint32_t, 12> { 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 1023 }))
        << "the partial strut preferred";
    // Built from the four-cardinal plain strut, each edge spans the whole root: 0 to 767 for the
    // sides and 0 to 1023 for the top and bottom.
    EXPECT_EQ(gv::strut_from_properties(root, {}, plain)->values,
              (std::array<std::uint32_t, 12> { 30, 0, 0, 0, 0, 767, 0, 767, 0, 1023, 0, 1023 }))
        << "the plain strut spans whole edges";
    // With only 11 cardinals the partial property is skipped, so the plain strut's left width of
    // 30 shows instead.
    EXPECT_EQ(
        gv::strut_from_properties(root, std::vector<std::uint32_t>(partial.begin(), partial.end() - 1), plain)
            ->values[0],
        30u)
        << "a partial strut cut short is no partial strut";
    EXPECT_FALSE(gv::strut_from_properties(root, {}, {})) << "no strut at all";
    // Four zero widths reserve nothing, so no strut comes back at all.
    EXPECT_FALSE(gv::strut_from_properties(root, {}, std::vector<std::uint32_t>(4, 0)))
        << "one keeping nothing";
}

// No window manager publishing a work area (i3, awesome, dwm and the like):
// the docks' struts make each monitor's.
TEST(XcbMonitors, WithoutAPublishedWorkAreaTheStrutsOfDocksMakeIt) {
    using M = gv::Monitor;
    using S = gv::Strut;
    // Two monitors on a 3840 x 1200 root, the left one 1920 x 1200, the right
    // one 1280 x 1024 at the top.
    const gv::RandrMonitor left { 0, 0, 1920, 1200, true }, right { 1920, 0, 1280, 1024, false };
    // A bottom strut of 14 over x 0 to 1919 covers only the left monitor, which becomes 1200-14 =
    // 1186 high.
    const S bottom_bar_left { { 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 1919 } };
    // A top strut of 43 over x 1920 to 3199 moves the right monitor's work area down to y 43,
    // leaving 1024-43 = 981.
    const S top_bar_right { { 0, 0, 43, 0, 0, 0, 0, 0, 1920, 3199, 0, 0 } };
    // At the bottom of the shorter right monitor: EWMH counts from the root's bottom edge.
    const S bottom_bar_right { { 0, 0, 0, 216, 0, 0, 0, 0, 0, 0, 1920, 3199 } };
    // A left strut of 60 over y 0 to 1199 gives the left monitor's work area x 60 and width
    // 1920-60 = 1860.
    const S left_dock { { 60, 0, 0, 0, 0, 1199, 0, 0, 0, 0, 0, 0 } };
    // Every width and span is 0xFFFFFFFF, and the expected monitors stay whole.
    const S swallowing { { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0,
                           0xFFFFFFFF, 0, 0xFFFFFFFF } };
    // The bottom span runs from 1919 down to 0 and is expected to change nothing.
    const S backwards { { 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 1919, 0 } };
    struct Case {
        const char* what;
        std::vector<S> struts;
        std::vector<std::uint32_t> work_areas;
        // The other monitor's primary flag is left at its default, which must compare equal to
        // what desktop_from_answers gives a non-primary monitor.
        M primary, other;
    } cases[] = {
        { "no docks: the monitors whole",
          {},
          {},
          M { { 0, 0, 1920, 1200 }, { 0, 0, 1920, 1200 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 } } },
        { "a bar along the left monitor's bottom",
          { bottom_bar_left },
          {},
          M { { 0, 0, 1920, 1200 }, { 0, 0, 1920, 1186 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 } } },
        { "a bar at the right monitor's top and a dock at the left's left",
          { top_bar_right, left_dock },
          {},
          M { { 0, 0, 1920, 1200 }, { 60, 0, 1860, 1200 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 43, 1280, 981 } } },
        { "a bar at the bottom of the shorter monitor",
          { bottom_bar_right },
          {},
          M { { 0, 0, 1920, 1200 }, { 0, 0, 1920, 1200 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 984 } } },
        { "a published work area wins over struts",
          { bottom_bar_left },
          { 0, 30, 3840, 1170 },
          M { { 0, 0, 1920, 1200 }, { 0, 30, 1920, 1170 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 30, 1280, 994 } } },
        { "a strut swallowing everything: the monitors whole",
          { swallowing },
          {},
          M { { 0, 0, 1920, 1200 }, { 0, 0, 1920, 1200 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 } } },
        { "a stretch that ends before it starts",
          { backwards },
          {},
          M { { 0, 0, 1920, 1200 }, { 0, 0, 1920, 1200 }, true },
          M { { 1920, 0, 1280, 1024 }, { 1920, 0, 1280, 1024 } } },
    };
    const std::vector<gv::RandrMonitor> monitors { left, right };
    // A bottom strut of 216 reaches up to y 1200-216 = 984, which is inside the right monitor
    // only, so that monitor becomes 984 high. A published work area, 0,30 at 3840x1170, overrides
    // the struts and, cut to the right monitor, gives 1920,30 at 1280x994.
    for (const Case& c : cases) {
        // The struts go in as a fifth argument, and the current desktop stays empty throughout.
        const gv::DesktopGeometry got =
            gv::desktop_from_answers({ 3840, 1200 }, monitors, c.work_areas, {}, c.struts);
        EXPECT_EQ(std::vector<M>(got.monitors().begin(), got.monitors().end()),
                  (std::vector<M> { c.primary, c.other }))
            << c.what;
    }
    // The plain strut, across the whole root, with no monitors known.
    const auto plain =
        gv::strut_from_properties({ 1024, 768 }, {}, std::vector<std::uint32_t> { 0, 0, 0, 14 });
    // This stops the test before *plain is read if no strut came back.
    ASSERT_TRUE(plain);
    const std::vector<S> one { *plain };
    // With no RandR monitors the root is the only monitor, and its maximised area loses 14 bottom
    // pixels: 768-14 = 754.
    EXPECT_EQ(gv::desktop_from_answers({ 1024, 768 }, {}, {}, {}, one).maximised(),
              (gv::Rect { 0, 0, 1024, 754 }));
}

} // namespace
