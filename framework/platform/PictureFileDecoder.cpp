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
#include <string>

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

// What is wrong with a size sensible_size() refuses; `what` names the file ("a GIF").
Status size_refused(std::string_view what, std::int64_t width, std::int64_t height) {
    const std::string size =
        std::string(what) + " of " + std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return Status::failure(size + ", an empty picture");
    return Status::failure(size + ", more than " + std::to_string(PictureFileDecoder::kMaxSide) + " a side");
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
    char said[JMSG_LENGTH_MAX]; // libjpeg's own sentence for what stopped it
    bool too_many_scans;
};

// A plain buffer, not a std::string: nothing here may allocate or throw
// between libjpeg's frames and the longjmp.
[[noreturn]] void leave_jpeg(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->said);
    std::longjmp(errors->escape, 1);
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
        reinterpret_cast<JpegErrors*>(info->err)->too_many_scans = true;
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

// Stopped: libjpeg gave up, and JpegErrors says why.
enum class JpegOutcome { Decoded, Stopped, OutOfMemory, SizeRefused, NotRgb, RowsMissing };

// Pixels as the Bitmap holds them: 0x00RRGGBB words, so B, G, R, X in memory
// on a little-endian machine.
constexpr J_COLOR_SPACE kBitmapOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// No automatic object with a destructor lives in this frame: see JpegDecoding.
JpegOutcome run_jpeg(JpegDecoding& d, Bytes bytes) {
    if (setjmp(d.errors.escape))
        return d.errors.manager.msg_code == JERR_OUT_OF_MEMORY && !d.errors.too_many_scans
                   ? JpegOutcome::OutOfMemory
                   : JpegOutcome::Stopped;
    jpeg_create_decompress(&d.info);
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    if (!sensible_size(d.info.image_width, d.info.image_height)) return JpegOutcome::SizeRefused;
    d.info.out_color_space = kBitmapOrder;
    jpeg_start_decompress(&d.info);
    if (d.info.output_width != d.info.image_width || d.info.output_height != d.info.image_height ||
        d.info.output_components != 4)
        return JpegOutcome::NotRgb;
    // May throw; the caller's JpegDecoding then lets libjpeg's state go.
    d.bitmap.emplace(int(d.info.output_width), int(d.info.output_height));
    while (d.info.output_scanline < d.info.output_height) {
        const int y = int(d.info.output_scanline);
        Rgb* row = d.bitmap->row(y);
        JSAMPROW rows[1] = { reinterpret_cast<JSAMPROW>(row) };
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return JpegOutcome::RowsMissing;
        // libjpeg writes the X byte as 0xff.
        for (int x = 0; x < d.bitmap->width(); ++x) row[x] &= 0x00ffffffu;
    }
    jpeg_finish_decompress(&d.info);
    return JpegOutcome::Decoded;
}

ErrorOr<Bitmap> decode_jpeg(Bytes bytes) {
    JpegDecoding d;
    switch (run_jpeg(d, bytes)) {
    case JpegOutcome::Decoded:
        return std::move(*d.bitmap);
    case JpegOutcome::OutOfMemory:
        throw std::bad_alloc();
    case JpegOutcome::SizeRefused:
        return size_refused("a JPEG", d.info.image_width, d.info.image_height);
    case JpegOutcome::NotRgb:
        return Status::failure("a JPEG libjpeg cannot give as RGB pixels");
    case JpegOutcome::RowsMissing:
        return Status::failure("a JPEG whose rows ended early");
    case JpegOutcome::Stopped:
        break;
    }
    if (d.errors.too_many_scans)
        return Status::failure("a progressive JPEG of more than " + std::to_string(kMaxJpegScans) + " scans");
    // The memory source says so wherever the data ends early.
    if (d.errors.manager.msg_code == JWRN_JPEG_EOF) return Status::failure("a truncated JPEG");
    return Status::failure(std::string("a JPEG libjpeg could not read: ") + d.errors.said);
}

