#pragma once

// Small picture files written byte by byte, for the decoder's tests: every
// field can be set to what a broken or hostile file would hold.
#include "framework/Color.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace grimveil::testing {

using ByteVector = std::vector<unsigned char>;

inline void put16(ByteVector& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void put32(ByteVector& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

struct GifPicture {
    std::string signature { "GIF89a" };
    int screen_width { 0 };
    int screen_height { 0 };
    std::vector<gv::Rgb> global_colours {}; // none, or 2, 4, ... 256 of them
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    std::vector<gv::Rgb> local_colours {};
    bool interlaced { false };
    int transparent { -1 };               // named by a graphic control extension when >= 0
    std::vector<std::uint8_t> indices {}; // width x height, top row first
    int code_size { 8 };                  // the LZW minimum code size
    bool image { true };                  // false: the trailer straight after the header
};

// The code for a colour table of n entries (a power of two).
inline int gif_table_bits(std::size_t n) {
    int bits = 0;
    while ((std::size_t(2) << bits) < n) ++bits;
    return bits;
}

inline void put_gif_colours(ByteVector& b, const std::vector<gv::Rgb>& colours) {
    for (gv::Rgb c : colours) {
        b.push_back(static_cast<unsigned char>(gv::red_of(c)));
        b.push_back(static_cast<unsigned char>(gv::green_of(c)));
        b.push_back(static_cast<unsigned char>(gv::blue_of(c)));
    }
}

// LZW data of literal codes only, a clear code before the code table would
// grow wider than the first code size: valid for every decoder, simple to write.
inline ByteVector gif_lzw(const std::vector<std::uint8_t>& indices, int code_size) {
    const int clear = 1 << code_size;
    const int bits = code_size + 1;
    ByteVector packed;
    std::uint32_t acc = 0;
    int filled = 0;
    auto put = [&](int code) {
        acc |= std::uint32_t(code) << filled;
        filled += bits;
        for (; filled >= 8; filled -= 8, acc >>= 8) packed.push_back(static_cast<unsigned char>(acc));
    };
    const std::size_t run = std::size_t(std::max(clear - 2, 1));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % run == 0) put(clear);
        put(indices[i]);
    }
    put(clear + 1);
    if (filled > 0) packed.push_back(static_cast<unsigned char>(acc));
    ByteVector blocks { static_cast<unsigned char>(code_size) };
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        blocks.push_back(static_cast<unsigned char>(n));
        blocks.insert(blocks.end(), packed.begin() + long(at), packed.begin() + long(at + n));
    }
    blocks.push_back(0);
    return blocks;
}

inline ByteVector gif_file(const GifPicture& p) {
    ByteVector b(p.signature.begin(), p.signature.end());
    put16(b, std::uint32_t(p.screen_width));
    put16(b, std::uint32_t(p.screen_height));
    b.push_back(static_cast<unsigned char>(
        p.global_colours.empty() ? 0 : 0x80 | 0x70 | gif_table_bits(p.global_colours.size())));
    b.push_back(0); // background
    b.push_back(0); // aspect
    put_gif_colours(b, p.global_colours);
    if (p.image) {
        if (p.transparent >= 0)
            b.insert(b.end(), { 0x21, 0xf9, 4, 1, 0, 0, static_cast<unsigned char>(p.transparent), 0 });
        b.push_back(',');
        put16(b, std::uint32_t(p.left));
        put16(b, std::uint32_t(p.top));
        put16(b, std::uint32_t(p.width));
        put16(b, std::uint32_t(p.height));
        b.push_back(static_cast<unsigned char>(
            (p.local_colours.empty() ? 0 : 0x80 | gif_table_bits(p.local_colours.size())) |
            (p.interlaced ? 0x40 : 0)));
        put_gif_colours(b, p.local_colours);
        // Rows in the order the file stores them: by pass when interlaced.
        // Indices that do not fill the image are written as they are.
        std::vector<std::uint8_t> stored = p.indices;
        if (p.interlaced && p.indices.size() == std::size_t(p.width) * std::size_t(p.height)) {
            stored.clear();
            for (auto [start, step] : { std::pair { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } })
                for (int y = start; y < p.height; y += step) {
                    const auto row = p.indices.begin() + long(y) * p.width;
                    stored.insert(stored.end(), row, row + p.width);
                }
        }
        const ByteVector data = gif_lzw(stored, p.code_size);
        b.insert(b.end(), data.begin(), data.end());
    }
    b.push_back(';');
    return b;
}

