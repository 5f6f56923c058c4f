#pragma once

#include "Color.h"
#include "Geometry.h"

#include <cstddef>
#include <vector>

namespace gv {

// A 32-bit pixel buffer, 0x00RRGGBB per pixel, rows packed.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgb fill = 0)
        : m_width(width)
        , m_height(height)
        , m_pixels(std::size_t(width) * std::size_t(height), fill) {}

    // Pixels in memory the caller keeps alive for as long as the bitmap is
    // used, rows packed: a window's memory shared with the window system,
    // painted in place instead of painted and then copied.
    static Bitmap over(Rgb* memory, Size size) {
        Bitmap b;
        b.m_width = size.width;
        b.m_height = size.height;
        b.m_external = memory;
        return b;
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return { m_width, m_height }; }
    Rect rect() const { return { 0, 0, m_width, m_height }; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }

    Rgb pixel(int x, int y) const { return data()[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }
    void set_pixel(int x, int y, Rgb c) {
        data()[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = c;
    }
    Rgb* row(int y) { return data() + std::size_t(y) * std::size_t(m_width); }
    const Rgb* row(int y) const { return data() + std::size_t(y) * std::size_t(m_width); }
    Rgb* data() { return m_external ? m_external : m_pixels.data(); }
    const Rgb* data() const { return m_external ? m_external : m_pixels.data(); }

    // Reads the pixels again: memory left idle for seconds costs several
    // times as much at its next touch.
    void warm() const;

private:
    int m_width { 0 };
    int m_height { 0 };
    std::vector<Rgb> m_pixels;
    Rgb* m_external { nullptr }; // set for a bitmap over memory it does not own
};

} // namespace gv
