#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gv {

// A file built into the program at build time: its file name and its bytes.
struct EmbeddedFile {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// A picture decoded when the program was built, for what must be on screen
// before a decoder could have run: its pixels as a Bitmap holds them,
// 0x00RRGGBB, rows packed.
struct EmbeddedPicture {
    std::string_view name; // the asset name: the file name without its extension
    int width { 0 };
    int height { 0 };
    std::span<const std::uint32_t> pixels;
};

} // namespace gv
