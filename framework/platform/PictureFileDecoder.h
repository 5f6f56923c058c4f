#pragma once

#include "framework/PictureDecoder.h"

namespace gv {

// Decodes the picture files the artwork generator writes, with the libraries
// it writes them with: JPEG through libjpeg, GIF through giflib, and the
// 24-bit BMP and the window icons (ICO) with small readers of our own.
// Malformed input fails with what was wrong with it ("a truncated GIF", or
// what libjpeg or giflib said), never a crash; a failed allocation throws
// std::bad_alloc with nothing of the libraries' state left behind.
class PictureFileDecoder final : public PictureDecoder {
public:
    // Pictures larger than this on a side are refused before anything is allocated.
    static constexpr int kMaxSide = 16384;

    ErrorOr<Bitmap> picture(std::span<const unsigned char> bytes) const override;
    // The one image of the file a window shows as its icon: the directory's
    // entry with the most colours (the first of equals), 0xAARRGGBB, its AND
    // mask making the pixels it covers transparent.
    ErrorOr<std::vector<IconImage>> icon(std::span<const unsigned char> bytes) const override;
};

} // namespace gv
