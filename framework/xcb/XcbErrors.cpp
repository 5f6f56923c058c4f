/*
 * Turns the X errors the server reports into sentences, decides where each is told, and makes text
 * the server wrote fit to print; it keeps no state. A request is named by its major code: a major
 * that an extension was given on this connection (MIT-SHM, RANDR) sends the minor code to that
 * extension's table, and any other is looked up as a core request. An error code is sought first
 * among the core errors, then at the extensions' first error codes. `printable_server_text` walks
 * the bytes, keeping the sequences `utf8_length` accepts and passing the rest to `escape_byte`.
 */
#include "XcbErrors.h"

#include <array>
#include <string_view>

namespace gv {

namespace {

struct Named {
    std::uint16_t code;
    std::string_view name;
};

// The core requests the layer sends, and a few more a reader may meet.
constexpr std::array kCoreRequests {
    Named { 1, "CreateWindow" },
    Named { 2, "ChangeWindowAttributes" },
    Named { 3, "GetWindowAttributes" },
    Named { 4, "DestroyWindow" },
    Named { 8, "MapWindow" },
    Named { 10, "UnmapWindow" },
    Named { 12, "ConfigureWindow" },
    Named { 14, "GetGeometry" },
    Named { 16, "InternAtom" },
    Named { 18, "ChangeProperty" },
    Named { 19, "DeleteProperty" },
    Named { 20, "GetProperty" },
    Named { 23, "GetSelectionOwner" },
    Named { 25, "SendEvent" },
    Named { 42, "SetInputFocus" },
    Named { 43, "GetInputFocus" },
    Named { 53, "CreatePixmap" },
    Named { 54, "FreePixmap" },
    Named { 55, "CreateGC" },
    Named { 56, "ChangeGC" },
    Named { 60, "FreeGC" },
    Named { 72, "PutImage" },
    Named { 73, "GetImage" },
    Named { 78, "CreateColormap" },
    Named { 79, "FreeColormap" },
    Named { 98, "QueryExtension" },
    Named { 101, "GetKeyboardMapping" },
    Named { 127, "NoOperation" },
};

constexpr std::array kShmRequests {
    Named { 0, "QueryVersion" }, Named { 1, "Attach" },        Named { 2, "Detach" },
    Named { 3, "PutImage" },     Named { 4, "GetImage" },      Named { 5, "CreatePixmap" },
    Named { 6, "AttachFd" },     Named { 7, "CreateSegment" },
};

constexpr std::array kRandrRequests {
    Named { 0, "QueryVersion" },
    Named { 4, "SelectInput" },
    Named { 8, "GetScreenResources" },
    Named { 42, "GetMonitors" },
};

struct NamedError {
    std::uint8_t code;
    std::string_view name, meaning;
};

constexpr std::array kCoreErrors {
    NamedError { 1, "BadRequest", "no such request" },
    NamedError { 2, "BadValue", "a value out of range" },
    NamedError { kBadWindow, "BadWindow", "no such window" },
    NamedError { 4, "BadPixmap", "no such pixmap" },
    NamedError { 5, "BadAtom", "no such atom" },
    NamedError { 6, "BadCursor", "no such cursor" },
    NamedError { 7, "BadFont", "no such font" },
    NamedError { kBadMatch, "BadMatch", "parameters that do not match" },
    NamedError { kBadDrawable, "BadDrawable", "no such window or pixmap" },
    NamedError { 10, "BadAccess", "access denied" },
    NamedError { kBadAlloc, "BadAlloc", "out of memory" },
    NamedError { 12, "BadColor", "no such colormap" },
    NamedError { 13, "BadGC", "no such graphics context" },
    NamedError { kBadIDChoice, "BadIDChoice", "an id out of range or in use" },
    NamedError { 15, "BadName", "no such name" },
    NamedError { 16, "BadLength", "a request of the wrong length" },
    NamedError { 17, "BadImplementation", "a fault of the server" },
};

// A linear search in which the first row with the code wins; no match gives a null pointer.
template <typename Table> const auto* find(const Table& table, std::uint16_t code) {
    for (const auto& row : table)
        if (row.code == code) return &row;
    // The null is cast to the table's row pointer type, so both returns agree and `auto` deduces
    // `const Named*` or `const NamedError*`.
    return static_cast<decltype(&table[0])>(nullptr);
}

// A code missing from the table keeps its number: prefix "RANDR " and code 9 give "RANDR request
// 9".
std::string named_or(std::string_view prefix, const Named* found, std::uint16_t code) {
    return std::string(prefix) + (found ? std::string(found->name) : "request " + std::to_string(code));
}

} // namespace

std::string x_request_name(std::uint8_t major, std::uint16_t minor, const XcbExtensionCodes& ext) {
    // 0 stands for an extension the server does not offer, so without the test a major of 0 would
    // be taken for it.
    if (ext.shm_major != 0 && major == ext.shm_major)
        return named_or("MIT-SHM ", find(kShmRequests, minor), minor);
    if (ext.randr_major != 0 && major == ext.randr_major)
        return named_or("RANDR ", find(kRandrRequests, minor), minor);
    // Core requests are told apart by the major code alone; the minor is not used.
    return named_or("", find(kCoreRequests, major), major);
}

std::string x_error_name(std::uint8_t code, const XcbExtensionCodes& ext) {
    if (const NamedError* core = find(kCoreErrors, code))
        return std::string(core->name) + " (" + std::string(core->meaning) + ")";
    if (ext.shm_first_error != 0 && code == ext.shm_first_error) return "BadShmSeg (no such shared segment)";
    // RANDR's four errors follow its first one: with a first error of 147, code 149 is index 2,
    // "BadRRMode". The sum is computed as an int, so a first error near 255 does not wrap.
    if (ext.randr_first_error != 0 && code >= ext.randr_first_error && code < ext.randr_first_error + 4) {
        constexpr std::string_view names[] { "BadRROutput", "BadRRCrtc", "BadRRMode", "BadRRProvider" };
        return std::string(names[code - ext.randr_first_error]);
    }
    return "error " + std::to_string(code);
}

std::string ids_ran_out() {
    return "the program ran out of X resource ids";
}

std::string describe_x_error(const XcbErrorFacts& e, const XcbExtensionCodes& ext) {
    const std::string request = x_request_name(e.major_code, e.minor_code, ext);
    // BadIDChoice is worded as the program's own shortage, with the request it hit in brackets.
    if (e.error_code == kBadIDChoice) return ids_ran_out() + " (" + request + ")";
    return "the X server refused " + request + ": " + x_error_name(e.error_code, ext);
}

std::string describe_refused_window(std::uint8_t error_code, const XcbExtensionCodes& ext) {
    if (error_code == kBadIDChoice) return ids_ran_out();
    return "the X server refused a window: " + x_error_name(error_code, ext);
}

// A BadMatch from SetInputFocus is dropped whatever its resource. Otherwise, a BadValue on a
// request of a live window goes to that window, and with no live window it goes to the program.
XcbErrorRoute route_x_error(const XcbErrorFacts& e, bool about_ours, bool window_live) {
    const bool about_gone_window =
        e.error_code == kBadWindow || e.error_code == kBadDrawable || e.error_code == kBadMatch;
    if ((about_ours && about_gone_window) || (e.major_code == kSetInputFocus && e.error_code == kBadMatch))
        return XcbErrorRoute::Ignore;
    return window_live ? XcbErrorRoute::Window : XcbErrorRoute::Program;
}

namespace {

// The length of the well-formed UTF-8 sequence `text` starts with (RFC 3629:
// no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
std::size_t utf8_length(std::string_view text) {
    // `text` must not be empty: the lead byte is read unguarded. The caller passes `substr(at)`
    // with `at` inside the text.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // E0 needs a second byte from A0 to exclude overlong forms, ED stops at 9F to exclude
    // surrogates, F0 starts at 90 (overlong), and F4 stops at 8F so nothing passes U+10FFFF. C0,
    // C1 and F5 to FF fall to the else branch.
    unsigned char low = 0x80, high = 0xbf; // the second byte's range
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // The size test comes before `byte(1)`, so a sequence cut short at the end is rejected without
    // reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    return length;
}

void escape_byte(std::string& out, unsigned char b) {
    constexpr std::string_view digits = "0123456789abcdef";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 0xf];
}

} // namespace

std::string printable_server_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        // Doubling every backslash means any `\x` in the result can only come from `escape_byte`.
        if (b == '\\') {
            out += "\\\\";
            ++at;
        } else if (b >= 0x20 && b < 0x7f) {
            out += char(b);
            ++at;
        } else if (const std::size_t n = b >= 0x80 ? utf8_length(text.substr(at)) : 0; n > 0) {
            // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
            const bool c1 = b == 0xc2 && static_cast<unsigned char>(text[at + 1]) <= 0x9f;
            // A C1 control is escaped byte by byte, so C2 85 becomes `\xc2\x85`. Reading `text[at
            // + 1]` above is within bounds, since `n` was 2.
            for (std::size_t i = 0; i < n; ++i) {
                if (c1)
                    escape_byte(out, static_cast<unsigned char>(text[at + i]));
                else
                    out += text[at + i];
            }
            at += n;
        } else {
            // C0 controls, DEL, stray continuation bytes and malformed sequences are escaped one
            // byte at a time: 0x07 becomes `\x07`, and scanning resumes at the next byte.
            escape_byte(out, b);
            ++at;
        }
    }
    return out;
}

} // namespace gv
