// The one scaler: at a whole number each pixel an exact block, only the
// rectangle asked for, nothing written outside its blocks; at any other scale
// each display pixel the average of what it covers.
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

// A picture of distinct pixels: any pixel taken from the wrong place shows.
gv::Bitmap numbered(int width, int height) {
    gv::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.set_pixel(x, y, gv::rgb(x * 7, y * 11, (x + y) * 3));
    return picture;
}

TEST(Scaler, WholeNumbersMakeTheSameBlocksAsEnlargeAlignedOrNot) {
    const gv::Bitmap picture = numbered(9, 7);
    for (int f : { 1, 2, 3 }) {
        SCOPED_TRACE("factor " + std::to_string(f));
        const gv::Bitmap want = gv::enlarged(picture, f);
        const gv::Scaler scaler(picture.size(), f);
        // Aligned to the blocks, and cut through them (an exposure's rectangle).
        for (gv::Rect out : { gv::Rect { 0, 0, 9 * f, 7 * f }, gv::Rect { 1, 2, 5 * f - 1, 3 * f + 1 } }) {
            std::vector<gv::Rgb> got(std::size_t(out.width) * out.height);
            scaler.paint(picture, out, got.data(), out.width);
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x)
                    ASSERT_EQ(got[std::size_t(y) * out.width + x], want.pixel(out.x + x, out.y + y))
                        << "at " << out.x + x << ", " << out.y + y;
        }
    }
}

TEST(Scaler, ShrinkingAveragesWhatEachDisplayPixelCovers) {
    // At 2/3 a display pixel covers one and a half picture pixels: the first
    // all of pixel 0 and half of pixel 1, the second the other half and pixel 2.
    gv::Bitmap picture(3, 3);
    const gv::Rgb columns[] { gv::rgb(0, 0, 0), gv::rgb(255, 90, 30), gv::rgb(30, 255, 90) };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) picture.set_pixel(x, y, columns[x]);
    const gv::Scaler scaler(picture.size(), gv::ScaleFactor(2, 3));
    gv::Rgb out[4] {};
    scaler.paint(picture, { 0, 0, 2, 2 }, out, 2);
    EXPECT_EQ(out[0], gv::rgb(85, 30, 10));   // (2 x 0 + 255) / 3, ...
    EXPECT_EQ(out[1], gv::rgb(105, 200, 70)); // (255 + 2 x 30) / 3, ...
    EXPECT_EQ(out[2], out[0]) << "every row alike";

    // A plain colour stays exactly itself at any scale, edge pixels included:
    // white too, where weights that fell short of their whole would darken it.
    for (gv::ScaleFactor s : { gv::ScaleFactor(4, 5), gv::ScaleFactor(9, 10), gv::ScaleFactor(1, 3),
                               gv::ScaleFactor(1, 5), gv::ScaleFactor(3, 8), gv::ScaleFactor(5, 4),
                               gv::ScaleFactor(7, 3) }) {
        const gv::Bitmap plain(13, 11, gv::rgb(255, 7, 128));
        const gv::Size shown { s.ceil_of(13), s.ceil_of(11) };
        std::vector<gv::Rgb> got(std::size_t(shown.width) * shown.height, 0xdeadbe);
        gv::Scaler(plain.size(), s)
            .paint(plain, { 0, 0, shown.width, shown.height }, got.data(), shown.width);
        for (gv::Rgb p : got) ASSERT_EQ(p, gv::rgb(255, 7, 128)) << s.num() << "/" << s.den();
    }
}

TEST(Scaler, APartOfTheDisplayIsPaintedAsTheWholeWouldBe) {
    // Repainting a dirty rectangle must give the pixels a full paint gives,
    // or a seam shows where the two meet.
    const gv::Bitmap picture = numbered(40, 30);
    for (gv::ScaleFactor s : { gv::ScaleFactor(4, 5), gv::ScaleFactor(3, 2), gv::ScaleFactor(1, 3) }) {
        const gv::Scaler scaler(picture.size(), s);
        const gv::Size shown { s.ceil_of(40), s.ceil_of(30) };
        std::vector<gv::Rgb> whole(std::size_t(shown.width) * shown.height);
        scaler.paint(picture, { 0, 0, shown.width, shown.height }, whole.data(), shown.width);
        const gv::Rect part { 3, 5, shown.width / 2, shown.height / 3 };
        std::vector<gv::Rgb> got(std::size_t(part.width) * part.height);
        scaler.paint(picture, part, got.data(), part.width);
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                ASSERT_EQ(got[std::size_t(y) * part.width + x],
                          whole[std::size_t(part.y + y) * shown.width + part.x + x])
                    << s.num() << "/" << s.den() << " at " << part.x + x << ", " << part.y + y;
    }
}

} // namespace
