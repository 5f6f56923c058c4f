#pragma once

#include "Bitmap.h"
#include "IconImage.h"
#include "Status.h"

#include <string_view>
#include <vector>

namespace gv {

// The decoded pictures and icons that layouts name.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // A failure says which name and why: none such, or not decodable. A
    // picture or icon given stays valid as long as the source.
    virtual ErrorOr<const Bitmap*> picture(std::string_view name) = 0;
    virtual ErrorOr<const std::vector<IconImage>*> icon(std::string_view name) = 0;
};

} // namespace gv
