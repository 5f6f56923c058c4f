#pragma once

#include "Bitmap.h"
#include "Geometry.h"
#include "ScaleFactor.h"

#include <cstdint>
#include <vector>

namespace gv {

// Puts the pixels of `from` (a rectangle of `picture`) into a frame of
// display pixels, each one an f x f block, as a desktop that scales programs
// by f shows them: the block of from's top-left pixel goes at `origin`, in
// rows of `pitch` pixels. The whole-number path of the Scaler below.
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

// The one scaler: a picture of a given size at any scale. A whole-number
// scale makes exact blocks (enlarge); any other gives each display pixel
// the average of the picture it covers, weighted by how much of each picture
// pixel it covers (a box filter), so that text shrunk stays legible and a
// colour stays exactly itself. A display pixel that reaches past the
// picture's edge averages the part it covers.
class Scaler {
public:
    Scaler() = default;
    Scaler(Size picture, ScaleFactor scale)
        : m_scale(scale) {
        if (scale.whole()) return;
        m_columns = taps(picture.width, scale);
        m_rows = taps(picture.height, scale);
    }

    ScaleFactor scale() const { return m_scale; }

    // The display pixels `out` (relative to the picture's top-left display
    // pixel) of `picture`, written at `origin` in rows of `pitch` pixels.
    void paint(const Bitmap& picture, Rect out, Rgb* origin, int pitch) const {
        if (m_scale.whole()) {
            paint_whole(picture, out, origin, pitch);
            return;
        }
        for (int y = out.y; y < out.bottom(); ++y) {
            const Span& row = m_rows.spans[std::size_t(y)];
            Rgb* o = origin + std::ptrdiff_t(y - out.y) * pitch;
            for (int x = out.x; x < out.right(); ++x) {
                const Span& column = m_columns.spans[std::size_t(x)];
                std::uint32_t r = 0, g = 0, b = 0;
                for (int j = 0; j < row.count; ++j) {
                    const Rgb* in = picture.row(row.first + j) + column.first;
                    std::uint32_t rr = 0, gg = 0, bb = 0;
                    for (int i = 0; i < column.count; ++i) {
                        const std::uint32_t w = m_columns.weights[std::size_t(column.weight + i)], p = in[i];
                        rr += w * (p >> 16 & 0xff);
                        gg += w * (p >> 8 & 0xff);
                        bb += w * (p & 0xff);
                    }
                    const std::uint32_t w = m_rows.weights[std::size_t(row.weight + j)];
                    r += w * rr;
                    g += w * gg;
                    b += w * bb;
                }
                constexpr std::uint32_t half = 1u << (2 * kWeightBits - 1);
                o[x - out.x] = ((r + half) >> (2 * kWeightBits) << 16) |
                               ((g + half) >> (2 * kWeightBits) << 8) | ((b + half) >> (2 * kWeightBits));
            }
        }
    }

private:
    // Weights of one axis add up to 1 << kWeightBits: two axes of them times
    // 255 stay within 32 bits.
    static constexpr int kWeightBits = 10;

    struct Span {
        int first { 0 };  // the first picture pixel the display pixel covers
        int count { 0 };  // how many
        int weight { 0 }; // where their weights start
    };
    struct Taps {
        std::vector<Span> spans; // one a display pixel
        std::vector<std::uint16_t> weights;
    };

    // Picture pixel i spans [i * num, (i + 1) * num) and display pixel d
    // spans [d * den, (d + 1) * den), both in the same fine units.
    static Taps taps(int picture, ScaleFactor s) {
        Taps t;
        const std::int64_t num = s.num(), den = s.den(), end = picture * num;
        const int shown = s.ceil_of(picture);
        for (int d = 0; d < shown; ++d) {
            const std::int64_t from = d * den, to = std::min(end, (d + 1) * den);
            const int first = int(from / num), last = int((to - 1) / num);
            Span span { first, last - first + 1, int(t.weights.size()) };
            std::int64_t given = 0;
            std::size_t largest = t.weights.size();
            for (int i = first; i <= last; ++i) {
                const std::int64_t covered = std::min(to, (i + 1) * num) - std::max(from, i * num);
                const auto w = std::uint16_t((covered << kWeightBits) / (to - from));
                if (t.weights.size() == largest || w > t.weights[largest]) largest = t.weights.size();
                t.weights.push_back(w);
                given += w;
            }
            // What rounding down left goes to the largest: the weights add up exactly.
            t.weights[largest] = std::uint16_t(t.weights[largest] + ((1 << kWeightBits) - given));
            t.spans.push_back(span);
        }
        return t;
    }

    // Whole-number scales: exact blocks, the aligned part through enlarge.
    void paint_whole(const Bitmap& picture, Rect out, Rgb* origin, int pitch) const {
        const int f = m_scale.num();
        if (out.x % f == 0 && out.y % f == 0 && out.width % f == 0 && out.height % f == 0) {
            enlarge(picture, { out.x / f, out.y / f, out.width / f, out.height / f }, f, origin, pitch);
            return;
        }
        for (int y = out.y; y < out.bottom(); ++y) {
            const Rgb* in = picture.row(y / f);
            Rgb* o = origin + std::ptrdiff_t(y - out.y) * pitch;
            for (int x = out.x; x < out.right(); ++x) o[x - out.x] = in[x / f];
        }
    }

    ScaleFactor m_scale;
    Taps m_columns;
    Taps m_rows;
};

} // namespace gv
