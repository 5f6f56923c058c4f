// X errors reported late: their names, which are echoes to ignore, where
// the rest are told, and how long an id or a request is remembered for them.
#include "framework/xcb/XcbErrors.h"
#include "framework/xcb/XcbOwnWindows.h"
#include "framework/xcb/XcbRequestLog.h"

#include <gtest/gtest.h>

namespace {

// As a server might number its extensions.
constexpr gv::XcbExtensionCodes kExtensions {
    .shm_major = 130, .shm_first_error = 128, .randr_major = 140, .randr_first_error = 147
};

// Requests are named by major opcode, and by minor only for the extension majors given. Here 130
// is shm_major, so minor 3 reads as MIT-SHM PutImage, and 140 is randr_major. A known extension
// with an unknown minor keeps its name, as in RANDR request 99. An unknown major gives only its
// number.
TEST(XcbErrors, RequestsAndErrorsByName) {
    struct Request {
        std::uint8_t major;
        std::uint16_t minor;
        const char* name;
    } requests[] = {
        { 1, 0, "CreateWindow" },        { 2, 0, "ChangeWindowAttributes" },
        { 8, 0, "MapWindow" },           { 12, 0, "ConfigureWindow" },
        { 18, 0, "ChangeProperty" },     { 25, 0, "SendEvent" },
        { 42, 0, "SetInputFocus" },      { 55, 0, "CreateGC" },
        { 72, 0, "PutImage" },           { 130, 3, "MIT-SHM PutImage" },
        { 130, 1, "MIT-SHM Attach" },    { 140, 42, "RANDR GetMonitors" },
        { 140, 99, "RANDR request 99" }, { 200, 0, "request 200" },
    };
    for (const Request& r : requests) EXPECT_EQ(gv::x_request_name(r.major, r.minor, kExtensions), r.name);
    // Without the extensions their opcodes are no one's.
    EXPECT_EQ(gv::x_request_name(130, 3, {}), "request 130");

    // Extension errors count from each first_error. 128 is shm_first_error, so it is BadShmSeg,
    // and 148 is one past randr_first_error 147, so it is BadRRCrtc. A code in neither range, such
    // as 200, gets only its number.
    struct Error {
        std::uint8_t code;
        const char* name;
    } errors[] = {
        { 3, "BadWindow (no such window)" },
        { 8, "BadMatch (parameters that do not match)" },
        { 11, "BadAlloc (out of memory)" },
        { 14, "BadIDChoice (an id out of range or in use)" },
        { 128, "BadShmSeg (no such shared segment)" },
        { 148, "BadRRCrtc" },
        { 200, "error 200" },
    };
    for (const Error& e : errors) EXPECT_EQ(gv::x_error_name(e.code, kExtensions), e.name);
}

// BadAlloc is put on the server and names the request, here 72 read as PutImage. BadIDChoice is
// put on the program, with the request, 53, in parentheses.
TEST(XcbErrors, SentencesBlameTheProgramForItsOwnIds) {
    EXPECT_EQ(gv::describe_x_error({ gv::kBadAlloc, 72, 0, 0 }, kExtensions),
              "the X server refused PutImage: BadAlloc (out of memory)");
    EXPECT_EQ(gv::describe_x_error({ gv::kBadIDChoice, 53, 0, 0 }, kExtensions),
              "the program ran out of X resource ids (CreatePixmap)");
    EXPECT_EQ(gv::describe_refused_window(gv::kBadAlloc, kExtensions),
              "the X server refused a window: BadAlloc (out of memory)");
    EXPECT_EQ(gv::describe_refused_window(gv::kBadIDChoice, kExtensions),
              "the program ran out of X resource ids");
}

// As the table shows, BadWindow, BadDrawable and BadMatch about an id of ours are ignored whether
// or not the window is live. BadMatch from SetInputFocus is ignored even for an id that is not
// ours. Other errors, such as BadAlloc and a bad value, go to the window while window_live holds.
// They go to the program when neither flag holds.
TEST(XcbErrors, EchoesAreIgnoredTheRestToldWhereTheyBelong) {
    using R = gv::XcbErrorRoute;
    constexpr std::uint8_t configure = 12, put_image = 72, bad_value = 2;
    struct Case {
        const char* what;
        std::uint8_t code, major;
        bool about_ours, window_live;
        R route;
    } cases[] = {
        { "a window of ours another client destroyed", gv::kBadWindow, configure, true, true, R::Ignore },
        { "a picture put on it meanwhile", gv::kBadDrawable, put_image, true, false, R::Ignore },
        { "a mismatch about it", gv::kBadMatch, configure, true, true, R::Ignore },
        { "focus on a window not mapped yet", gv::kBadMatch, gv::kSetInputFocus, false, true, R::Ignore },
        { "a mismatch about a window not ours", gv::kBadMatch, configure, false, true, R::Window },
        { "memory refused for a live window's request", gv::kBadAlloc, put_image, true, true, R::Window },
        { "a bad value in a live window's focus request", bad_value, gv::kSetInputFocus, false, true,
          R::Window },
        { "memory refused for no window", gv::kBadAlloc, 55, false, false, R::Program },
        { "a window that was never ours", gv::kBadWindow, configure, false, false, R::Program },
    };
    for (const Case& c : cases)
        EXPECT_EQ(gv::route_x_error({ c.code, c.major, 0, 0 }, c.about_ours, c.window_live), c.route)
            << c.what;
}

// An id passed to made is contained while it is live. ended records the sequence number at which
// the window ended, and the id stays contained until answered reaches that number, so
// answered(100) is the first call that drops it.
TEST(XcbErrors, AnEndedWindowIsOursUntilTheServerHasAnsweredPastItsEnd) {
    gv::XcbOwnWindows ours;
    ours.made(0x400001);
    ours.made(0x400002);
    ours.ended(0x400001, 100);
    ours.answered(99); // an error about a request sent before its end may still come
    EXPECT_TRUE(ours.contains(0x400001));
    ours.answered(100);
    EXPECT_FALSE(ours.contains(0x400001));
    EXPECT_TRUE(ours.contains(0x400002)); // live: kept however much is answered
    ours.answered(5000);
    EXPECT_TRUE(ours.contains(0x400002));

    // Sequence numbers wrap at 2^32.
    ours.ended(0x400002, 3);
    // Compared modulo 2^32, 0xFFFFFFF0 lies 19 before 3, so the end at 3 is still unanswered even
    // though 0xFFFFFFF0 is the larger number.
    ours.answered(0xFFFFFFF0);
    EXPECT_TRUE(ours.contains(0x400002));
    ours.answered(3);
    EXPECT_FALSE(ours.contains(0x400002));
    EXPECT_EQ(ours.size(), 0u);
}

// note records which window a sequence number was about, and window_of finds only numbers that
// were noted. answered(n) forgets the numbers before n but keeps n itself. After
// answered(0xFFFFFFFF), 0xFFFFFFFE is gone and 0xFFFFFFFF stays, and 1 also stays because it
// counts as later across the wrap.
TEST(XcbErrors, RequestsAreRememberedUntilAnswered) {
    gv::XcbRequestLog log;
    log.note(0xFFFFFFFE, 0x400001);
    log.note(0xFFFFFFFF, 0x400002);
    log.note(1, 0x400001); // past the wrap
    EXPECT_EQ(log.window_of(0xFFFFFFFF), 0x400002u);
    EXPECT_EQ(log.window_of(1), 0x400001u);
    EXPECT_EQ(log.window_of(2), std::nullopt);
    log.answered(0xFFFFFFFF);
    EXPECT_EQ(log.window_of(0xFFFFFFFE), std::nullopt);
    EXPECT_EQ(log.window_of(0xFFFFFFFF), 0x400002u);
    log.answered(2);
    EXPECT_EQ(log.window_of(1), std::nullopt);

    // Never answered: the oldest go first, the log stays bounded.
    for (std::uint32_t s = 10; s < 10 + gv::XcbRequestLog::kMost + 1; ++s) log.note(s, 0x400003);
    // With kMost + 1 notes from 10 and no answer, the log holds kMost entries and the oldest, 10,
    // is the one dropped.
    EXPECT_EQ(log.size(), gv::XcbRequestLog::kMost);
    EXPECT_EQ(log.window_of(10), std::nullopt);
    EXPECT_EQ(log.window_of(11), 0x400003u);
}

// A server's own words reach the terminal: nothing in them may move the
// cursor, retitle the window or ring the bell, and UTF-8 text stays as it is.
TEST(XcbErrors, ServerTextIsPrintedWithItsControlsEscaped) {
    struct Case {
        std::string_view what;
        // Where an escape is followed by a character that is a hex digit, as \x7f before d or \x9b
        // before 2J, the literal is split so that the character stays text. The NUL case gives its
        // length, 9, so the view keeps the bytes after the NUL.
        std::string_view from_server;
        std::string_view printed;
    } cases[] = {
        { "plain text", "Authorization required, but no authorization protocol specified",
          "Authorization required, but no authorization protocol specified" },
        { "a colour escape", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m" },
        { "a title change ended by the bell", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07" },
        { "tab, return, DEL and NUL",
          std::string_view("a\tb\rc\x7f"
                           "d\0e",
                           9),
          "a\\x09b\\x0dc\\x7fd\\x00e" },
        { "a backslash, so that escapes stay ours", "C:\\x1b", "C:\\\\x1b" },
        { "UTF-8 letters", "Zugriff verweigert: \xc3\xbc\xe2\x82\xac\xf0\x9f\x94\x92",
          "Zugriff verweigert: \xc3\xbc\xe2\x82\xac\xf0\x9f\x94\x92" },
        { "C1 controls, the 8-bit CSI among them",
          "\xc2\x9b"
          "31m\xc2\x85",
          "\\xc2\\x9b"
          "31m\\xc2\\x85" },
        { "the first character past C1", "\xc2\xa0", "\xc2\xa0" },
        { "a lone 8-bit CSI, not UTF-8",
          "\x9b"
          "2J",
          "\\x9b"
          "2J" },
        { "an overlong ESC", "\xc0\x9b", "\\xc0\\x9b" },
        { "a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80" },
        { "a sequence cut short at the end", "ok\xe2\x82", "ok\\xe2\\x82" },
        { "past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80" },
        { "nothing", "", "" },
    };
    // Each byte that is a control, DEL, a C1 control written in UTF-8, or part of no well-formed
    // UTF-8 sequence is printed as \x and two lowercase hex digits, one escape per byte, and a
    // backslash is doubled. Overlong forms, surrogates, cut-short sequences and code points past
    // U+10FFFF count as ill-formed. U+00A0, c2 a0, is the first two-byte character that is kept as
    // it is.
    for (const Case& c : cases) EXPECT_EQ(gv::printable_server_text(c.from_server), c.printed) << c.what;
}

} // namespace
