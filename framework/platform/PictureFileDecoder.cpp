// Sections: [bytes] little-endian fields and limits; [JPEG] libjpeg;
// [GIF] giflib; [BMP] 24-bit uncompressed; [ICO] the icon directory and its DIB.
#include "PictureFileDecoder.h"

#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace gv {

namespace {

using Bytes = std::span<const unsigned char>;

// ---- [bytes]

// Callers check the range first.
std::uint32_t le16(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8);
}
std::uint32_t le32(Bytes b, std::size_t at) {
    return le16(b, at) | (le16(b, at + 2) << 16);
}
std::int32_t signed32(Bytes b, std::size_t at) {
    return std::int32_t(le32(b, at));
}

bool sensible_size(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= PictureFileDecoder::kMaxSide &&
           height <= PictureFileDecoder::kMaxSide;
}

// Bytes a row of a BMP or DIB takes, padded to four.
std::size_t dib_stride(std::size_t width, std::size_t bits) {
    return (width * bits + 31) / 32 * 4;
}

bool starts_with(Bytes b, std::string_view magic) {
    return b.size() >= magic.size() && std::memcmp(b.data(), magic.data(), magic.size()) == 0;
}

// ---- [JPEG]

struct JpegErrors {
    jpeg_error_mgr manager; // first: libjpeg hands back its address
    std::jmp_buf escape;
};

[[noreturn]] void leave_jpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

// Warnings are corrupt or missing data (a truncated file reads on as grey):
// the picture would come out damaged, so it does not decode.
void jpeg_warning(j_common_ptr info, int level) {
    if (level < 0) leave_jpeg(info);
}

void jpeg_silence(j_common_ptr) {}

// A progressive file can hold any number of scans, each a pass over the whole
// picture; as many as TurboJPEG's own limit are plenty.
constexpr int kMaxJpegScans = 500;

void jpeg_progress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
        info->err->msg_code = JERR_NOT_COMPILED; // any code but out-of-memory
        leave_jpeg(info);
    }
}

// Everything a decode touches after its setjmp lives here, outside the frame
// that calls setjmp, so a longjmp leaves nothing indeterminate and skips no
// destructor.
struct JpegDecoding {
    jpeg_decompress_struct info {};
    JpegErrors errors {};
    jpeg_progress_mgr progress {};
    std::optional<Bitmap> bitmap;

    JpegDecoding() {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = leave_jpeg;
        errors.manager.emit_message = jpeg_warning;
        errors.manager.output_message = jpeg_silence;
        progress.progress_monitor = jpeg_progress;
    }
    ~JpegDecoding() { jpeg_destroy_decompress(&info); } // safe on a struct never created
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;
};

enum class JpegOutcome { Decoded, Failed, OutOfMemory };

// Pixels as the Bitmap holds them: 0x00RRGGBB words, so B, G, R, X in memory
// on a little-endian machine.
constexpr J_COLOR_SPACE kBitmapOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// No automatic object with a destructor lives in this frame: see JpegDecoding.
JpegOutcome run_jpeg(JpegDecoding& d, Bytes bytes) {
    if (setjmp(d.errors.escape))
        return d.errors.manager.msg_code == JERR_OUT_OF_MEMORY ? JpegOutcome::OutOfMemory
                                                               : JpegOutcome::Failed;
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    if (!sensible_size(d.info.image_width, d.info.image_height)) return JpegOutcome::Failed;
    d.info.out_color_space = kBitmapOrder;
    jpeg_start_decompress(&d.info);
    if (d.info.output_width != d.info.image_width || d.info.output_height != d.info.image_height ||
        d.info.output_components != 4)
        return JpegOutcome::Failed;
    // May throw; the caller's JpegDecoding then lets libjpeg's state go.
    d.bitmap.emplace(int(d.info.output_width), int(d.info.output_height));
    while (d.info.output_scanline < d.info.output_height) {
        const int y = int(d.info.output_scanline);
        Rgb* row = d.bitmap->row(y);
        JSAMPROW rows[1] = { reinterpret_cast<JSAMPROW>(row) };
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return JpegOutcome::Failed;
        // libjpeg writes the X byte as 0xff.
        for (int x = 0; x < d.bitmap->width(); ++x) row[x] &= 0x00ffffffu;
    }
    jpeg_finish_decompress(&d.info);
    return JpegOutcome::Decoded;
}

