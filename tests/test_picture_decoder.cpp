// The picture decoder: what the artwork decodes to, what a GIF, BMP and icon
// file's fields mean to it, and that malformed, truncated or hostile files
// fail saying what is wrong with them, or throw std::bad_alloc when memory
// runs out, and never crash.
#include "PictureFiles.h"

#include "framework/platform/PictureFileDecoder.h"
#include "screens/Guide.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <fstream>
#include <functional>
#include <new>
#include <set>

namespace grimveil::testing {
namespace {

using Bytes = std::span<const unsigned char>;

// One decoder, declared const, serves every test in this file.
const gv::PictureFileDecoder decoder;

ByteVector asset(std::string_view file) {
    // Copies the built-in file of that name, so a case may change its bytes without touching the
    // embedded data.
    for (const gv::EmbeddedFile& f : embedded_assets())
        if (f.name == file) return ByteVector(f.bytes.begin(), f.bytes.end());
    // A name that is not built in fails the test and yields an empty buffer, which the decoders
    // then meet as an empty file.
    ADD_FAILURE() << file << " is not built in";
    return {};
}

// A failure whose reason holds `fragment`.
::testing::AssertionResult fails_with(const std::string& error, bool failed, std::string_view fragment) {
    // A decode that succeeded fails the check too, since the case expected a failure; both
    // messages carry the fragment looked for.
    if (!failed) return ::testing::AssertionFailure() << "decoded; expected \"" << fragment << "\"";
    // The fragment need only appear somewhere in the reason, so a case names just the part that
    // identifies what is wrong.
    if (error.find(fragment) == std::string::npos)
        return ::testing::AssertionFailure()
               << "failed with \"" << error << "\"; expected \"" << fragment << "\"";
    return ::testing::AssertionSuccess();
}

// What a file that must decode decodes to; a failure is the test's, with the reason.
std::optional<gv::Bitmap> picture_of(Bytes bytes) {
    auto decoded = decoder.picture(bytes);
    if (!decoded) {
        // The decoder's reason goes into the failure, and the empty result lets the caller's
        // ASSERT_TRUE stop the case.
        ADD_FAILURE() << decoded.error();
        return std::nullopt;
    }
    return decoded.release_value();
}
std::vector<gv::IconImage> icon_of(Bytes bytes) {
    // As picture_of, for icons: a failed decode yields no images, which the callers' size checks
    // then report.
    auto decoded = decoder.icon(bytes);
    if (!decoded) {
        ADD_FAILURE() << decoded.error();
        return {};
    }
    return decoded.release_value();
}

// Takes the bytes by value, so the change lands on a copy and the shared original stays whole for
// the next case.
ByteVector changed(ByteVector b, const std::function<void(ByteVector&)>& change) {
    change(b);
    return b;
}
ByteVector cut(ByteVector b, std::size_t size) {
    // A size past the end leaves the file whole, so cut never grows a buffer with zero bytes.
    b.resize(std::min(size, b.size()));
    return b;
}
void set16(ByteVector& b, std::size_t at, std::uint32_t v) {
    // Little-endian, as BMP and ICO fields are: 0x1234 is written as 0x34 then 0x12; bits above 16
    // are lost in the casts.
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void set32(ByteVector& b, std::size_t at, std::uint32_t v) {
    // The low half goes first: 0x80000000 becomes the bytes 00 00 00 80.
    set16(b, at, v & 0xffff);
    set16(b, at + 2, v >> 16);
}
void set16_big_endian(ByteVector& b, std::size_t at, std::uint32_t v) {
    // JPEG's big-endian order: 0x1234 is written as 0x12 then 0x34.
    b[at] = static_cast<unsigned char>(v >> 8);
    b[at + 1] = static_cast<unsigned char>(v);
}

// Where a JPEG's marker begins: its frame header (0xc0), its scan (0xda).
std::size_t jpeg_marker(const ByteVector& b, unsigned marker) {
    // Starts after the two-byte start-of-image marker; i + 4 < size keeps the marker code and both
    // length bytes inside the buffer before they are read.
    for (std::size_t i = 2; i + 4 < b.size();) {
        // i points at a segment's 0xff byte and i + 1 at its marker code.
        if (b[i + 1] == marker) return i;
        // A segment's two-byte big-endian length counts itself but not the two marker bytes, so
        // the next segment starts 2 + length further on.
        i += 2 + ((std::size_t(b[i + 2]) << 8) | b[i + 3]);
    }
    // Reaching the end without the marker fails the test and returns 0, an offset inside the
    // start-of-image marker.
    ADD_FAILURE() << "no marker " << marker;
    return 0;
}

std::vector<gv::Rgb> colours(int n, gv::Rgb seed) {
    std::vector<gv::Rgb> out;
    // Colours depend on n and seed alone and are masked to 24 bits, so two calls with the same
    // arguments give the same list.
    for (int i = 0; i < n; ++i) out.push_back((seed * std::uint32_t(i + 1) * 2654435761u) & 0xffffff);
    return out;
}
std::vector<std::uint8_t> indices(int n, int modulo) {
    std::vector<std::uint8_t> out;
    // Every index is below modulo, so it stays inside a palette of that size; with modulo 4 the
    // first six are 0, 3, 2, 1, 0, 0.
    for (int i = 0; i < n; ++i) out.push_back(std::uint8_t((i * 7 + i / 5) % modulo));
    return out;
}

GifPicture small_gif() {
    // A 6 x 5 image filling its screen, with 30 indices into four global colours; a code size of 2
    // is the smallest GIF allows for four colours.
    return { .screen_width = 6,
             .screen_height = 5,
             .global_colours = colours(4, 0x1234),
             .width = 6,
             .height = 5,
             .indices = indices(30, 4),
             .code_size = 2 };
}

IcoPicture small_icon(int width = 4, int height = 4) {
    const int n = width * height;
    std::vector<std::uint32_t> pixels;
    std::vector<bool> clear;
    // Pixel i takes palette index i % 256, and every third pixel from the first is clear in the
    // mask: in a 4 x 4 icon, pixels 0, 3, 6, 9, 12 and 15.
    for (int i = 0; i < n; ++i) {
        pixels.push_back(std::uint32_t(i % 256));
        clear.push_back(i % 3 == 0);
    }
    std::vector<std::uint32_t> palette;
    // 256 palette colours, so every index an 8-bit image can hold has an entry.
    for (gv::Rgb c : colours(256, 0x77)) palette.push_back(c);
    return {
        .width = width, .height = height, .bits = 8, .palette = palette, .pixels = pixels, .clear = clear
    };
}

// ---- Malformed files

enum class As { Picture, Icon };
struct Case {
    const char* what;
    As as;
    ByteVector bytes;
    std::string_view reason; // a fragment of the failure's sentence; empty: the file decodes
};

std::vector<Case> cases() {
    // The skull JPEG is the base each JPEG case alters.
    const ByteVector jpeg = asset("Main001_Skull01.jpg");
    // Offsets of the frame header and of the scan header, each at its 0xff byte.
    const std::size_t frame = jpeg_marker(jpeg, 0xc0), scan = jpeg_marker(jpeg, 0xda);
    auto jpeg_size = [&](std::uint32_t width, std::uint32_t height) {
        return changed(jpeg, [&](ByteVector& b) {
            // After the frame header's two marker bytes, two length bytes and one precision byte,
            // the height sits at 5 and the width at 7.
            set16_big_endian(b, frame + 5, height);
            set16_big_endian(b, frame + 7, width);
        });
    };

    const ByteVector gif = gif_file(small_gif());
    // The cases treat kGifImage as the introducer of the first block after the colour table and
    // kGifImage + 10 as the code size byte after the image descriptor's ten bytes.
    constexpr std::size_t kGifImage = 13 + 3 * 4; // header, screen descriptor, colours
    auto gif_with = [](const std::function<void(GifPicture&)>& change) {
        // The change goes into the fields before encoding, so the encoder writes the whole file
        // from them, where changed patches bytes of a finished file.
        GifPicture p = small_gif();
        change(p);
        return gif_file(p);
    };

    // A 5 x 3 picture of 24 bits, whose 15-byte rows are padded to 16; the cases patch its
    // little-endian pixel offset at 10, header size at 14, width at 18, height at 22, bits a pixel
    // at 28 and compression at 30.
    const ByteVector bmp = bmp_file(5, 3, colours(15, 0x99));
    const ByteVector ico = ico_file({ small_icon() });
    // The six-byte icon header and one 16-byte directory entry, so a one-entry icon's 40-byte
    // image header starts here; the cases patch width at +4, stacked height at +8, bits at +12 and
    // +14's pixel depth, compression at +16 and colours used at +32, and outside it the type at 2,
    // entry count at 4 and first image offset at 6 + 12.
    constexpr std::size_t kDib = 6 + 16;

    // An empty reason means the file must decode; in the "one row stacked" icon case a stored
    // height of 1 holds colour and mask rows together and leaves 0 colour rows once halved, as 8
    // leaves 4 for the 4 x 4 icon.
    return {
        { "JPEG: the unbroken file", As::Picture, jpeg, "" },
        { "JPEG: its first three bytes", As::Picture, cut(jpeg, 3), "a truncated JPEG" },
        { "JPEG: cut in its tables", As::Picture, cut(jpeg, 40), "a truncated JPEG" },
        { "JPEG: cut at its scan", As::Picture, cut(jpeg, scan), "a truncated JPEG" },
        { "JPEG: cut halfway through its scan", As::Picture, cut(jpeg, (scan + jpeg.size()) / 2),
          "a truncated JPEG" },
        { "JPEG: without its last two bytes", As::Picture, cut(jpeg, jpeg.size() - 2), "a truncated JPEG" },
        { "JPEG: wrong magic", As::Picture, changed(jpeg, [](ByteVector& b) { b[1] = 0xd9; }),
          "not a JPEG, GIF or BMP file" },
        { "JPEG: zero wide", As::Picture, jpeg_size(0, 113),
          "a JPEG libjpeg could not read: Empty JPEG image" },
        { "JPEG: zero high", As::Picture, jpeg_size(100, 0),
          "a JPEG libjpeg could not read: Empty JPEG image" },
        { "JPEG: 16385 wide", As::Picture, jpeg_size(16385, 113),
          "a JPEG of 16385 x 113, more than 16384 a side" },
        { "JPEG: 60000 x 60000", As::Picture, jpeg_size(60000, 60000),
          "a JPEG of 60000 x 60000, more than 16384 a side" },
        { "JPEG: scan data overwritten", As::Picture,
          changed(jpeg, [&](ByteVector& b) { std::fill(b.begin() + long(scan) + 20, b.end() - 2, 0xff); }),
          "a JPEG libjpeg could not read: Corrupt JPEG data" },

        { "GIF: the unbroken file", As::Picture, gif, "" },
        { "GIF: without its trailer (nothing after the first image is read)", As::Picture,
          cut(gif, gif.size() - 1), "" },
        { "GIF: its signature alone", As::Picture, cut(gif, 6), "a truncated GIF" },
        { "GIF: version 90a", As::Picture, changed(gif, [](ByteVector& b) { b[5] = '0'; }),
          "not a JPEG, GIF or BMP file" },
        { "GIF: cut in the screen descriptor", As::Picture, cut(gif, 10), "a truncated GIF" },
        { "GIF: cut in the colour table", As::Picture, cut(gif, 17), "a truncated GIF" },
        { "GIF: cut in the image descriptor", As::Picture, cut(gif, kGifImage + 5), "a truncated GIF" },
        { "GIF: cut after the code size", As::Picture, cut(gif, kGifImage + 11), "a truncated GIF" },
        { "GIF: cut in the image data", As::Picture, cut(gif, gif.size() - 6), "a truncated GIF" },
        { "GIF: cut before the data's last block end", As::Picture, cut(gif, gif.size() - 2),
          "a truncated GIF" },
        { "GIF: image data ending before its last pixel", As::Picture,
          gif_with([](GifPicture& p) { p.indices.resize(17); }),
          "a GIF giflib could not read: Image EOF detected before image complete" },
        { "GIF: no image", As::Picture, gif_with([](GifPicture& p) { p.image = false; }),
          "a GIF with no image" },
        { "GIF: no colour table", As::Picture, gif_with([](GifPicture& p) { p.global_colours.clear(); }),
          "a GIF with no colour table" },
        { "GIF: zero wide", As::Picture, gif_with([](GifPicture& p) { p.width = 0; }),
          "a GIF of 0 x 5, an empty picture" },
        { "GIF: zero high", As::Picture, gif_with([](GifPicture& p) { p.height = 0; }),
          "a GIF of 6 x 0, an empty picture" },
        { "GIF: 20000 x 20000 with the data of 30 pixels", As::Picture,
          gif_with([](GifPicture& p) { p.width = p.height = 20000; }),
          "a GIF of 20000 x 20000, more than 16384 a side" },
        { "GIF: code size 12", As::Picture, changed(gif, [&](ByteVector& b) { b[kGifImage + 10] = 12; }),
          "a GIF giflib could not read: Failed to read" },
        { "GIF: an unknown block", As::Picture, changed(gif, [&](ByteVector& b) { b[kGifImage] = 0x42; }),
          "a GIF giflib could not read: Wrong record type detected" },
        { "GIF: an extension cut short", As::Picture,
          cut(gif_with([](GifPicture& p) { p.transparent = 1; }), kGifImage + 5), "a truncated GIF" },

        { "BMP: the unbroken file", As::Picture, bmp, "" },
        { "BMP: cut in its header", As::Picture, cut(bmp, 30), "a truncated BMP" },
        { "BMP: its headers alone", As::Picture, cut(bmp, 54), "a truncated BMP" },
        { "BMP: pixel array one byte past the end", As::Picture, cut(bmp, bmp.size() - 1),
          "a truncated BMP" },
        { "BMP: pixels said to start at the end", As::Picture,
          changed(bmp, [](ByteVector& b) { set32(b, 10, std::uint32_t(b.size())); }), "a truncated BMP" },
        { "BMP: pixels said to start far past the end", As::Picture,
          changed(bmp, [](ByteVector& b) { set32(b, 10, 0xfffffff0u); }), "a truncated BMP" },
        { "BMP: pixels said to start inside the header", As::Picture,
          changed(bmp, [](ByteVector& b) { set32(b, 10, 20); }),
          "a BMP whose pixels start inside its header" },
        { "BMP: wrong magic", As::Picture, changed(bmp, [](ByteVector& b) { b[1] = 'A'; }),
          "not a JPEG, GIF or BMP file" },
        { "BMP: 8 bits a pixel", As::Picture, changed(bmp, [](ByteVector& b) { set16(b, 28, 8); }),
          "a BMP of 8 bits a pixel, not 24" },
        { "BMP: 32 bits a pixel", As::Picture, changed(bmp, [](ByteVector& b) { set16(b, 28, 32); }),
          "a BMP of 32 bits a pixel, not 24" },
        { "BMP: run-length compressed", As::Picture, changed(bmp, [](ByteVector& b) { set32(b, 30, 1); }),
          "a compressed BMP" },
        { "BMP: a 12-byte header", As::Picture, changed(bmp, [](ByteVector& b) { set32(b, 14, 12); }),
          "a BMP with a 12-byte header" },
        { "BMP: a header longer than the file", As::Picture,
          changed(bmp, [](ByteVector& b) { set32(b, 14, 0xffffffffu); }), "a truncated BMP" },
        { "BMP: zero wide", As::Picture, changed(bmp, [](ByteVector& b) { set32(b, 18, 0); }),
          "a BMP of 0 x 3, an empty picture" },
        { "BMP: zero high", As::Picture, changed(bmp, [](ByteVector& b) { set32(b, 22, 0); }),
          "a BMP of 5 x 0, an empty picture" },
        { "BMP: negative width", As::Picture,
          changed(bmp, [](ByteVector& b) { set32(b, 18, std::uint32_t(-5)); }),
          "a BMP of -5 x 3, an empty picture" },
        { "BMP: 100000 wide", As::Picture, changed(bmp, [](ByteVector& b) { set32(b, 18, 100000); }),
          "a BMP of 100000 x 3, more than 16384 a side" },
        { "BMP: the most negative height", As::Picture,
          changed(bmp, [](ByteVector& b) { set32(b, 22, 0x80000000u); }),
          "a BMP of 5 x 2147483648, more than 16384 a side" },

        { "ICO: the unbroken file", As::Icon, ico, "" },
        { "ICO: cut in its directory", As::Icon, cut(ico, 12), "a truncated icon" },
        { "ICO: no entries", As::Icon, changed(ico, [](ByteVector& b) { set16(b, 4, 0); }),
          "an icon with no image" },
        { "ICO: more entries than the file holds", As::Icon,
          changed(ico, [](ByteVector& b) { set16(b, 4, 200); }), "a truncated icon" },
        { "ICO: a cursor", As::Icon, changed(ico, [](ByteVector& b) { set16(b, 2, 2); }),
          "a cursor, not an icon" },
        { "ICO: entry past the end", As::Icon,
          changed(ico, [](ByteVector& b) { set32(b, 6 + 12, std::uint32_t(b.size()) + 1); }),
          "a truncated icon" },
        { "ICO: entry at the very end", As::Icon,
          changed(ico, [](ByteVector& b) { set32(b, 6 + 12, std::uint32_t(b.size())); }),
          "a truncated icon" },
        { "ICO: entry far past the end", As::Icon,
          changed(ico, [](ByteVector& b) { set32(b, 6 + 12, 0xffffffffu); }), "a truncated icon" },
        { "ICO: entry whose header runs past the end", As::Icon,
          changed(ico, [](ByteVector& b) { set32(b, 6 + 12, std::uint32_t(b.size()) - 20); }),
          "a truncated icon" },
        { "ICO: a PNG entry", As::Icon,
          changed(ico, [](ByteVector& b) { std::copy_n("\x89PNG\r\n\x1a\n", 8, b.begin() + kDib); }),
          "an icon whose image is a PNG" },
        { "ICO: 16 bits a pixel", As::Icon, changed(ico, [](ByteVector& b) { set16(b, kDib + 14, 16); }),
          "an icon image of 16 bits a pixel" },
        { "ICO: compressed", As::Icon, changed(ico, [](ByteVector& b) { set32(b, kDib + 16, 1); }),
          "a compressed icon image" },
        { "ICO: zero wide", As::Icon, changed(ico, [](ByteVector& b) { set32(b, kDib + 4, 0); }),
          "an icon image of 0 x 4, an empty picture" },
        { "ICO: one row stacked (none after the mask's half)", As::Icon,
          changed(ico, [](ByteVector& b) { set32(b, kDib + 8, 1); }),
          "an icon image of 4 x 0, an empty picture" },
        { "ICO: negative height", As::Icon,
          changed(ico, [](ByteVector& b) { set32(b, kDib + 8, std::uint32_t(-8)); }),
          "an icon image of negative height" },
        { "ICO: 100000 wide", As::Icon, changed(ico, [](ByteVector& b) { set32(b, kDib + 4, 100000); }),
          "an icon image of 100000 x 4, more than 16384 a side" },
        { "ICO: 257 colours used", As::Icon, changed(ico, [](ByteVector& b) { set32(b, kDib + 32, 257); }),
          "an icon image of 257 palette colours" },
        { "ICO: palette past the end", As::Icon, cut(ico, kDib + 40 + 1000), "a truncated icon" },
        { "ICO: mask one byte past the end", As::Icon, cut(ico, ico.size() - 1), "a truncated icon" },
        { "ICO: colour rows past the end", As::Icon, cut(ico, kDib + 40 + 1024 + 8), "a truncated icon" },

        { "nothing at all", As::Picture, {}, "an empty file" },
        { "a PNG",
          As::Picture,
          { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' },
          "not a JPEG, GIF or BMP file" },
        { "an icon, as a picture", As::Picture, asset("Main001_Icon.ico"), "not a JPEG, GIF or BMP file" },
        { "a picture, as an icon", As::Icon, bmp, "not an icon file" },
    };
}

// A failure that names what is wrong with the file, never a throw.
TEST(PictureDecoder, MalformedFilesFailSayingWhatIsWrong) {
    // Each decode runs inside EXPECT_NO_THROW, so a throw is reported against the case named by
    // SCOPED_TRACE and the loop goes on.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        bool failed = false;
        std::string error;
        std::size_t images = 0;
        if (c.as == As::Picture) {
            EXPECT_NO_THROW({
                auto decoded = decoder.picture(c.bytes);
                failed = !decoded;
                error = decoded.error();
            });
        } else {
            EXPECT_NO_THROW({
                auto decoded = decoder.icon(c.bytes);
                failed = !decoded;
                error = decoded.error();
                if (decoded) images = decoded.value().size();
            });
        }
        // The valid icon case must also yield exactly one image, from the one entry small_icon
        // makes.
        if (c.reason.empty()) {
            EXPECT_FALSE(failed) << error;
            if (c.as == As::Icon) {
                EXPECT_EQ(images, 1u);
            }
        } else {
            EXPECT_TRUE(fails_with(error, failed, c.reason));
        }
    }
}

// Every cut of a file, byte by byte: once its signature is whole, a
// failure that says the file is truncated, or for a GIF cut after its image
// data the whole picture; never a crash or a read past the end (which the
// sanitizer build and valgrind see).
TEST(PictureDecoder, EveryTruncationSaysSo) {
    // For a GIF, complete is one byte short of the file, its trailer not being read.
    const struct {
        const char* what;
        As as;
        ByteVector bytes;
        std::size_t signature; // shorter cuts are no such file at all
        std::size_t complete;  // from this size on the file decodes
        std::string_view reason;
    } files[] = {
        { "JPEG", As::Picture, asset("Main001_Picture1.jpg"), 3, asset("Main001_Picture1.jpg").size(),
          "a truncated JPEG" },
        { "GIF", As::Picture, gif_file(small_gif()), 6, gif_file(small_gif()).size() - 1, "a truncated GIF" },
        { "BMP", As::Picture, bmp_file(5, 3, colours(15, 0x99)), 2, bmp_file(5, 3, colours(15, 0x99)).size(),
          "a truncated BMP" },
        // Two entries: the first is read, the second's bytes not at all.
        { "ICO", As::Icon, asset("Moves001_Icon.ico"), 0, 6 + 32 + 40 + 16 * 4 + 32 * 16 + 32 * 4,
          "a truncated icon" },
    };
    // The ICO's complete size is where its first entry ends: 6 header bytes, two 16-byte entries,
    // a 40-byte header, a 16-colour palette of 64 bytes, 32 colour rows of 16 bytes at 4 bits a
    // pixel and 32 mask rows of 4 bytes, 782 in all.
    for (const auto& f : files) {
        // Every size from 0 to the whole file, both ends included.
        for (std::size_t size = 0; size <= f.bytes.size(); ++size) {
            // A span over the first size bytes, so each cut costs no copy.
            const Bytes part(f.bytes.data(), size);
            bool failed = false;
            std::string error;
            if (f.as == As::Picture) {
                auto decoded = decoder.picture(part);
                failed = !decoded;
                error = decoded.error();
            } else {
                auto decoded = decoder.icon(part);
                failed = !decoded;
                error = decoded.error();
            }
            const std::string where = std::string(f.what) + " cut to " + std::to_string(size) + " of " +
                                      std::to_string(f.bytes.size());
            // ASSERT rather than EXPECT: the first wrong size stops the test instead of producing
            // one report per byte.
            ASSERT_EQ(failed, size < f.complete) << where << ": " << error;
            // Cuts shorter than the signature may fail for another reason, such as an unknown kind
            // of file, so only success or failure is checked for them.
            if (size >= f.signature && size < f.complete) {
                ASSERT_TRUE(fails_with(error, failed, f.reason)) << where;
            }
        }
    }
}

// ---- What the fields mean

TEST(PictureDecoder, GifIsItsFirstImageInItsPaletteColours) {
    // Two four-colour tables, so a pixel shows which table it came from.
    const std::vector<gv::Rgb> global = colours(4, 0x55), local = colours(4, 0xabc);
    const gv::Rgb white = 0xffffff;
    struct Expect {
        const char* what;
        GifPicture picture;
        std::vector<gv::Rgb> palette; // index -> the colour expected
    };
    // Indices of a 3 x 2 image, row by row, using all four colours.
    const std::vector<std::uint8_t> two_rows_of_3 = { 0, 1, 2, 3, 2, 1 };
    const Expect expects[] = {
        { "global colours",
          { .screen_width = 3,
            .screen_height = 2,
            .global_colours = global,
            .width = 3,
            .height = 2,
            .indices = two_rows_of_3,
            .code_size = 2 },
          global },
        { "local colours before the global ones",
          { .screen_width = 3,
            .screen_height = 2,
            .global_colours = global,
            .width = 3,
            .height = 2,
            .local_colours = local,
            .indices = two_rows_of_3,
            .code_size = 2 },
          local },
        { "an image smaller than the screen, placed inside it, is its own size",
          { .screen_width = 40,
            .screen_height = 30,
            .global_colours = global,
            .left = 9,
            .top = 7,
            .width = 3,
            .height = 2,
            .indices = two_rows_of_3,
            .code_size = 2 },
          global },
        { "the transparent index shows its colour",
          { .screen_width = 3,
            .screen_height = 2,
            .global_colours = global,
            .width = 3,
            .height = 2,
            .transparent = 2,
            .indices = two_rows_of_3,
            .code_size = 2 },
          global },
        { "indices past a 2-colour table are white",
          { .screen_width = 3,
            .screen_height = 2,
            .global_colours = { global[0], global[1] },
            .width = 3,
            .height = 2,
            .indices = two_rows_of_3,
            .code_size = 2 },
          { global[0], global[1], white, white } },
    };
    for (const Expect& e : expects) {
        const std::optional<gv::Bitmap> b = picture_of(gif_file(e.picture));
        ASSERT_TRUE(b) << e.what;
        // Every case decodes to 3 x 2, the image's own size, even the one placed at 9,7 on a 40 x
        // 30 screen.
        ASSERT_EQ(b->size(), (gv::Size { 3, 2 })) << e.what;
        // Each pixel must be the colour its index names: pixel (2,1) has index 1, from the second
        // row 3, 2, 1.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(b->pixel(x, y), e.palette[two_rows_of_3[std::size_t(y * 3 + x)]])
                    << e.what << " at " << x << "," << y;
    }

    // Of two images, the first.
    GifPicture second { .screen_width = 3,
                        .screen_height = 2,
                        .global_colours = global,
                        .width = 2,
                        .height = 1,
                        .indices = { 3, 3 },
                        .code_size = 2 };
    // The first image shares the second's screen and colours but is 3 x 2 with other indices.
    GifPicture first = second;
    first.width = 3;
    first.height = 2;
    first.indices = two_rows_of_3;
    ByteVector both = gif_file(first);
    // Drops the one-byte trailer so the second image can follow the first.
    both.pop_back(); // its trailer
    const ByteVector other = gif_file(second);
    // Skips the second file's 13 bytes of signature and screen descriptor and its 12-byte colour
    // table, appending its image and trailer.
    both.insert(both.end(), other.begin() + 13 + 12, other.end());
    const std::optional<gv::Bitmap> b = picture_of(both);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size(), (gv::Size { 3, 2 }));
    // The first image's first index is 0 and every pixel of the second is 3, so global[0] shows
    // the first image was decoded.
    EXPECT_EQ(b->pixel(0, 0), global[0]);
}

TEST(PictureDecoder, InterlacedGifRowsGoWhereTheyBelong) {
    // Each row's pixels name the row, whatever the order the passes store them in.
    for (int height : { 1, 2, 3, 4, 5, 8, 9, 17 }) {
        // The heights cross the boundaries of GIF's four interlace passes, which store rows 0, 8,
        // 16, then 4, 12, then 2, 6, 10, then the odd rows; 32 colours with code size 5 give each
        // of up to 17 rows an index of its own.
        GifPicture p { .screen_width = 2,
                       .screen_height = height,
                       .global_colours = colours(32, 0x31),
                       .width = 2,
                       .height = height,
                       .interlaced = true,
                       .code_size = 5 };
        // Both pixels of row y hold index y.
        for (int y = 0; y < height; ++y) p.indices.insert(p.indices.end(), 2, std::uint8_t(y));
        const std::optional<gv::Bitmap> b = picture_of(gif_file(p));
        ASSERT_TRUE(b) << height << " rows";
        for (int y = 0; y < height; ++y)
            EXPECT_EQ(b->pixel(1, y), p.global_colours[std::size_t(y)]) << "row " << y << " of " << height;
    }
}

TEST(PictureDecoder, BmpRowsBottomUpOrTopDown) {
    const std::vector<gv::Rgb> pixels = colours(5 * 3, 0x4242);
    // A positive stored height means rows stored bottom-up, a negative one top-down; both must
    // decode to the same top-to-bottom picture.
    for (int stored_height : { 3, -3 }) {
        const std::optional<gv::Bitmap> b = picture_of(bmp_file(5, stored_height, pixels));
        ASSERT_TRUE(b) << stored_height;
        ASSERT_EQ(b->size(), (gv::Size { 5, 3 }));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(b->pixel(x, y), pixels[std::size_t(y * 5 + x)])
                    << stored_height << " at " << x << "," << y;
    }
}

TEST(PictureDecoder, IconIsTheEntryWithTheMostColoursAndItsMask) {
    // The widths 2, 3 and 5 tell the entries apart in the result.
    IcoPicture four = small_icon(2, 2), eight = small_icon(3, 3), eight_too = small_icon(5, 5);
    four.bits = 4;
    // The 4-bit entry declares its 16 colours in the directory.
    four.directory_colours = 16;
    four.palette.resize(16);
    for (IcoPicture* p : { &eight, &eight_too }) p->directory_colours = 0; // stands for 256
    const struct {
        const char* what;
        std::vector<IcoPicture> entries;
        int width;
    } choices[] = {
        { "256 colours over 16", { four, eight }, 3 },
        { "the first of equals", { four, eight, eight_too }, 3 },
        { "the first of equals, either way round", { eight_too, eight }, 5 },
        { "a lone entry", { four }, 2 },
    };
    // Each case must give one image whose width names the entry chosen: most colours wins, and
    // among equals the first in the file, whichever is larger.
    for (const auto& c : choices) {
        const std::vector<gv::IconImage> images = icon_of(ico_file(c.entries));
        ASSERT_EQ(images.size(), 1u) << c.what;
        EXPECT_EQ(images[0].width, c.width) << c.what;
    }

    // Pixels: the palette entry or the stored value, its fourth byte kept,
    // with 0xff in the top byte where the mask is clear.
    IcoPicture depths[] = { small_icon(13, 3), small_icon(7, 2), small_icon(5, 3), small_icon(3, 2),
                            small_icon(2, 2) };
    // Widths 13, 7, 5, 3 and 2 at 1, 4, 8, 24 and 32 bits give colour rows of 2, 4 (the last byte
    // half used), 5, 9 and 8 bytes, so the 1-, 8- and 24-bit rows need padding to four bytes.
    depths[0].bits = 1;
    // Both palette entries carry a fourth byte, which the expected value keeps where the mask is
    // clear.
    depths[0].palette = { 0x11223344, 0x00ffeedd };
    for (auto& v : depths[0].pixels) v %= 2;
    depths[1].bits = 4;
    depths[1].palette.resize(16);
    for (auto& v : depths[1].pixels) v %= 16;
    depths[2].bits = 8;
    depths[3].bits = 24;
    depths[3].palette.clear();
    // 24-bit pixels are cut to 24 bits, so their fourth byte comes only from the mask.
    for (auto& v : depths[3].pixels) v = v * 0x010305 & 0xffffff;
    depths[4].bits = 32;
    depths[4].palette.clear();
    // 32-bit pixels carry their own fourth byte, kept where the mask is clear.
    for (auto& v : depths[4].pixels) v = v * 0x11030507;
    for (const IcoPicture& p : depths) {
        const std::vector<gv::IconImage> images = icon_of(ico_file({ p }));
        ASSERT_EQ(images.size(), 1u) << p.bits << " bits";
        ASSERT_EQ(images[0].width, p.width);
        ASSERT_EQ(images[0].height, p.height);
        for (std::size_t i = 0; i < p.pixels.size(); ++i) {
            // Up to 8 bits a pixel the stored value is a palette index; above that it is the
            // colour itself.
            const std::uint32_t stored = p.bits <= 8 ? p.palette[p.pixels[i]] : p.pixels[i];
            // A clear mask bit leaves the value as it is; any other forces 0xff into the top byte.
            EXPECT_EQ(images[0].argb[i], stored | (p.clear[i] ? 0 : 0xff000000u))
                << p.bits << " bits, pixel " << i;
        }
    }
}

// ---- The artwork

TEST(PictureDecoder, ArtworkPixels) {
    // The BMP against its own bytes: 24-bit rows, bottom-up, padded to four.
    const ByteVector bmp = asset("MovesDuvrin_Background.bmp");
    const std::optional<gv::Bitmap> background = picture_of(bmp);
    ASSERT_TRUE(background);
    ASSERT_EQ(background->size(), (gv::Size { 681, 364 }));
    // 681 pixels of 3 bytes are 2043 bytes, rounded up to a multiple of four: (2043 + 3) / 4 * 4 =
    // 2044.
    const std::size_t stride = (681 * 3 + 3) / 4 * 4;
    for (int y = 0; y < 364; ++y)
        for (int x = 0; x < 681; ++x) {
            // 54 is the 14-byte file header plus the 40-byte info header; picture row y is stored
            // row 363 - y, rows being stored bottom-up.
            const unsigned char* p = bmp.data() + 54 + std::size_t(363 - y) * stride + std::size_t(x) * 3;
            // Each pixel is stored blue, green, red, so p[2] is red.
            ASSERT_EQ(background->pixel(x, y), gv::rgb(p[2], p[1], p[0])) << x << "," << y;
        }

    // A GIF's pixels are all colours of its table.
    const ByteVector top_file = asset("Moves001_imgTop.gif");
    const std::optional<gv::Bitmap> top = picture_of(top_file);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), (gv::Size { 400, 24 }));
    std::set<gv::Rgb> table;
    for (std::size_t i = 0; i < 256; ++i) {
        // The global colour table starts at 13, after the signature and screen descriptor; all 256
        // entries are read, three bytes each.
        const unsigned char* c = top_file.data() + 13 + 3 * i;
        table.insert(gv::rgb(c[0], c[1], c[2]));
    }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_TRUE(table.count(top->pixel(x, y))) << x << "," << y;

