// The Win32 layer's pure decisions, which need no windows.h: the keys it
// reads, the titles it gives the wide API, and where its windows go.
#include "framework/win32/Win32Keyboard.h"
#include "framework/win32/Win32Placement.h"
#include "framework/win32/Win32Text.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a virtual-key code with the key expected from it, or none. The unread codes sit
// beside read ones: 0x0A sits next to VK_RETURN's 0x0D, and 0x10D has 0x0D as its low byte, so a
// lookup that kept only the low byte would answer Enter and fail.
TEST(Win32Keyboard, ReadsTheProgramsKeysAndNoOther) {
    struct Case {
        unsigned vk;
        std::optional<gv::Key> key;
        const char* name;
    } cases[] = {
        { 0x1B, gv::Key::Escape, "VK_ESCAPE" }, { 0x0D, gv::Key::Enter, "VK_RETURN" },
        { 0x20, gv::Key::Space, "VK_SPACE" },   { 0x25, gv::Key::Left, "VK_LEFT" },
        { 0x26, gv::Key::Up, "VK_UP" },         { 0x27, gv::Key::Right, "VK_RIGHT" },
        { 0x28, gv::Key::Down, "VK_DOWN" },     { 0x0A, std::nullopt, "line feed, not VK_RETURN" },
        { 0x6C, std::nullopt, "VK_SEPARATOR" }, { 0x24, std::nullopt, "VK_HOME" },
        { 0x73, std::nullopt, "VK_F4" },        { 0x10D, std::nullopt, "VK_RETURN with a high bit" },
    };
    for (const Case& c : cases) EXPECT_EQ(gv::key_for_virtual_key(c.vk), c.key) << c.name;
}

TEST(Win32Text, TitlesBecomeUtf16OneUnitPerByte) {
    // The typographic block of 0x80..0x9F is not Latin-1; unassigned bytes
    // and a NUL, which would cut the title, become U+FFFD.
    EXPECT_EQ(gv::cp1252_to_utf16("Grimveil"), u"Grimveil");
    // Bytes in 0x80..0x9F map to their code page 1252 characters: 0x80 to the euro sign U+20AC,
    // 0x93 and 0x94 to curly quotes, and 0x85 to the ellipsis U+2026.
    EXPECT_EQ(gv::cp1252_to_utf16("\x80 \x93q\x94 \x85"), u"\u20AC \u201Cq\u201D \u2026");
    // From 0xA0 up, code page 1252 agrees with Latin-1, so each byte becomes the code point of its
    // own value, 0xE9 to U+00E9.
    EXPECT_EQ(gv::cp1252_to_utf16("\xE9\xFF\xA0"), u"\u00E9\u00FF\u00A0");
    // The literal is split after \x81 so that the b after it is not read as a further hex digit of
    // that escape. The code page leaves 0x81 and 0x9D unassigned.
    EXPECT_EQ(gv::cp1252_to_utf16("a\x81"
                                  "b\x9D"),
              u"a\uFFFDb\uFFFD");
    // Built with an explicit length of 3 so that the NUL and the b after it reach the function. A
    // view made from the bare literal would stop at the NUL.
    EXPECT_EQ(gv::cp1252_to_utf16(std::string_view("a\0b", 3)), u"a\uFFFDb");
}

gv::WindowRequest asking(gv::Size size, gv::StartPosition start, gv::WindowState state) {
    gv::WindowRequest r;
    r.client_size = size;
    r.start_position = start;
    r.initial_state = state;
    return r;
}

