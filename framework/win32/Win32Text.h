#pragma once

// Titles for the wide API: the program's code page 1252 text as UTF-16.

#include "framework/CodePage1252.h"

#include <string>
#include <string_view>

namespace gv {

// Every code page 1252 character lies in the Basic Multilingual Plane, so
// each byte is one UTF-16 unit; an unassigned byte becomes U+FFFD, and a
// NUL, which would end the title early, too.
inline std::u16string cp1252_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char byte : text) {
        const char32_t c = cp1252_to_unicode(static_cast<unsigned char>(byte));
        out.push_back(c == 0 ? u'\uFFFD' : char16_t(c));
    }
    return out;
}

} // namespace gv