    // Pixels as SDL_image decoded them, before these decoders took over.
    struct Known {
        const char* file;
        gv::Size size;
        gv::Point at;
        gv::Rgb colour;
    };
    const Known known[] = {
        { "splashBDD_Background.jpg", { 584, 264 }, { 0, 0 }, 0x7a466d },
        { "splashBDD_Background.jpg", { 584, 264 }, { 292, 132 }, 0x72f060 },
        { "splashBDD_Background.jpg", { 584, 264 }, { 583, 263 }, 0x080109 },
        { "splashBDD_Background.jpg", { 584, 264 }, { 7, 3 }, 0x77496e },
        { "Main001_Skull01.jpg", { 100, 113 }, { 50, 56 }, 0x5adc44 },
        { "Moves001_imgTop.gif", { 400, 24 }, { 0, 0 }, 0x9099c5 },
        { "Moves001_imgTop.gif", { 400, 24 }, { 200, 12 }, 0x314a9a },
        { "Moves001_imgTop.gif", { 400, 24 }, { 399, 23 }, 0x1e203d },
        { "MovesLoading_Picture1.gif", { 465, 60 }, { 232, 30 }, 0xf04a08 },
    };
    for (const Known& k : known) {
        const std::optional<gv::Bitmap> b = picture_of(asset(k.file));
        ASSERT_TRUE(b) << k.file;
        EXPECT_EQ(b->size(), k.size) << k.file;
        EXPECT_EQ(b->pixel(k.at.x, k.at.y), k.colour) << k.file << " at " << k.at.x << "," << k.at.y;
    }
}