// A 24-bit BMP with a BITMAPINFOHEADER; a negative height stores the rows top-down.
inline ByteVector bmp_file(int width, int stored_height, const std::vector<gv::Rgb>& pixels, int bits = 24) {
    const int height = stored_height < 0 ? -stored_height : stored_height;
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    ByteVector b { 'B', 'M' };
    put32(b, std::uint32_t(54 + stride * std::size_t(height)));
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, std::uint32_t(width));
    put32(b, std::uint32_t(stored_height));
    put16(b, 1);
    put16(b, std::uint32_t(bits));
    put32(b, 0); // BI_RGB
    put32(b, std::uint32_t(stride * std::size_t(height)));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int row = 0; row < height; ++row) {
        const int y = stored_height < 0 ? row : height - 1 - row;
        const std::size_t start = b.size();
        for (int x = 0; x < width; ++x) {
            const gv::Rgb c = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            b.push_back(static_cast<unsigned char>(gv::blue_of(c)));
            b.push_back(static_cast<unsigned char>(gv::green_of(c)));
            b.push_back(static_cast<unsigned char>(gv::red_of(c)));
        }
        b.resize(start + stride, 0);
    }
    return b;
}

struct IcoPicture {
    int width { 0 };
    int height { 0 };
    int bits { 8 };                        // 1, 4, 8, 24 or 32
    int directory_colours { 0 };           // the directory's colour count byte (0 stands for 256)
    std::vector<std::uint32_t> palette {}; // written as stored, fourth byte included
    std::vector<std::uint32_t>
        pixels {};              // palette indices, or the stored 24- or 32-bit values; top row first
    std::vector<bool> clear {}; // the AND mask, top row first; empty: all opaque
};

inline ByteVector ico_file(const std::vector<IcoPicture>& images) {
    std::vector<ByteVector> dibs;
    for (const IcoPicture& p : images) {
        ByteVector d;
        put32(d, 40);
        put32(d, std::uint32_t(p.width));
        put32(d, std::uint32_t(p.height * 2));
        put16(d, 1);
        put16(d, std::uint32_t(p.bits));
        for (int i = 0; i < 6; ++i) put32(d, 0);
        for (std::uint32_t c : p.palette) put32(d, c);
        const std::size_t colour_stride = (std::size_t(p.width) * std::size_t(p.bits) + 31) / 32 * 4;
        const std::size_t mask_stride = (std::size_t(p.width) + 31) / 32 * 4;
        for (int y = p.height - 1; y >= 0; --y) {
            const std::size_t start = d.size();
            d.resize(start + colour_stride, 0);
            for (int x = 0; x < p.width; ++x) {
                const std::uint32_t v = p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)];
                unsigned char* at = d.data() + start;
                if (p.bits == 32) {
                    for (int k = 0; k < 4; ++k) at[4 * x + k] = static_cast<unsigned char>(v >> (8 * k));
                } else if (p.bits == 24) {
                    for (int k = 0; k < 3; ++k) at[3 * x + k] = static_cast<unsigned char>(v >> (8 * k));
                } else {
                    const int bit = x * p.bits;
                    at[bit / 8] |= static_cast<unsigned char>(v << (8 - p.bits - bit % 8));
                }
            }
        }
        for (int y = p.height - 1; y >= 0; --y) {
            const std::size_t start = d.size();
            d.resize(start + mask_stride, 0);
            for (int x = 0; x < p.width; ++x)
                if (!p.clear.empty() && p.clear[std::size_t(y) * std::size_t(p.width) + std::size_t(x)])
                    d[start + std::size_t(x) / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        dibs.push_back(std::move(d));
    }
    ByteVector b;
    put16(b, 0);
    put16(b, 1);
    put16(b, std::uint32_t(images.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        b.push_back(static_cast<unsigned char>(images[i].width & 0xff));
        b.push_back(static_cast<unsigned char>(images[i].height & 0xff));
        b.push_back(static_cast<unsigned char>(images[i].directory_colours));
        b.push_back(0);
        put16(b, 1);
        put16(b, std::uint32_t(images[i].bits));
        put32(b, std::uint32_t(dibs[i].size()));
        put32(b, offset);
        offset += std::uint32_t(dibs[i].size());
    }
    for (const ByteVector& d : dibs) b.insert(b.end(), d.begin(), d.end());
    return b;
}

} // namespace grimveil::testing
