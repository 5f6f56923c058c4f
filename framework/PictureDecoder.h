#pragma once

#include "Bitmap.h"
#include "IconImage.h"
#include "Status.h"

#include <span>
#include <vector>

namespace gv {

// Turns a picture file's bytes into pixels. The platform provides one; the
// core only caches what it makes.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // A GIF, JPEG or BMP picture as opaque pixels. A file that does not
    // decode fails with a short sentence on what is wrong with it ("a
    // truncated GIF"); running out of memory throws std::bad_alloc.
    virtual ErrorOr<Bitmap> picture(std::span<const unsigned char> bytes) const = 0;
    // A window icon file: the images the decoder picks, with their masks, at
    // least one; failures as for picture().
    virtual ErrorOr<std::vector<IconImage>> icon(std::span<const unsigned char> bytes) const = 0;
};

} // namespace gv