std::optional<Bitmap> decode_jpeg(Bytes bytes) {
    JpegDecoding d;
    switch (run_jpeg(d, bytes)) {
    case JpegOutcome::Decoded:
        return std::move(d.bitmap);
    case JpegOutcome::OutOfMemory:
        throw std::bad_alloc();
    case JpegOutcome::Failed:
        break;
    }
    return std::nullopt;
}

// ---- [GIF]

struct GifInput {
    Bytes bytes;
    std::size_t at { 0 };
};

int read_gif_input(GifFileType* gif, GifByteType* out, int wanted) {
    auto& in = *static_cast<GifInput*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(std::max(wanted, 0)), in.bytes.size() - in.at);
    std::memcpy(out, in.bytes.data() + in.at, n);
    in.at += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

std::optional<Bitmap> gif_failure(int error) {
    if (error == D_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    return std::nullopt;
}

// The image giflib has just read the descriptor of, in palette colours.
// The transparent index, if any, shows its palette colour: the pictures are
// opaque. An image smaller than the logical screen is its own size.
std::optional<Bitmap> read_gif_image(GifFileType& gif) {
    const GifImageDesc& desc = gif.Image;
    if (!sensible_size(desc.Width, desc.Height)) return std::nullopt;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif.SColorMap;
    if (!map) return std::nullopt;
    // Indices past the colour map are white, as an 8-bit SDL surface's
    // palette starts out, which the previous decoder gave.
    std::array<Rgb, 256> lookup;
    lookup.fill(rgb(255, 255, 255));
    for (int i = 0; i < map->ColorCount && i < 256; ++i)
        lookup[std::size_t(i)] = rgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);

    Bitmap bitmap(desc.Width, desc.Height);
    std::vector<GifPixelType> line(std::size_t(desc.Width));
    auto read_row = [&](int y) {
        if (DGifGetLine(&gif, line.data(), desc.Width) == GIF_ERROR) return false;
        Rgb* dst = bitmap.row(y);
        for (int x = 0; x < desc.Width; ++x) dst[x] = lookup[line[std::size_t(x)]];
        return true;
    };
    if (desc.Interlace) {
        constexpr int kStart[] = { 0, 4, 2, 1 };
        constexpr int kStep[] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < desc.Height; y += kStep[pass])
                if (!read_row(y)) return gif_failure(gif.Error);
    } else {
        for (int y = 0; y < desc.Height; ++y)
            if (!read_row(y)) return gif_failure(gif.Error);
    }
    return bitmap;
}

// The file's first image; what follows it is not read.
std::optional<Bitmap> decode_gif(Bytes bytes) {
    // DGifOpen says a screen descriptor it could not read, whether the file
    // ends inside it or the memory for its colour table could not be had.
    // Seen whole here, a failure to read it can only be the memory.
    constexpr std::size_t kScreen = 13;
    if (bytes.size() < kScreen) return std::nullopt;
    const std::size_t global_colours = (bytes[10] & 0x80) ? std::size_t(2) << (bytes[10] & 7) : 0;
    if (bytes.size() - kScreen < 3 * global_colours) return std::nullopt;

    GifInput input { bytes };
    int error = 0;
    GifFile gif(DGifOpen(&input, read_gif_input, &error));
    if (!gif) return gif_failure(error == D_GIF_ERR_NO_SCRN_DSCR ? D_GIF_ERR_NOT_ENOUGH_MEM : error);
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return gif_failure(gif->Error);
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return gif_failure(gif->Error);
            return read_gif_image(*gif);
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return gif_failure(gif->Error);
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return gif_failure(gif->Error);
            break;
        }
        default: // the terminator: a file without an image
            return std::nullopt;
        }
    }
}

// ---- [BMP]

// The file header (14 bytes), then a BITMAPINFOHEADER or a later, longer
// one; 24 bits a pixel, uncompressed, rows padded to four bytes, bottom-up
// unless the height is negative.
std::optional<Bitmap> decode_bmp(Bytes b) {
    if (b.size() < 14 + 40) return std::nullopt;
    const std::size_t pixels_at = le32(b, 10);
    const std::size_t header = le32(b, 14);
    if (header < 40 || header > b.size() - 14) return std::nullopt;
    const std::int64_t width = signed32(b, 18);
    const std::int64_t stored_height = signed32(b, 22);
    if (le16(b, 28) != 24 || le32(b, 30) != 0) return std::nullopt; // 24 bits, BI_RGB
    const std::int64_t height = stored_height < 0 ? -stored_height : stored_height;
    if (!sensible_size(width, height)) return std::nullopt;
    const std::size_t stride = dib_stride(std::size_t(width), 24);
    if (pixels_at < 14 + header || pixels_at > b.size() ||
        (b.size() - pixels_at) / stride < std::size_t(height))
        return std::nullopt;

    Bitmap bitmap { int(width), int(height) };
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::size_t stored_row = stored_height < 0 ? std::size_t(y) : std::size_t(height - 1 - y);
        const unsigned char* src = b.data() + pixels_at + stored_row * stride;
        Rgb* dst = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, src += 3) dst[x] = rgb(src[2], src[1], src[0]);
    }
    return bitmap;
}

