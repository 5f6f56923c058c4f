#include "Bitmap.h"

#include <algorithm>

namespace gv {

namespace {
// Where warm() leaves what it read, so that the reads are made.
volatile Rgb g_warm_reads { 0 };
} // namespace

void Bitmap::warm() const {
    // One read a cache line.
    constexpr std::size_t kStep = 64 / sizeof(Rgb);
    Rgb sum = 0;
    const Rgb* pixels = data();
    const std::size_t count = std::size_t(std::max(0, m_width)) * std::size_t(std::max(0, m_height));
    for (std::size_t i = 0; i < count; i += kStep) sum += pixels[i];
    g_warm_reads = sum;
}

} // namespace gv
