// The desktop from the server's answers: RandR's monitors, _NET_WORKAREA's
// cardinals and _NET_CURRENT_DESKTOP.
#include "framework/xcb/XcbMonitors.h"

#include <gtest/gtest.h>

namespace {

TEST(XcbMonitors, AnswersMakeTheDesktop) {
    using M = gv::Monitor;
    const std::vector<std::uint32_t> two_desktops { 0, 30, 1920, 1050, 0, 0, 1920, 1000 };
    const gv::RandrMonitor left { 0, 0, 1920, 1080, false }, right { 1920, 0, 1280, 1024, true };
    struct Case {
        const char* what;
        std::vector<gv::RandrMonitor> monitors;
        std::vector<std::uint32_t> work_areas;
        std::vector<std::uint32_t> desktop;
        std::vector<M> expected;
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
            M { { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1050 }, false } } },
    };
    for (const Case& c : cases) {
        const gv::DesktopGeometry got =
            gv::desktop_from_answers({ 1920, 1080 }, c.monitors, c.work_areas, c.desktop);
        EXPECT_EQ(got.display(), (gv::Size { 1920, 1080 })) << c.what;
        EXPECT_EQ(std::vector<M>(got.monitors().begin(), got.monitors().end()), c.expected) << c.what;
    }
}

} // namespace
