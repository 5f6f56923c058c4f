// Every picture the layouts name: present, in its format, of its size; the
// highlight tiles made from their portraits by the frame rule; the panel and
// secrets frames, and the panel frame's bitmap copy.
#include "Harness.h"

#include "framework/Twips.h"
#include "framework/platform/PictureFileDecoder.h"
#include "layouts/PanelLayout.h"
#include "layouts/Roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

namespace grimveil::testing {
namespace {

using Bytes = std::span<const unsigned char>;

// The picture, or null with the store's reason among the test's failures.
const gv::Bitmap* picture_named(gv::PictureSource& store, std::string_view name) {
    // store.picture answers with either a bitmap or an error. On error the error text is recorded
    // as a non-fatal failure and null is returned, so callers decide whether to stop with ASSERT
    // or go on.
    auto picture = store.picture(name);
    if (!picture) {
        ADD_FAILURE() << picture.error();
        return nullptr;
    }
    return picture.value();
}

bool is_gif89a_256(Bytes b) {
    // "GIF89a", then the screen descriptor: a global colour table of 2^(n+1) entries.
    if (b.size() < 13 || std::string_view(reinterpret_cast<const char*>(b.data()), 6) != "GIF89a")
        return false;
    // Byte 10 is the packed field of the logical screen descriptor. Bit 7 says a global colour
    // table follows, and the low three bits n give 2^(n+1) entries, so only n = 7 gives the 256
    // that is required.
    const unsigned flags = b[10];
    return (flags & 0x80) && (flags & 0x07) == 7;
}

// Scans the whole file for the graphic control extension pattern 21 F9 04, whose next byte holds
// the transparency flag in bit 0.
bool gif_has_transparency(Bytes b) {
    // A graphic control extension (21 F9) with its transparency flag set.
    for (std::size_t i = 0; i + 4 < b.size(); ++i)
        if (b[i] == 0x21 && b[i + 1] == 0xF9 && b[i + 2] == 4 && (b[i + 3] & 1)) return true;
    // A GIF with no graphic control extension, or none with the flag set, counts as having no
    // transparent pixels.
    return false;
}

// Every JPEG starts with the SOI marker FF D8; the walk starts from byte 2, just after it.
bool is_baseline_jpeg(Bytes b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    // Walk the markers up to the frame header: SOF0 is baseline.
    for (std::size_t i = 2; i + 4 < b.size();) {
        // Each segment must start with FF. Anything else means the walk has lost its place, and
        // the file is rejected rather than guessed at.
        if (b[i] != 0xFF) return false;
        const unsigned marker = b[i + 1];
        if (marker == 0xC0) return true;
        // C4, C8 and CC share the C1 to CF range but are not frame headers, so they are skipped
        // like any other segment.
        if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return false; // progressive, lossless or arithmetic
        // The two big-endian length bytes count themselves but not the marker. For example, an
        // APP0 segment of length 16 at i moves the walk to i + 18.
        i += 2 + ((std::size_t(b[i + 2]) << 8) | b[i + 3]);
    }
    return false;
}

// The fields read from a BMP's file header and info header; the code reads signed values and sizes
// as they are stored.
struct BmpHeader {
    int width, height, bits, compression;
    std::size_t file_size, pixel_offset;
};
std::optional<BmpHeader> bmp_header(Bytes b) {
    // BMP fields are little-endian: u16 joins two bytes low first, and u32 joins two u16 halves
    // the same way.
    auto u16 = [&](std::size_t i) { return unsigned(b[i]) | (unsigned(b[i + 1]) << 8); };
    auto u32 = [&](std::size_t i) { return std::uint32_t(u16(i)) | (std::uint32_t(u16(i + 2)) << 16); };
    // File header, then a BITMAPINFOHEADER (40 bytes) or a later, longer one.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(14) < 40) return std::nullopt;
    // These offsets are the standard BITMAPFILEHEADER and BITMAPINFOHEADER positions: size at 2,
    // pixel offset at 10, width at 18, height at 22, bit count at 28, compression at 30.
    return BmpHeader { .width = int(u32(18)),
                       .height = int(u32(22)),
                       .bits = int(u16(28)),
                       .compression = int(u32(30)),
                       .file_size = u32(2),
                       .pixel_offset = u32(10) };
}

// One image of an .ico directory, with its colour count derived from the bit depth of its embedded
// bitmap header.
struct IconEntry {
    int width, height, colours;
};
std::vector<IconEntry> icon_entries(Bytes b) {
    std::vector<IconEntry> out;
    // An icon directory begins with a reserved zero word and then type 1. Anything else yields an
    // empty list, which the icon test then finds unequal to what it expects.
    if (b.size() < 6 || b[0] != 0 || b[1] != 0 || b[2] != 1 || b[3] != 0) return out;
    const int count = b[4] | (b[5] << 8);
    // Entries are 16 bytes each after the 6-byte header, and the loop stops early if the file ends
    // before an entry's end.
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= int(b.size()); ++i) {
        const unsigned char* e = b.data() + 6 + 16 * i;
        // Bytes 12 to 15 of an entry are the little-endian offset of the image data within the
        // file.
        const std::size_t offset = e[12] | (e[13] << 8) | (e[14] << 16) | (std::size_t(e[15]) << 24);
        // An image whose first byte is not 40, the BITMAPINFOHEADER size, is not a bitmap image.
        // Such an entry, or one lying past the end of the file, empties the whole result.
        if (offset + 16 > b.size() || b[offset] != 40) return {}; // BMP entries only
        const int bits = b[offset + 14] | (b[offset + 15] << 8);
        // A width or height byte of 0 means 256. Colours are 2 to the bit count, so 4 bits gives
        // 16 and 8 bits gives 256.
        out.push_back({ e[0] ? e[0] : 256, e[1] ? e[1] : 256, 1 << bits });
    }
    return out;
}

// The decoder is declared before the store, so it is constructed before the store that is handed
// it and outlives it.
struct Assets : ::testing::Test {
    gv::PictureFileDecoder decoder;
    gv::AssetStore store { embedded_assets(), decoder };
};

// Gathers each picture name that any registered layout uses, for the screen itself or for a
// control, without duplicates.
TEST_F(Assets, EveryPictureDecodesInItsFormat) {
    std::set<std::string_view> named;
    for (const gv::ScreenDefinition& def : registry()) {
        if (!def.layout->picture.empty()) named.insert(def.layout->picture);
        for (const gv::ControlRecord& c : def.layout->controls)
            if (!c.picture.empty()) named.insert(c.picture);
    }
    // If no layout names a picture, the registry is empty or unread, and the rest of the test
    // would prove nothing.
    ASSERT_FALSE(named.empty());
    // Pictures built in before any layout names them are held to the same rules.
    std::set<std::string_view> pictures = named;
    // Every embedded file that is not an icon joins the set under its name without the extension.
    // For example, "Main001_Skull02.jpg" becomes "Main001_Skull02".
    for (const gv::EmbeddedFile& f : store.files())
        if (!f.name.ends_with(".ico")) pictures.insert(f.name.substr(0, f.name.rfind('.')));
    for (std::string_view name : pictures) {
        const gv::EmbeddedFile* f = store.file(name);
        ASSERT_NE(f, nullptr) << name << " is not built in";
        const std::string_view file = f->name;
        // Decoding is checked apart from the format checks below, so a file can fail both ways and
        // report each.
        const gv::Bitmap* decoded = picture_named(store, name);
        EXPECT_NE(decoded, nullptr) << name << " decodes";
        if (file.ends_with(".gif")) {
            EXPECT_TRUE(is_gif89a_256(f->bytes)) << name << ": GIF 89a with a 256-colour palette";
            EXPECT_FALSE(gif_has_transparency(f->bytes)) << name << ": no transparent pixels";
        } else if (file.ends_with(".jpg")) {
            EXPECT_TRUE(is_baseline_jpeg(f->bytes)) << name << ": baseline JPEG";
        } else if (file.ends_with(".bmp")) {
            const std::optional<BmpHeader> h = bmp_header(f->bytes);
            ASSERT_TRUE(h) << name << ": BMP with an info header";
            EXPECT_EQ(h->bits, 24) << name << ": 24 bits a pixel";
            EXPECT_EQ(h->compression, 0) << name << ": BI_RGB, uncompressed";
            EXPECT_GT(h->height, 0) << name << ": rows stored bottom-up";
            // Each BMP row is padded to a multiple of four bytes. At width 681: 681 × 3 = 2043,
            // and rounding up gives 2044.
            const std::size_t row = (std::size_t(h->width) * 3 + 3) / 4 * 4;
            EXPECT_EQ(h->file_size, f->bytes.size()) << name;
            // With the 2044-byte rows of a 681 × 364 image, the file must end exactly at
            // pixel_offset + 2044 × 364, leaving no trailing data.
            EXPECT_EQ(h->pixel_offset + row * std::size_t(h->height), f->bytes.size())
                << name << ": one padded row of pixels per line, nothing more";
            // The decoded size is compared only when decoding succeeded; a failure has already
            // been recorded by picture_named.
            if (decoded) {
                EXPECT_EQ(decoded->size(), (gv::Size { h->width, h->height })) << name;
            }
        } else {
            ADD_FAILURE() << name << ": unexpected format " << file;
        }
    }
    // The walk saw the pictures of every screen kind.
    for (std::string_view expected :
         { "Main001_Skull02", "MovesLoading_Picture1", "Moves001_imgBlank02", "Credits001_Background",
           "MovesDuvrin_Background", "MovesVorsk_Picture2" })
        EXPECT_TRUE(named.count(expected)) << expected;
}

// Only picture boxes with AutoSize on and a named picture are checked; other controls keep
// whatever size their layout gives.
TEST_F(Assets, AutoSizeControlsAgreeWithTheirPictures) {
    // A layout stores the size an AutoSize picture control takes from its
    // picture; the artwork must have exactly that size.
    for (const gv::ScreenDefinition& def : registry()) {
        for (const gv::ControlRecord& c : def.layout->controls) {
            if (c.kind != gv::ControlKind::PictureBox || c.auto_size != gv::AutoSize::On || c.picture.empty())
                continue;
            const gv::Bitmap* p = picture_named(store, c.picture);
            ASSERT_NE(p, nullptr) << c.picture;
            // A bordered control is two pixels larger in each direction than its picture.
            const int border = c.has_border() ? 2 : 0;
            EXPECT_EQ(gv::twips_to_pixels(c.width), p->width() + border) << def.layout->name << "." << c.name;
            EXPECT_EQ(gv::twips_to_pixels(c.height), p->height() + border)
                << def.layout->name << "." << c.name;
        }
    }
}

// Each expected file is looked up by its stem, and then its full name shows the stored format.
TEST_F(Assets, PicturesHaveTheirFormatsAndSizes) {
    // Backgrounds and pictures that their controls cut, whose sizes no layout
    // implies; the fighter pages' shared titles; and the secrets and
    // information pages' artwork, held to its sizes whatever its layouts say.
    struct Case {
        std::string_view file;
        int width, height;
    } cases[] = {
        { "splashBDD_Background.jpg", 584, 264 },  { "Main001_Picture5.jpg", 300, 2 },
        { "Main001_Picture4.jpg", 2, 300 },        { "Main001_Picture1.jpg", 2, 500 },
        { "Main001_BorderBottom.jpg", 500, 2 },    { "Main001_Picture10.jpg", 2, 600 },
        { "Main001_Picture8.jpg", 700, 2 },        { "MovesLoading_Picture1.gif", 465, 60 },
        { "MovesVorsk_Picture1.gif", 221, 35 },    { "MovesVorsk_Picture2.gif", 160, 38 },
        { "Credits001_Background.jpg", 681, 364 }, { "MovesDuvrin_Background.bmp", 681, 364 },
        { "Secrets001_Background.jpg", 612, 460 }, { "Secrets001_imgSecrets.jpg", 264, 56 },
        { "Secrets001_Next.gif", 50, 15 },         { "Secrets001_Previous.gif", 74, 15 },
        { "Secrets001_Picture5.gif", 168, 29 },    { "Secrets001_Picture1.gif", 270, 29 },
        { "Secrets001_Picture3.gif", 213, 29 },    { "Secrets001_Picture2.gif", 182, 29 },
        { "Secrets001_Picture6.gif", 191, 29 },    { "Secrets002_Picture4.gif", 191, 28 },
        { "Contact001_Picture1.jpg", 165, 41 },    { "Links001_Picture1.jpg", 122, 47 },
        { "Credits001_Picture1.jpg", 155, 48 },
    };
    for (const Case& c : cases) {
        // Strips the extension, so "Secrets001_Next.gif" is looked up as "Secrets001_Next".
        const std::string_view name = c.file.substr(0, c.file.rfind('.'));
        const gv::EmbeddedFile* f = store.file(name);
        ASSERT_NE(f, nullptr) << name << " is not built in";
        // Finding the stem is not enough: the built-in file must carry the listed extension, so a
        // re-encoded file fails here.
        EXPECT_EQ(f->name, c.file) << name << " in its format";
        const gv::Bitmap* p = picture_named(store, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->size(), (gv::Size { c.width, c.height })) << name;
        // For bitmaps, the header's dimensions must also match, not only the size the decoder
        // reports.
        if (f->name.ends_with(".bmp")) {
            const std::optional<BmpHeader> h = bmp_header(f->bytes);
            ASSERT_TRUE(h) << name;
            EXPECT_EQ((gv::Size { h->width, h->height }), (gv::Size { c.width, c.height })) << name;
        }
    }
}

// The JPEG frame is found under the name the panel template gives, and the bitmap copy under a
// fixed name.
TEST_F(Assets, TheBitmapFrameHasTheJpegFramesPixels) {
    // One fighter page stores the panel frame as a bitmap; it must look
    // exactly like the JPEG on the other pages, as this program decodes both.
    const gv::EmbeddedFile* jpeg = store.file(layouts::kPanel.frame);
    const gv::EmbeddedFile* bmp = store.file("MovesDuvrin_Background");
    ASSERT_TRUE(jpeg && bmp);
    ASSERT_TRUE(jpeg->name.ends_with(".jpg")) << jpeg->name;
    ASSERT_TRUE(bmp->name.ends_with(".bmp")) << bmp->name;
    const gv::Bitmap* a = picture_named(store, layouts::kPanel.frame);
    const gv::Bitmap* b = picture_named(store, "MovesDuvrin_Background");
    ASSERT_TRUE(a && b);
    // The pixel comparison below reads the same coordinates in both, so the sizes must be equal
    // first.
    ASSERT_EQ(a->size(), b->size());
    int differing = 0;
    std::optional<gv::Point> first;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x)
            if (a->pixel(x, y) != b->pixel(x, y)) {
                // Counts every differing pixel, but remembers only the first one in row order for
                // the message.
                if (!differing++) first = gv::Point { x, y };
            }
    // The message, and so the dereference of first, is evaluated only when differing is non-zero,
    // and then first has been set.
    ASSERT_EQ(differing, 0) << "first at (" << first->x << ", " << first->y << "): JPEG " << std::hex
                            << a->pixel(first->x, first->y) << ", BMP " << b->pixel(first->x, first->y);
}

