// Key codes to the keys the program answers to, through the server's mapping.
#include "framework/xcb/XcbKeyboard.h"

#include <gtest/gtest.h>

namespace {

TEST(XcbKeyboard, SymbolsToKeysTheKeypadIncluded) {
    struct Case {
        std::uint32_t symbol;
        std::optional<gv::Key> key;
    } cases[] = {
        { 0xff1b, gv::Key::Escape }, { 0xff0d, gv::Key::Enter }, { 0xff8d, gv::Key::Enter },
        { 0x0020, gv::Key::Space },  { 0xff51, gv::Key::Left },  { 0xff96, gv::Key::Left },
        { 0xff52, gv::Key::Up },     { 0xff97, gv::Key::Up },    { 0xff53, gv::Key::Right },
        { 0xff98, gv::Key::Right },  { 0xff54, gv::Key::Down },  { 0xff99, gv::Key::Down },
        { 0xff95, std::nullopt }, // KP_Home
        { 0x0061, std::nullopt }, // a
        { 0, std::nullopt },
    };
    for (const Case& c : cases) EXPECT_EQ(gv::key_for_symbol(c.symbol), c.key) << std::hex << c.symbol;
}

TEST(XcbKeyboard, CodesGoThroughTheMappingGiven) {
    // Codes 8 to 11, two symbols each: the first is the one read.
    gv::KeyboardMapping us { 8, 2, { 0xff1b, 0, 0x0061, 0xff1b, 0xff8d, 0, 0x0020, 0 } };
    struct Case {
        std::uint8_t code;
        std::optional<gv::Key> key;
    } cases[] = {
        { 8, gv::Key::Escape }, { 9, std::nullopt }, // 'a', with Escape only as its second symbol
        { 10, gv::Key::Enter }, { 11, gv::Key::Space }, { 7, std::nullopt }, // below the first code
        { 12, std::nullopt },                                                // past the mapping
    };
    for (const Case& c : cases) EXPECT_EQ(gv::key_for_code(us, c.code), c.key) << int(c.code);

    // The user swapped Escape and Enter: the same codes mean the new keys.
    gv::KeyboardMapping swapped = us;
    std::swap(swapped.symbols[0], swapped.symbols[4]);
    EXPECT_EQ(gv::key_for_code(swapped, 8), gv::Key::Enter);
    EXPECT_EQ(gv::key_for_code(swapped, 10), gv::Key::Escape);
    // No mapping read: no key.
    EXPECT_EQ(gv::key_for_code(gv::KeyboardMapping {}, 8), std::nullopt);
}

} // namespace
