#pragma once

// windows.h as every file of the layer includes it: without min and max
// macros, which would break std::min and std::max.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace gv {

// The system's sentence for GetLastError's code, after what was refused.
std::string last_error(const char* refused);

// UTF-16 for the wide API.
inline const wchar_t* wide(const std::u16string& text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

} // namespace gv