// ---- [ICO]

// The directory (6 bytes, then 16 an entry) names each image's DIB: a
// BITMAPINFOHEADER stating twice the height, the palette for 8 bits or
// fewer, the colour rows, then the AND mask's rows, all bottom-up. A palette
// entry's fourth byte and a 32-bit pixel's alpha are kept as they are; a
// clear mask bit makes the pixel opaque.
std::optional<IconImage> decode_ico(Bytes b) {
    if (b.size() < 6 || le16(b, 0) != 0 || le16(b, 2) != 1) return std::nullopt;
    const std::size_t count = le16(b, 4);
    if (count == 0 || b.size() < 6 + 16 * count) return std::nullopt;
    std::size_t at = 0;
    int most_colours = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int colours = b[entry + 2] ? b[entry + 2] : 256;
        if (colours > most_colours) {
            most_colours = colours;
            at = le32(b, entry + 12);
        }
    }
    if (at > b.size() || b.size() - at < 40 || le32(b, at) != 40) return std::nullopt;
    const std::int64_t width = signed32(b, at + 4);
    const std::int64_t stacked_height = signed32(b, at + 8);
    const std::size_t bits = le16(b, at + 14);
    if (le32(b, at + 16) != 0) return std::nullopt; // BI_RGB only
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    if (stacked_height < 0) return std::nullopt;
    const std::int64_t height = stacked_height / 2;
    if (!sensible_size(width, height)) return std::nullopt;

    std::array<std::uint32_t, 256> palette {};
    std::size_t pixels_at = at + 40;
    if (bits <= 8) {
        std::size_t used = le32(b, at + 32);
        if (used == 0) used = std::size_t(1) << bits;
        if (used > palette.size() || b.size() - pixels_at < 4 * used) return std::nullopt;
        for (std::size_t i = 0; i < used; ++i) palette[i] = le32(b, pixels_at + 4 * i);
        pixels_at += 4 * used;
    }
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    const std::size_t colour_stride = dib_stride(w, bits), mask_stride = dib_stride(w, 1);
    if ((b.size() - pixels_at) / (colour_stride + mask_stride) < h) return std::nullopt;

    IconImage image { int(width), int(height), std::vector<std::uint32_t>(w * h) };
    for (std::size_t row = 0; row < h; ++row) {
        const unsigned char* src = b.data() + pixels_at + row * colour_stride;
        std::uint32_t* dst = image.argb.data() + (h - 1 - row) * w;
        for (std::size_t x = 0; x < w; ++x) {
            switch (bits) {
            case 24:
                dst[x] = std::uint32_t(src[3 * x]) | (std::uint32_t(src[3 * x + 1]) << 8) |
                         (std::uint32_t(src[3 * x + 2]) << 16);
                break;
            case 32:
                dst[x] = le32(b, pixels_at + row * colour_stride + 4 * x);
                break;
            default: {
                const std::size_t bit = x * bits;
                dst[x] = palette[(src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1)];
            }
            }
        }
    }
    const std::size_t mask_at = pixels_at + h * colour_stride;
    for (std::size_t row = 0; row < h; ++row) {
        const unsigned char* src = b.data() + mask_at + row * mask_stride;
        std::uint32_t* dst = image.argb.data() + (h - 1 - row) * w;
        for (std::size_t x = 0; x < w; ++x)
            if (!(src[x / 8] & (0x80u >> (x % 8)))) dst[x] |= 0xff000000u;
    }
    return image;
}

} // namespace

std::optional<Bitmap> PictureFileDecoder::picture(std::span<const unsigned char> bytes) const {
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return decode_jpeg(bytes);
    if (starts_with(bytes, "GIF87a") || starts_with(bytes, "GIF89a")) return decode_gif(bytes);
    if (starts_with(bytes, "BM")) return decode_bmp(bytes);
    return std::nullopt;
}

std::vector<IconImage> PictureFileDecoder::icon(std::span<const unsigned char> bytes) const {
    std::optional<IconImage> image = decode_ico(bytes);
    if (!image) return {};
    return { std::move(*image) };
}

} // namespace gv