TEST(PictureDecoder, WindowIconsWithTheirMasks) {
    // Each mask offset adds the 6-byte header, 16 bytes per directory entry, the 40-byte header, 4
    // bytes per palette colour, and the colour rows, 32 bytes each at 8 bits or 16 at 4 bits.
    const struct {
        const char* file;
        std::size_t mask_at; // the AND mask's first byte
        std::uint32_t centre;
    } icons[] = {
        // One 32 x 32 entry of 256 colours.
        { "Main001_Icon.ico", 6 + 16 + 40 + 256 * 4 + 32 * 32, 0xff9e9383 },
        // 32 x 32 and 16 x 16, both of 16 colours: the first.
        { "Moves001_Icon.ico", 6 + 32 + 40 + 16 * 4 + 32 * 16, 0xfffff15d },
    };
    for (const auto& i : icons) {
        const ByteVector file = asset(i.file);
        const std::vector<gv::IconImage> images = icon_of(file);
        ASSERT_EQ(images.size(), 1u) << i.file;
        const gv::IconImage& image = images[0];
        ASSERT_EQ(image.width, 32) << i.file;
        ASSERT_EQ(image.height, 32) << i.file;
        // argb holds rows top to bottom, as the mask check below shows, so 16 * 32 + 16 is the
        // pixel at (16,16).
        EXPECT_EQ(image.argb[16 * 32 + 16], i.centre) << i.file;
        int transparent = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Mask rows are stored bottom-up, 4 bytes each for 32 pixels; pixel x is bit x % 8
                // of byte x / 8, counted from the top bit: for x = 10, byte 1 under 0x20.
                const bool clear =
                    file[i.mask_at + std::size_t(31 - y) * 4 + std::size_t(x / 8)] & (0x80 >> (x % 8));
                // A set mask bit is a clear pixel with alpha 0; any other has alpha 0xff.
                EXPECT_EQ(image.argb[std::size_t(y * 32 + x)] >> 24, clear ? 0u : 0xffu)
                    << i.file << " " << x << "," << y;
                transparent += clear;
            }
        EXPECT_GT(transparent, 100) << i.file << ": the corners are clear";
    }
}

