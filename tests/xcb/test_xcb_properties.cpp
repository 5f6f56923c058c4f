// The words and bytes of a new window's ICCCM and EWMH properties, as the
// server will store them.
#include "framework/CodePage1252.h"
#include "framework/xcb/XcbProperties.h"

#include <gtest/gtest.h>

namespace {

using Words18 = std::array<std::uint32_t, 18>;

// The first word holds the ICCCM flags: 53 = USPosition 1 + PPosition 4 + PMinSize 16 + PMaxSize
// 32, and 48 is the two size bits alone. Then come x, y, two zero words, and equal minimum and
// maximum sizes that fix the size.
TEST(XcbProperties, NormalHintsFixTheSizeAndSayWhoPlacedTheWindow) {
    struct Case {
        const char* what;
        gv::Rect at;
        bool placed;
        Words18 words;
    } cases[] = {
        { "placed by the program: USPosition|PPosition|PMinSize|PMaxSize",
          { 10, 20, 800, 600 },
          true,
          { 53, 10, 20, 0, 0, 800, 600, 800, 600 } },
        { "at the window manager's choice: sizes alone",
          { 26, 26, 640, 480 },
          false,
          { 48, 26, 26, 0, 0, 640, 480, 640, 480 } },
        { "left of the primary monitor: two's complement",
          { -5, -1, 1, 2 },
          true,
          { 53, 0xFFFFFFFB, 0xFFFFFFFF, 0, 0, 1, 2, 1, 2 } },
    };
    // Negative positions are stored as their 32-bit two's complement, so -5 becomes 0xFFFFFFFB.
    for (const Case& c : cases) EXPECT_EQ(gv::normal_hints(c.at, c.placed), c.words) << c.what;
}

TEST(XcbProperties, WmHintsTakeFocusAndStartInTheGivenState) {
    using Words9 = std::array<std::uint32_t, 9>;
    // Flags 3 are the input and state hints. The input word is 1, and the state word is 1 for
    // normal and 3 for iconic.
    EXPECT_EQ(gv::wm_hints(gv::kNormalState), (Words9 { 3, 1, 1, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(gv::wm_hints(gv::kIconicState), (Words9 { 3, 1, 3, 0, 0, 0, 0, 0, 0 }));
    // Flags 2 mark only the decorations field as meaningful, and that field is 0.
    EXPECT_EQ(gv::motif_no_decorations(), (std::array<std::uint32_t, 5> { 2, 0, 0, 0, 0 }));
}

// Code-page bytes 0x80 to 0x9F become '?' in Latin-1. In UTF-8 they become their own characters,
// and the unassigned 0x81 becomes the three-byte replacement character.
TEST(XcbProperties, TitlesInLatin1AndUtf8) {
    struct Case {
        const char* what;
        std::string cp1252, latin1, utf8;
    } cases[] = {
        { "ASCII as it is", "Moves", "Moves", "Moves" },
        { "Latin-1 letters kept", "Caf\xE9", "Caf\xE9", "Caf\xC3\xA9" },
        { "the euro sign, outside Latin-1", "\x80uro", "?uro", "\xE2\x82\xACuro" },
        { "the last code-page letter", "\x9F", "?", "\xC5\xB8" },
        { "an unassigned byte", "a\x81z", "a?z", "a\xEF\xBF\xBDz" },
        { "the edges of the range", "\x7F\xA0", "\x7F\xA0", "\x7F\xC2\xA0" },
        { "empty", "", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gv::latin1_title(c.cp1252), c.latin1) << c.what;
        EXPECT_EQ(gv::cp1252_to_utf8(c.cp1252), c.utf8) << c.what;
    }
}

TEST(XcbProperties, ClassAndIcon) {
    using namespace std::string_literals;
    // The instance and the class are both the given name, each ending in NUL, and the s suffix
    // keeps those NULs in the string.
    EXPECT_EQ(gv::wm_class("guide"), "guide\0guide\0"s);
    const gv::IconImage icon { 2, 1, { 0xFF102030, 0x80405060 } };
    // The width and height come first, then the pixels as given, and an empty icon gives no
    // cardinals.
    EXPECT_EQ(gv::icon_cardinals(icon), (std::vector<std::uint32_t> { 2, 1, 0xFF102030, 0x80405060 }));
    EXPECT_TRUE(gv::icon_cardinals(gv::IconImage {}).empty());
}

} // namespace