// Colours of the frame line.
bool is_blue(int r, int g, int b) {
    // Blue must clearly lead both other channels. For example, (30, 120, 240) passes, since 240 >
    // 200, 240 > 90 and 240 > 160.
    return b > 200 && b > r + 60 && b > g + 40;
}
bool is_orange(int r, int g, int b) {
    return r > 200 && g > 60 && g < 170 && b < 80;
}
bool is_red(int r, int g, int b) {
    return r > 180 && g < 80 && b < 80;
}

// Each frame lists its expected size, the box its close mark may paint in, where its red bracket
// starts, and stretches of the frame line with their colours.
TEST_F(Assets, FramesHaveTheirEdgesCloseMarkAndBlackField) {
    // A stretch of the two-pixel frame line, inclusive, and the colour it has.
    struct Edge {
        std::string_view where;
        int x0, x1, y0, y1;
        bool (*colour)(int r, int g, int b);
    };
    struct Frame {
        const gv::PanelTemplate& panel;
        gv::Size size;
        // Given as x, y, width, height: for the 681-wide panel this covers columns 652 to 680 and
        // rows 0 to 29.
        gv::Rect mark; // where the close mark may paint
        int bracket_x; // the bracket's two-pixel upright starts here
        std::vector<Edge> edges;
    } frames[] = {
        { layouts::kPanel,
          { 681, 364 },
          { 652, 0, 29, 30 },
          652,
          // Blue along the left, orange halfway, red along the right.
          { { "left edge", 0, 1, 0, 363, is_blue },
            { "top edge, middle", 330, 350, 0, 1, is_orange },
            { "bottom edge, middle", 330, 350, 362, 363, is_orange },
            { "right edge", 679, 680, 0, 363, is_red } } },
        { layouts::kSecretsPanel,
          { 612, 460 },
          { 583, 0, 29, 30 },
          584,
          // Orange along the sides, blue at three corners, red at the top-right one.
          { { "top edge, middle", 250, 360, 0, 1, is_orange },
            { "bottom edge, middle", 250, 360, 458, 459, is_orange },
            { "left edge, middle", 0, 1, 180, 280, is_orange },
            { "right edge, middle", 610, 611, 180, 280, is_orange },
            { "top-left corner, along the top", 0, 9, 0, 1, is_blue },
            { "top-left corner, down the left", 0, 1, 0, 9, is_blue },
            { "bottom-left corner, along the bottom", 0, 9, 458, 459, is_blue },
            { "bottom-left corner, up the left", 0, 1, 450, 459, is_blue },
            { "bottom-right corner, along the bottom", 602, 611, 458, 459, is_blue },
            { "bottom-right corner, up the right", 610, 611, 450, 459, is_blue },
            { "top-right corner, along the top", 602, 611, 0, 1, is_red },
            { "top-right corner, down the right", 610, 611, 0, 9, is_red } } },
    };
    for (const Frame& f : frames) {
        // Each failure below is tagged with the frame's picture name, since both frames share the
        // checks.
        SCOPED_TRACE(f.panel.frame);
        const gv::Bitmap* frame = picture_named(store, f.panel.frame);
        ASSERT_NE(frame, nullptr);
        const int w = frame->width(), h = frame->height();
        ASSERT_EQ((gv::Size { w, h }), f.size);
        // The frame must be exactly the panel window's client area, converted from twips, so no
        // part of the window goes unframed.
        ASSERT_EQ((gv::Size { w, h }), (gv::Size { gv::twips_to_pixels(f.panel.client_width),
                                                   gv::twips_to_pixels(f.panel.client_height) }))
            << "the frame fills the window";
        auto r = [&](int x, int y) { return gv::red_of(frame->pixel(x, y)); };
        auto g = [&](int x, int y) { return gv::green_of(frame->pixel(x, y)); };
        auto b = [&](int x, int y) { return gv::blue_of(frame->pixel(x, y)); };
        auto brightest = [&](int x, int y) { return std::max({ r(x, y), g(x, y), b(x, y) }); };
        auto red_at = [&](int x, int y) { return is_red(r(x, y), g(x, y), b(x, y)); };

        // Every pixel of each inclusive stretch must pass its colour test; wrong counts the ones
        // that fail.
        for (const Edge& e : f.edges) {
            int wrong = 0;
            for (int y = e.y0; y <= e.y1; ++y)
                for (int x = e.x0; x <= e.x1; ++x) wrong += !e.colour(r(x, y), g(x, y), b(x, y));
            EXPECT_EQ(wrong, 0) << e.where;
        }

        // The close mark is painted where the close hot-spot takes clicks: its
        // rectangle as cut by the window's edge.
        const gv::ControlRecord close = f.panel.close();
        const int hot_x = gv::twips_to_pixels(close.left), hot_y = gv::twips_to_pixels(close.top);
        // The hot-spot is the close control's rectangle clipped to the window. If the control runs
        // past the right edge, its width becomes w − hot_x.
        const gv::Rect hot_spot { hot_x, hot_y,
                                  std::min(gv::twips_to_pixels(close.left + close.width), w) - hot_x,
                                  std::min(gv::twips_to_pixels(close.top + close.height), h) - hot_y };
        auto in = [](const gv::Rect& rc, int x, int y) {
            return x >= rc.x && x < rc.x + rc.width && y >= rc.y && y < rc.y + rc.height;
        };
        int blue_inside = 0, blue_outside = 0, ink_unclickable = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixels within two of any edge are the frame line, already checked above, and are
                // skipped here.
                if (std::min({ x, y, w - 1 - x, h - 1 - y }) < 2) continue; // the frame line
                // A pixel counts as blue when b > 150 and blue leads red by more than 60. Every
                // such pixel must lie inside the mark's box.
                if (b(x, y) > 150 && b(x, y) > r(x, y) + 60)
                    ++(in(f.mark, x, y) ? blue_inside : blue_outside);
                // Any pixel brighter than 60 must lie both in the mark's box and in the visible
                // hot-spot, so nothing drawn is unclickable.
                if (brightest(x, y) > 60 && !(in(f.mark, x, y) && in(hot_spot, x, y))) ++ink_unclickable;
            }
        EXPECT_GE(blue_inside, 60) << "a blue X in the close mark's box";
        EXPECT_EQ(blue_outside, 0) << "nothing blue outside the close mark but the frame";
        EXPECT_EQ(ink_unclickable, 0)
            << "pixels of the mark outside its box or outside the hot-spot's visible part";

        // A red bracket along the box's left and bottom sides, open towards the corner.
        int bracket_left = 0, bracket_bottom = 0;
        // The upright is two red pixels wide over rows 0 to 23, so all 24 rows must hit.
        for (int y = 0; y < 24; ++y) bracket_left += red_at(f.bracket_x, y) && red_at(f.bracket_x + 1, y);
        // The foot runs along rows 28 and 29 from six past the upright to the right edge. For the
        // main panel that is 681 − 652 − 6 = 23 columns.
        for (int x = f.bracket_x + 6; x < w; ++x) bracket_bottom += red_at(x, 28) && red_at(x, 29);
        EXPECT_EQ(bracket_left, 24) << "the bracket's upright, at x " << f.bracket_x << "..";
        EXPECT_EQ(bracket_bottom, w - f.bracket_x - 6) << "the bracket's foot, at y 28..29";
        // An X, not a blot: blue where the arms cross, dark between them.
        const int cx = w - 14;
        // cx is 14 in from the right edge, 667 for the main panel. There the crossing at row 14
        // must be blue, while points 9 above it and 7 left of it stay dark.
        EXPECT_GT(b(cx, 14), 150) << "the arms cross in the middle of the box";
        EXPECT_LT(brightest(cx, 5), 100) << "between the upper arms";
        EXPECT_LT(brightest(cx - 7, 14), 100) << "between the left arms";

        // The field stays black for the text drawn over it. Inside the frame's
        // own JPEG blocks the frame may ring faintly (most in a corner block,
        // where two sides change colour); beyond them it is pure black.
        int too_bright = 0;
        // The two-pixel frame line is excluded, and so is the hot-spot, where the mark is drawn.
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                if (in(hot_spot, x, y)) continue;
                const int from_edge = std::min({ x, y, w - 1 - x, h - 1 - y });
                // Brightness allowed by distance to the nearest edge: for example, from_edge 5
                // allows 40, 7 allows 16, and 8 or more allows none.
                const int allowed = from_edge < 6 ? 40 : from_edge < 8 ? 16 : 0;
                too_bright += brightest(x, y) > allowed;
            }
        EXPECT_EQ(too_bright, 0) << "pixels of the field above black (or near black within 8 px of the edge)";
    }
}