// ---- [GIF]

struct GifInput {
    Bytes bytes;
    std::size_t at { 0 };
    bool ran_out { false }; // giflib asked for more than was left
};

int read_gif_input(GifFileType* gif, GifByteType* out, int wanted) {
    auto& in = *static_cast<GifInput*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(std::max(wanted, 0)), in.bytes.size() - in.at);
    std::memcpy(out, in.bytes.data() + in.at, n);
    in.at += n;
    if (n < std::size_t(std::max(wanted, 0))) in.ran_out = true;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// giflib's error as the reason, but a read past the end is a cut file
// whatever giflib makes of it.
Status gif_failure(int error, const GifInput& input) {
    if (error == D_GIF_ERR_NOT_ENOUGH_MEM) throw std::bad_alloc();
    if (input.ran_out) return Status::failure("a truncated GIF");
    const char* said = GifErrorString(error);
    return Status::failure("a GIF giflib could not read: " +
                           (said ? std::string(said) : "error " + std::to_string(error)));
}

// The image giflib has just read the descriptor of, in palette colours.
// The transparent index, if any, shows its palette colour: the pictures are
// opaque. An image smaller than the logical screen is its own size.
ErrorOr<Bitmap> read_gif_image(GifFileType& gif, const GifInput& input) {
    const GifImageDesc& desc = gif.Image;
    if (!sensible_size(desc.Width, desc.Height)) return size_refused("a GIF", desc.Width, desc.Height);
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif.SColorMap;
    if (!map) return Status::failure("a GIF with no colour table");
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
                if (!read_row(y)) return gif_failure(gif.Error, input);
    } else {
        for (int y = 0; y < desc.Height; ++y)
            if (!read_row(y)) return gif_failure(gif.Error, input);
    }
    return bitmap;
}

// The file's first image; what follows it is not read.
ErrorOr<Bitmap> decode_gif(Bytes bytes) {
    // DGifOpen says a screen descriptor it could not read, whether the file
    // ends inside it or the memory for its colour table could not be had.
    // Seen whole here, a failure to read it can only be the memory.
    constexpr std::size_t kScreen = 13;
    if (bytes.size() < kScreen) return Status::failure("a truncated GIF");
    const std::size_t global_colours = (bytes[10] & 0x80) ? std::size_t(2) << (bytes[10] & 7) : 0;
    if (bytes.size() - kScreen < 3 * global_colours) return Status::failure("a truncated GIF");

    GifInput input { bytes };
    int error = 0;
    GifFile gif(DGifOpen(&input, read_gif_input, &error));
    if (!gif) return gif_failure(error == D_GIF_ERR_NO_SCRN_DSCR ? D_GIF_ERR_NOT_ENOUGH_MEM : error, input);
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return gif_failure(gif->Error, input);
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return gif_failure(gif->Error, input);
            return read_gif_image(*gif, input);
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return gif_failure(gif->Error, input);
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return gif_failure(gif->Error, input);
            break;
        }
        default: // the terminator
            return Status::failure("a GIF with no image");
        }
    }
}

// ---- [BMP]