// ---- Out of memory

// Linux only, and not under ASan, which reserves address space of its own.
// Windows' way to hold a process's memory (a job object's limit) is not
// enforced by Wine, where the Windows build's tests run: there every case
// would be decoded in full. The decoder is the same code on both platforms.
#if !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
// With the address space held to a little more than is in use, a picture of
// 16384 x 16384 (a gigabyte of pixels; for a progressive JPEG, more than that
// of libjpeg's coefficients first) cannot be had: std::bad_alloc reaches the
// caller, after the library's state is let go. One more pixel on a side and
// the picture is refused before anything is allocated.
TEST(PictureDecoder, OutOfMemoryThrowsAndAbsurdSizesAllocateNothing) {
    // Rewrites the skull JPEG's frame marker, 0xc0 for baseline or 0xc2 for progressive, and sets
    // both sides to side.
    auto jpeg = [](int side, unsigned frame_marker) {
        ByteVector b = asset("Main001_Skull01.jpg");
        const std::size_t frame = jpeg_marker(b, 0xc0);
        b[frame + 1] = static_cast<unsigned char>(frame_marker);
        set16_big_endian(b, frame + 5, std::uint32_t(side));
        set16_big_endian(b, frame + 7, std::uint32_t(side));
        return b;
    };
    // Only the sides change and the data still holds small_gif's 30 pixels; the 16384 case expects
    // bad_alloc nonetheless, the 16385 case a refusal by size.
    auto gif = [](int side) {
        GifPicture p = small_gif();
        p.width = p.height = side;
        return gif_file(p);
    };
    struct Case {
        const char* what;
        ByteVector bytes;
        std::string_view expected; // bad_alloc, or the failure's reason
        // Outcomes are recorded under the memory limit and compared only after it is lifted, so
        // gtest's allocations for a failure message never meet the limit.
        std::string outcome {};
    } cases[] = {
        { "baseline JPEG 16384 x 16384", jpeg(16384, 0xc0), "bad_alloc" },
        { "progressive JPEG 16384 x 16384", jpeg(16384, 0xc2), "bad_alloc" },
        { "GIF 16384 x 16384", gif(16384), "bad_alloc" },
        { "baseline JPEG 16385 x 16385", jpeg(16385, 0xc0),
          "a JPEG of 16385 x 16385, more than 16384 a side" },
        { "progressive JPEG 16385 x 16385", jpeg(16385, 0xc2),
          "a JPEG of 16385 x 16385, more than 16384 a side" },
        { "GIF 16385 x 16385", gif(16385), "a GIF of 16385 x 16385, more than 16384 a side" },
    };

    // The first field of /proc/self/statm is the process's whole virtual size in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    ASSERT_GT(pages, 0u);
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit held = before;
    // The soft limit becomes the current size plus 256 MiB, well under the gigabyte a 16384 x
    // 16384 picture needs, so that allocation fails while smaller ones still fit.
    held.rlim_cur = pages * std::size_t(sysconf(_SC_PAGESIZE)) + (std::size_t(256) << 20);
    // Only the soft limit is lowered and the hard limit is kept, so the process can raise it back
    // afterwards.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &held), 0);
    for (Case& c : cases) {
        try {
            auto decoded = decoder.picture(c.bytes);
            c.outcome = decoded ? "decoded" : decoded.error();
        } catch (const std::bad_alloc&) {
            c.outcome = "bad_alloc";
        }
    }
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    for (const Case& c : cases) EXPECT_EQ(c.outcome, c.expected) << c.what;
}
#endif

} // namespace
} // namespace grimveil::testing