// Pixels brighter than 100 are lettering. The checks below bound its colour, how much of the
// picture it covers and how far it spans.
TEST_F(Assets, TitlesAndHeadingsFillTheirPicturesUncut) {
    // Lettering on black: its colours, fitted to the picture's width, and
    // never cut by the picture's edge.
    enum class Look { RedBevelledWhite, Gold, BlueChrome };
    struct Case {
        std::string_view name;
        Look look;
    } cases[] = {
        { "Secrets001_Picture5", Look::RedBevelledWhite },
        { "Secrets001_Picture1", Look::RedBevelledWhite },
        { "Secrets001_Picture3", Look::RedBevelledWhite },
        { "Secrets001_Picture2", Look::RedBevelledWhite },
        { "Secrets001_Picture6", Look::RedBevelledWhite },
        { "Secrets002_Picture4", Look::RedBevelledWhite },
        { "Secrets001_Next", Look::Gold },
        { "Secrets001_Previous", Look::Gold },
        { "Contact001_Picture1", Look::BlueChrome },
        { "Links001_Picture1", Look::BlueChrome },
        { "Credits001_Picture1", Look::BlueChrome },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gv::Bitmap* p = picture_named(store, c.name);
        ASSERT_NE(p, nullptr);
        const int w = p->width(), h = p->height();
        int lit_border = 0, wrong_hue = 0, white = 0, red = 0, ink = 0;
        // left starts past the last column and right before the first, so any inked pixel moves
        // them both.
        int left = w, right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int r = gv::red_of(p->pixel(x, y)), g = gv::green_of(p->pixel(x, y)),
                          b = gv::blue_of(p->pixel(x, y));
                const int brightest = std::max({ r, g, b });
                // Edge pixels are tested before the ink cut-off, so even faint light above 40 on
                // the border counts as cut lettering.
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) lit_border += brightest > 40;
                if (brightest <= 100) continue;
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
                white += r > 240 && g > 240 && b > 240;
                red += r > 150 && g < 70 && b < 70;
                switch (c.look) {
                case Look::RedBevelledWhite:
                    // A red-bevelled white letter may have any red, but green and blue may never
                    // exceed red; white passes because the three are equal.
                    wrong_hue += g > r || b > r;
                    break;
                case Look::Gold:
                    // Gold keeps the channels ordered red ≥ green ≥ blue, with red at least 150.
                    wrong_hue += !(r >= g && g >= b && r >= 150);
                    break;
                case Look::BlueChrome:
                    // Chrome may be grey or blue, but red and green may exceed blue by no more
                    // than 10.
                    wrong_hue += r > b + 10 || g > b + 10;
                    break;
                }
            }
        EXPECT_EQ(lit_border, 0) << "the lettering reaches the picture's edge";
        EXPECT_EQ(wrong_hue, 0) << "pixels of another colour";
        // For the 270 × 29 title, 7830 / 8 means at least 978 inked pixels.
        EXPECT_GE(ink, w * h / 8) << "lettering that fills its picture";
        // The span must reach within 8 columns of both sides: for a width of 50, left ≤ 8 and
        // right ≥ 41.
        EXPECT_LE(left, 8) << "the lettering starts near the left edge";
        EXPECT_GE(right, w - 9) << "the lettering ends near the right edge";
        if (c.look == Look::RedBevelledWhite) {
            EXPECT_GE(white, w * h / 10) << "white capitals";
            EXPECT_GE(red, w) << "a red bevel";
        }
    }
}