// The file header (14 bytes), then a BITMAPINFOHEADER or a later, longer
// one; 24 bits a pixel, uncompressed, rows padded to four bytes, bottom-up
// unless the height is negative.
ErrorOr<Bitmap> decode_bmp(Bytes b) {
    if (b.size() < 14 + 40) return Status::failure("a truncated BMP");
    const std::size_t pixels_at = le32(b, 10);
    const std::size_t header = le32(b, 14);
    if (header < 40)
        return Status::failure("a BMP with a " + std::to_string(header) + "-byte header, not 40 or more");
    if (header > b.size() - 14) return Status::failure("a truncated BMP");
    const std::int64_t width = signed32(b, 18);
    const std::int64_t stored_height = signed32(b, 22);
    if (const std::uint32_t bits = le16(b, 28); bits != 24)
        return Status::failure("a BMP of " + std::to_string(bits) + " bits a pixel, not 24");
    if (le32(b, 30) != 0) return Status::failure("a compressed BMP"); // BI_RGB only
    const std::int64_t height = stored_height < 0 ? -stored_height : stored_height;
    if (!sensible_size(width, height)) return size_refused("a BMP", width, height);
    const std::size_t stride = dib_stride(std::size_t(width), 24);
    if (pixels_at < 14 + header) return Status::failure("a BMP whose pixels start inside its header");
    if (pixels_at > b.size() || (b.size() - pixels_at) / stride < std::size_t(height))
        return Status::failure("a truncated BMP");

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
ErrorOr<IconImage> decode_ico(Bytes b) {
    if (b.size() < 6) return Status::failure("a truncated icon");
    if (le16(b, 0) != 0 || le16(b, 2) != 1)
        return Status::failure(le16(b, 0) == 0 && le16(b, 2) == 2 ? "a cursor, not an icon"
                                                                  : "not an icon file");
    const std::size_t count = le16(b, 4);
    if (count == 0) return Status::failure("an icon with no image");
    if (b.size() < 6 + 16 * count) return Status::failure("a truncated icon");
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
    if (at > b.size() || b.size() - at < 40) return Status::failure("a truncated icon");
    if (starts_with(b.subspan(at), "\x89PNG")) return Status::failure("an icon whose image is a PNG");
    if (le32(b, at) != 40)
        return Status::failure("an icon image with a " + std::to_string(le32(b, at)) +
                               "-byte header, not 40");
    const std::int64_t width = signed32(b, at + 4);
    const std::int64_t stacked_height = signed32(b, at + 8);
    const std::size_t bits = le16(b, at + 14);
    if (le32(b, at + 16) != 0) return Status::failure("a compressed icon image"); // BI_RGB only
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Status::failure("an icon image of " + std::to_string(bits) + " bits a pixel");
    if (stacked_height < 0) return Status::failure("an icon image of negative height");
    const std::int64_t height = stacked_height / 2;
    if (!sensible_size(width, height)) return size_refused("an icon image", width, height);

    std::array<std::uint32_t, 256> palette {};
    std::size_t pixels_at = at + 40;
    if (bits <= 8) {
        std::size_t used = le32(b, at + 32);
        if (used == 0) used = std::size_t(1) << bits;
        if (used > palette.size())
            return Status::failure("an icon image of " + std::to_string(used) +
                                   " palette colours, more than 256");
        if (b.size() - pixels_at < 4 * used) return Status::failure("a truncated icon");
        for (std::size_t i = 0; i < used; ++i) palette[i] = le32(b, pixels_at + 4 * i);
        pixels_at += 4 * used;
    }
    const std::size_t w = std::size_t(width), h = std::size_t(height);
    const std::size_t colour_stride = dib_stride(w, bits), mask_stride = dib_stride(w, 1);
    if ((b.size() - pixels_at) / (colour_stride + mask_stride) < h)
        return Status::failure("a truncated icon");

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

ErrorOr<Bitmap> PictureFileDecoder::picture(std::span<const unsigned char> bytes) const {
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return decode_jpeg(bytes);
    if (starts_with(bytes, "GIF87a") || starts_with(bytes, "GIF89a")) return decode_gif(bytes);
    if (starts_with(bytes, "BM")) return decode_bmp(bytes);
    if (bytes.empty()) return Status::failure("an empty file");
    return Status::failure("not a JPEG, GIF or BMP file");
}

ErrorOr<std::vector<IconImage>> PictureFileDecoder::icon(std::span<const unsigned char> bytes) const {
    auto image = decode_ico(bytes);
    if (!image) return image.status();
    std::vector<IconImage> images;
    images.push_back(image.release_value());
    return images;
}

} // namespace gv
