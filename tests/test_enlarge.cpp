// The one scaler: each pixel an exact block, only the rectangle asked for,
// nothing written outside its blocks.
#include "framework/Enlarge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Enlarge, EachPixelOfTheRectangleBecomesABlockAndNothingElseIsWritten) {
    gv::Bitmap picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.set_pixel(x, y, gv::Rgb(0x100 * (y + 1) + x + 1));
    constexpr gv::Rgb kUntouched = 0xdeadbe;
    const gv::Rect from { 1, 0, 2, 2 }; // the right two columns
    for (int f : { 1, 2, 3, 5 }) {
        SCOPED_TRACE("factor " + std::to_string(f));
        // A frame wider and taller than the blocks, the blocks placed one block in.
        const int pitch = 5 * f, rows = 4 * f;
        std::vector<gv::Rgb> frame(std::size_t(pitch) * rows, kUntouched);
        gv::enlarge(picture, from, f, frame.data() + f * pitch + f, pitch);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < pitch; ++x) {
                const int bx = x / f - 1, by = y / f - 1; // block within `from`
                const bool inside = bx >= 0 && bx < from.width && by >= 0 && by < from.height;
                const gv::Rgb want = inside ? picture.pixel(from.x + bx, from.y + by) : kUntouched;
                ASSERT_EQ(frame[std::size_t(y) * pitch + x], want) << "at " << x << ", " << y;
            }
    }
}

TEST(Enlarge, AWholePictureGrowsByTheFactor) {
    gv::Bitmap picture(2, 1);
    picture.set_pixel(0, 0, 0x111111);
    picture.set_pixel(1, 0, 0x222222);
    const gv::Bitmap big = gv::enlarged(picture, 3);
    ASSERT_EQ(big.size(), (gv::Size { 6, 3 }));
    EXPECT_EQ(big.pixel(2, 2), 0x111111u);
    EXPECT_EQ(big.pixel(3, 0), 0x222222u);
}

} // namespace