// Only the red channel is read, and a column's count is its pixels with red above 150.
TEST_F(Assets, ArrowsPointTheirWay) {
    // The arrow's tip is the lettering's outermost column, a single pixel; four
    // columns in, the head is as tall as the capitals.
    struct Case {
        std::string_view name;
        bool points_right;
    } cases[] = { { "Secrets001_Next", true }, { "Secrets001_Previous", false } };
    for (const Case& c : cases) {
        const gv::Bitmap* p = picture_named(store, c.name);
        ASSERT_NE(p, nullptr) << c.name;
        auto inked_rows = [&](int x) {
            int n = 0;
            for (int y = 0; y < p->height(); ++y) n += gv::red_of(p->pixel(x, y)) > 150;
            return n;
        };
        // The search starts at the pointing side's outermost column and moves inwards past blank
        // columns to find the tip.
        int tip = c.points_right ? p->width() - 1 : 0;
        const int inwards = c.points_right ? -1 : 1;
        while (tip >= 0 && tip < p->width() && inked_rows(tip) == 0) tip += inwards;
        ASSERT_TRUE(tip >= 0 && tip < p->width()) << c.name << " is blank";
        EXPECT_EQ(inked_rows(tip), 1) << c.name << ": a pointed tip at column " << tip;
        // Four columns in from the tip the head must be exactly 9 pixels tall; six columns in, the
        // shaft is shorter.
        EXPECT_EQ(inked_rows(tip + 4 * inwards), 9) << c.name << ": the head's base";
        EXPECT_LT(inked_rows(tip + 6 * inwards), 9) << c.name << ": a shaft behind the head";
    }
}