// The virtual screen runs from x -1920 to 1024, 2944 wide, and the primary's work area ends at y
// 728. A 584x264 window is centred at x (1024-584)/2 = 220 and y (728-264)/2 = 232. Scale 2 turns
// 400x300 into 800x600, placed at 112, 64. A maximised window at scale 3 gets the most whole
// program pixels that fit, 341x242, so its frame is 1023x726.
TEST(Win32Placement, CentresCascadesAndMaximisesOverTheWorkArea) {
    using gv::StartPosition, gv::WindowState;
    // A task bar of 40 px at the bottom of the primary, a second monitor to its left.
    const gv::DesktopGeometry desktop = gv::DesktopGeometry::within(
        { -1920, 0, 2944, 1080 },
        {
            { .bounds = { -1920, 0, 1920, 1080 } },
            { .bounds = { 0, 0, 1024, 768 }, .work_area = { 0, 0, 1024, 728 }, .primary = true },
        });
    struct Case {
        const char* what;
        gv::WindowRequest request;
        int scale;
        gv::Rect frame;
        bool system_chooses;
    } cases[] = {
        { "centred on the primary's work area",
          asking({ 584, 264 }, StartPosition::CenterScreen, WindowState::Normal),
          1,
          { 220, 232, 584, 264 },
          false },
        { "centred, twice its size",
          asking({ 400, 300 }, StartPosition::CenterScreen, WindowState::Normal),
          2,
          { 112, 64, 800, 600 },
          false },
        { "larger than the work area: its top-left corner kept on it",
          asking({ 1200, 800 }, StartPosition::CenterScreen, WindowState::Normal),
          1,
          { 0, 0, 1200, 800 },
          false },
        { "the system's cascade",
          asking({ 300, 200 }, StartPosition::WindowsDefault, WindowState::Normal),
          2,
          { 0, 0, 600, 400 },
          true },
        { "maximised over the work area, not the task bar",
          asking({ 800, 600 }, StartPosition::CenterScreen, WindowState::Maximized),
          1,
          { 0, 0, 1024, 728 },
          false },
        { "maximised in whole program pixels",
          asking({ 800, 600 }, StartPosition::WindowsDefault, WindowState::Maximized),
          3,
          { 0, 0, 1023, 726 },
          false },
    };
    for (const Case& c : cases) {
        const gv::Win32Placement placed = gv::place_window(desktop, c.scale, c.request);
        EXPECT_EQ(placed.system_chooses, c.system_chooses) << c.what;
        // The system's cascade picks the position, so only the size can be checked: the requested
        // 300x200 times scale 2.
        if (c.system_chooses)
            EXPECT_EQ(placed.frame.size(), c.frame.size()) << c.what;
        else
            EXPECT_EQ(placed.frame, c.frame) << c.what;
    }
}

// A monitor taken away: the windows on the one left of the primary stay,
// with the virtual screen beginning there; the others open again.
TEST(Win32Placement, AWindowNoMonitorShowsAnyMoreIsPlacedAgain) {
    using StartPosition = gv::StartPosition;
    using WindowState = gv::WindowState;
    const gv::DesktopGeometry desktop = gv::DesktopGeometry::within(
        { -1920, 0, 2944, 1080 },
        {
            { .bounds = { -1920, 0, 1920, 1080 } },
            { .bounds = { 0, 0, 1024, 768 }, .work_area = { 0, 0, 1024, 728 }, .primary = true },
        });
    ASSERT_EQ(desktop.monitors().size(), 2u) << "a monitor left of the primary is on the virtual screen";
    // Centring 401x364 on the primary's work area gives x (1024-401)/2 = 311, with the half pixel
    // dropped, and y (728-364)/2 = 182, as the second case expects.
    const auto centred = asking({ 401, 364 }, StartPosition::CenterScreen, WindowState::Normal);
    const auto cascaded = asking({ 681, 364 }, StartPosition::WindowsDefault, WindowState::Normal);
    struct Case {
        const char* what;
        gv::WindowRequest request;
        gv::Rect frame, expected;
    } cases[] = {
        { "on the monitor left of the primary", centred, { -1500, 100, 401, 364 }, { -1500, 100, 401, 364 } },
        { "where a monitor on the right was", centred, { 1500, 100, 401, 364 }, { 311, 182, 401, 364 } },
        { "the system's cascade: at ours", cascaded, { 1500, 100, 681, 364 }, { 26, 26, 681, 364 } },
    };
    // A frame that a monitor still shows stays where it is, like the one at x -1500 on the left
    // monitor. One at x 1500, past the primary's right edge at 1024, is placed again. For the
    // cascaded request that means 26, 26 rather than the system's choice.
    for (const Case& c : cases)
        EXPECT_EQ(gv::placed_after_change(desktop, 1, c.request, c.frame), c.expected) << c.what;
}

} // namespace
