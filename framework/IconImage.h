#pragma once

#include <cstdint>
#include <vector>

namespace gv {

// A window icon: one or more images, 0xAARRGGBB.
struct IconImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> argb;
};

} // namespace gv