// Each icon's images are compared as (size, colours) pairs in directory order, and each must be
// square.
TEST_F(Assets, IconsHaveTheirImages) {
    struct Case {
        std::string_view name;
        std::vector<std::pair<int, int>> sizes_and_colours;
    } cases[] = {
        { "Main001_Icon", { { 32, 256 } } },
        { "Moves001_Icon", { { 32, 16 }, { 16, 16 } } },
    };
    for (const Case& c : cases) {
        const gv::EmbeddedFile* f = store.file(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        std::vector<std::pair<int, int>> got;
        // An icon that is not a bitmap-only .ico yields no entries, so got stays empty and fails
        // the comparison.
        for (IconEntry e : icon_entries(f->bytes)) {
            EXPECT_EQ(e.width, e.height) << c.name;
            got.push_back({ e.width, e.colours });
        }
        EXPECT_EQ(got, c.sizes_and_colours) << c.name;
        // Beyond the directory layout, the store must also turn the icon into images.
        const auto icon = store.icon(c.name);
        EXPECT_TRUE(icon) << icon.error();
    }
}

// The outer three rings go from bright to dark red, indexed by distance to the nearest edge.
TEST_F(Assets, HighlightTilesAreTheirPortraitsInARedFrame) {
    const gv::Rgb rings[] = { gv::rgb(255, 0, 0), gv::rgb(191, 0, 0), gv::rgb(127, 0, 0) };
    std::set<std::vector<gv::Rgb>> distinct;
    for (const auto& names : layouts::kFighterNames) {
        const gv::Bitmap* portrait = picture_named(store, names.portrait_asset);
        const gv::Bitmap* highlight = picture_named(store, names.highlight_asset);
        ASSERT_TRUE(portrait && highlight) << names.portrait_asset.view();
        ASSERT_EQ(portrait->size(), (gv::Size { 67, 61 }));
        ASSERT_EQ(highlight->size(), (gv::Size { 67, 61 }));
        int wrong_ring = 0, wrong_inside = 0;
        for (int y = 0; y < 61; ++y) {
            for (int x = 0; x < 67; ++x) {
                // For example, (1, 30) gives min(1, 30, 65, 30) = 1, so it must be rgb(191, 0, 0);
                // from distance 3 inwards the tile must equal the portrait.
                const int ring = std::min({ x, y, 66 - x, 60 - y });
                if (ring < 3)
                    wrong_ring += highlight->pixel(x, y) != rings[ring];
                else
                    wrong_inside += highlight->pixel(x, y) != portrait->pixel(x, y);
            }
        }
        EXPECT_EQ(wrong_ring, 0) << names.highlight_asset.view();
        EXPECT_EQ(wrong_inside, 0) << names.highlight_asset.view();
        // Every tile's pixels enter a set. Two identical pictures would collapse into one entry,
        // and the count below would fall short.
        for (const gv::Bitmap* b : { portrait, highlight })
            distinct.insert(std::vector<gv::Rgb>(b->data(), b->data() + 67 * 61));
    }
    // The two blank tiles join the set too, so no portrait may match a blank.
    for (std::string_view blank : { "Moves001_imgBlank01", "Moves001_imgBlank02" })
        distinct.insert(std::vector<gv::Rgb>(picture_named(store, blank)->data(),
                                             picture_named(store, blank)->data() + 67 * 61));
    // Two pictures per fighter, portrait and highlight, plus the two blanks, all pairwise
    // different.
    EXPECT_EQ(distinct.size(), 2u * layouts::kFighters + 2) << "no two tile pictures alike";
}

// A private store is built from broken files and checked for the exact error text of each kind of
// failure.
TEST(AssetStore, FailuresSayWhichNameAndWhy) {
    static constexpr unsigned char kNotAPicture[] = { 'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g' };
    // Returns the first half of the named embedded file's bytes, or an empty span if no such file
    // exists.
    auto first_half = [](std::string_view file) {
        for (const gv::EmbeddedFile& f : embedded_assets())
            if (f.name == file) return f.bytes.first(f.bytes.size() / 2);
        return std::span<const unsigned char> {};
    };
    const gv::EmbeddedFile files[] = { { "Broken.jpg", kNotAPicture },
                                       { "Broken.ico", kNotAPicture },
                                       { "CutPicture.jpg", first_half("Main001_Skull01.jpg") },
                                       { "CutIcon.ico", first_half("Main001_Icon.ico") } };
    // A 2 × 2 picture needs four pixels; three makes it one short.
    static constexpr std::uint32_t kThreePixels[] = { 1, 2, 3 };
    static constexpr gv::EmbeddedPicture kDecoded[] = { { "Short", 2, 2, kThreePixels } };
    // An empty span would mean the source file was not found, and the truncation cases would then
    // test nothing.
    ASSERT_FALSE(files[2].bytes.empty() || files[3].bytes.empty());
    gv::PictureFileDecoder decoder;
    // The decoded pictures are passed alongside the files, so "Short" exists without any file
    // bytes.
    gv::AssetStore store(files, decoder, kDecoded);
    struct Case {
        std::string_view what, error;
        bool icon;
        std::string_view name;
    } cases[] = {
        { "an unknown picture", "no picture named Nowhere", false, "Nowhere" },
        { "a picture that does not decode", "picture Broken: not a JPEG, GIF or BMP file", false, "Broken" },
        { "a picture cut short", "picture CutPicture: a truncated JPEG", false, "CutPicture" },
        { "a picture built in decoded, short of pixels",
          "picture Short is built in with the wrong number of pixels", false, "Short" },
        { "an unknown icon", "no icon named Nowhere", true, "Nowhere" },
        { "an icon that does not decode", "icon Broken: not an icon file", true, "Broken" },
        { "an icon cut short", "icon CutIcon: a truncated icon", true, "CutIcon" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the error text is compared, which must name the asset and the reason.
        const std::string error = c.icon ? store.icon(c.name).error() : store.picture(c.name).error();
        EXPECT_EQ(error, c.error);
    }
}

// Windows take an icon's first image: a decoder that answers with none has
// failed, whatever it says.
TEST(AssetStore, AnIconOfNoImagesIsAFailure) {
    // This decoder fails every picture but succeeds on every icon with an empty list.
    struct NoImages final : gv::PictureDecoder {
        gv::ErrorOr<gv::Bitmap> picture(std::span<const unsigned char>) const override {
            return gv::Status::failure("not asked");
        }
        gv::ErrorOr<std::vector<gv::IconImage>> icon(std::span<const unsigned char>) const override {
            return std::vector<gv::IconImage> {};
        }
    } decoder;
    static constexpr unsigned char kBytes[] = { 0 };
    static constexpr gv::EmbeddedFile kFiles[] = { { "Empty.ico", kBytes } };
    // The one-byte file only has to exist under an .ico name; this decoder never reads it.
    gv::AssetStore store(kFiles, decoder);
    const auto icon = store.icon("Empty");
    // An empty list of icon images is a success from the decoder, yet the store must still report
    // a failure.
    EXPECT_FALSE(icon);
    EXPECT_EQ(icon.error(), "icon Empty: an icon with no image");
}

} // namespace
} // namespace grimveil::testing
