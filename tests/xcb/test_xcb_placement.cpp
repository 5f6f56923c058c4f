// Where a new window goes, in display pixels: maximised, centred, cascaded.
#include "framework/xcb/XcbPlacement.h"

#include <gtest/gtest.h>

namespace {

// The work area is 0,30 at 1920x1050, so centring 800x600 gives x = (1920-800)/2 = 560 and y =
// 30+(1050-600)/2 = 255.
TEST(XcbPlacement, RequestsGoWhereTheirStateAndPositionSay) {
    // A panel 30 pixels high along the top.
    const gv::DesktopGeometry desktop({ 1920, 1080 },
                                      { gv::Monitor { { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1050 }, true } });
    using gv::StartPosition, gv::WindowState;
    struct Case {
        const char* what;
        gv::Size client;
        StartPosition position;
        WindowState state;
        // The scale multiplies the client size, as in 800x600 becoming 1600x1200, and nth is the
        // window's place in the cascade.
        int scale, nth;
        gv::Rect expected;
    } cases[] = {
        { "maximised: the work area, whatever was asked",
          { 800, 600 },
          StartPosition::WindowsDefault,
          WindowState::Maximized,
          2,
          3,
          { 0, 30, 1920, 1050 } },
        { "centred in the work area",
          { 800, 600 },
          StartPosition::CenterScreen,
          WindowState::Normal,
          1,
          0,
          { 560, 255, 800, 600 } },
        { "centred on the owner's screen alike",
          { 800, 600 },
          StartPosition::CenterOwner,
          WindowState::Normal,
          1,
          0,
          { 560, 255, 800, 600 } },
        { "enlarged past the work area: its corner kept on it",
          { 800, 600 },
          StartPosition::CenterScreen,
          WindowState::Normal,
          2,
          0,
          { 160, 30, 1600, 1200 } },
        { "the cascade's first place",
          { 400, 300 },
          StartPosition::WindowsDefault,
          WindowState::Normal,
          1,
          0,
          { 26, 56, 400, 300 } },
        { "the cascade's fourth place",
          { 400, 300 },
          StartPosition::WindowsDefault,
          WindowState::Normal,
          1,
          3,
          { 104, 134, 400, 300 } },
    };
    // Maximised ignores the size, the scale and nth. At scale 2, centring would put y at 30-75 =
    // -45, so it is held at the work area's top of 30 while x stays at 160. Cascade places step by
    // 26 from the work area's corner, so nth 3 gives 26*4 = 104 and 30+104 = 134.
    for (const Case& c : cases) {
        gv::WindowRequest request;
        request.client_size = c.client;
        request.start_position = c.position;
        request.initial_state = c.state;
        EXPECT_EQ(gv::place_window(desktop, c.scale, request, c.nth), c.expected) << c.what;
        // window_pixels must match the placed rectangle's size in every case, including the
        // maximised one.
        EXPECT_EQ(gv::window_pixels(desktop, c.scale, request), c.expected.size()) << c.what;
    }
}

} // namespace
