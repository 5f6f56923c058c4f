#pragma once

#include "Bitmap.h"
#include "IconImage.h"

#include <string_view>
#include <vector>

namespace gv {

// The decoded pictures and icons that layouts name.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Null when the name is unknown or the picture does not decode.
    virtual const Bitmap* picture(std::string_view name) = 0;
    virtual const std::vector<IconImage>* icon(std::string_view name) = 0;
};

} // namespace gv
