// The message that tells a launcher the launch is complete, in the pieces
// client messages carry.
#include "framework/xcb/XcbStartup.h"

#include <gtest/gtest.h>

namespace {

// Each expected message is the text before its NUL. Spaces, quotes and backslashes in the id gain
// a backslash, and other bytes pass through unchanged.
TEST(XcbStartup, CompleteMessageIsEscapedAndCutInto20BytePieces) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string id;
        std::string message; // as sent, before its NUL
    } cases[] = {
        { "plain", "abc", "remove: ID=abc" },
        { "a space", "a b", "remove: ID=a\\ b" },
        { "a quote", "x\"y", "remove: ID=x\\\"y" },
        { "a backslash", "x\\y", "remove: ID=x\\\\y" },
        { "UTF-8 as it is", "h\xC3\xA9llo", "remove: ID=h\xC3\xA9llo" },
        { "19 bytes: the NUL fills the piece", "12345678", "remove: ID=12345678" },
        { "20 bytes: the NUL needs a piece of its own", "123456789", "remove: ID=123456789" },
        { "40 bytes, escapes included", "launcher/1 \"two\"_TIME12345",
          "remove: ID=launcher/1\\ \\\"two\\\"_TIME12345" },
    };
    for (const Case& c : cases) {
        const auto pieces = gv::startup_complete_pieces(c.id);
        const std::size_t with_nul = c.message.size() + 1;
        // (n+19)/20 rounds up, so 19 bytes plus the NUL fill one piece exactly, while 20 bytes
        // plus the NUL need two.
        ASSERT_EQ(pieces.size(), (with_nul + 19) / 20) << c.what;
        std::string sent;
        for (const auto& piece : pieces) sent.append(piece.data(), piece.size());
        std::string expected = c.message;
        // The last piece's tail past the NUL must be zeros, so the expected text is padded with
        // NULs to a whole number of pieces.
        expected.resize(pieces.size() * 20, '\0');
        EXPECT_EQ(sent, expected) << c.what;
    }
}

} // namespace
