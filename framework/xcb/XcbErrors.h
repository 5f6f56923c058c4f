#pragma once

// X errors, which the server reports after the call that caused them: their
// names, which of them are harmless echoes, and where each is told. Pure,
// so that a test states them without a display.

#include <cstdint>
#include <string>
#include <string_view>

namespace gv {

// Where the server's extensions put their requests and errors on this
// connection; 0 for one it does not offer.
struct XcbExtensionCodes {
    std::uint8_t shm_major { 0 };
    std::uint8_t shm_first_error { 0 };
    std::uint8_t randr_major { 0 };
    std::uint8_t randr_first_error { 0 };
};

// What an error says of itself.
struct XcbErrorFacts {
    std::uint8_t error_code { 0 };
    std::uint8_t major_code { 0 };
    std::uint16_t minor_code { 0 };
    std::uint32_t resource { 0 };
};

// Core error codes the layer tells apart.
constexpr std::uint8_t kBadWindow = 3, kBadMatch = 8, kBadDrawable = 9, kBadAlloc = 11, kBadIDChoice = 14;
// The core request the harmless focus echo comes from.
constexpr std::uint8_t kSetInputFocus = 42;

// "ConfigureWindow", "MIT-SHM PutImage", "RANDR GetMonitors"; "request 77"
// for one the layer does not name.
std::string x_request_name(std::uint8_t major, std::uint16_t minor, const XcbExtensionCodes&);

// "BadAlloc (out of memory)"; "error 200" for one the layer does not name.
std::string x_error_name(std::uint8_t code, const XcbExtensionCodes&);

// The sentence for an error: what was refused and why. Ids that ran out are
// the program's own doing, not the server's.
std::string describe_x_error(const XcbErrorFacts&, const XcbExtensionCodes&);

// The sentence for a window the server would not make, from its error code.
std::string describe_refused_window(std::uint8_t error_code, const XcbExtensionCodes&);

// The same when the program had no id left to give the window.
std::string ids_ran_out();

// Text the server wrote, fit for a terminal: control characters (C0, DEL
// and C1) and bytes that are not UTF-8 become \xNN escapes, and a backslash
// becomes \\, so that an escape in the result is always one of ours. The
// rest of the UTF-8 text stays as it came.
std::string printable_server_text(std::string_view);

enum class XcbErrorRoute {
    Ignore,  // a harmless echo
    Window,  // told to the window whose request it was
    Program, // one line on stderr: it concerns no live window
};

// `about_ours`: the error's resource is a window of ours, live or just
// ended. `window_live`: the request was one about a live window of ours.
// Harmless echoes: an error about a window of ours another client
// destroyed (BadWindow, BadDrawable, BadMatch), and a focus asked for a
// window the window manager has not mapped yet (BadMatch).
XcbErrorRoute route_x_error(const XcbErrorFacts&, bool about_ours, bool window_live);

} // namespace gv
