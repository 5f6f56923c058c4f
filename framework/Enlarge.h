#pragma once

#include "Bitmap.h"
#include "Geometry.h"

namespace gv {

// Puts the pixels of `from` (a rectangle of `picture`) into a frame of
// display pixels, each one an f x f block, as a desktop that scales programs
// by f shows them: the block of from's top-left pixel goes at `origin`, in
// rows of `pitch` pixels. The one scaler, for real windows and pictures alike.
inline void enlarge(const Bitmap& picture, Rect from, int f, Rgb* origin, int pitch) {
    for (int y = from.y; y < from.bottom(); ++y) {
        const Rgb* in = picture.row(y) + from.x;
        Rgb* first = origin + std::ptrdiff_t(y - from.y) * f * pitch;
        if (f == 1) {
            std::copy_n(in, from.width, first);
            continue;
        }
        if (f == 2) {
            // The common factor, in a loop the compiler vectorises.
            for (int x = 0; x < from.width; ++x) first[2 * x] = first[2 * x + 1] = in[x];
        } else {
            for (int x = 0; x < from.width; ++x) std::fill_n(first + std::ptrdiff_t(x) * f, f, in[x]);
        }
        for (int k = 1; k < f; ++k)
            std::copy_n(first, std::size_t(from.width) * f, first + std::ptrdiff_t(k) * pitch);
    }
}

// The whole picture, f times its size.
inline Bitmap enlarged(const Bitmap& picture, int f) {
    Bitmap out(picture.width() * f, picture.height() * f);
    enlarge(picture, picture.rect(), f, out.row(0), out.width());
    return out;
}

} // namespace gv
