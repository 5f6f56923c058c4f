#include "FreeTypeFonts.h"

#include "framework/CodePage1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <functional>

namespace gv {

namespace {

struct LibraryDeleter {
    void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceDeleter {
    void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

int pixels_of_26_6(FT_Pos v) {
    return int((v + 32) >> 6);
}

struct SizeDeleter {
    void operator()(FT_Size s) const { FT_Done_Size(s); }
};
using SizePtr = std::unique_ptr<std::remove_pointer_t<FT_Size>, SizeDeleter>;

// The glyphs of one font: its face at its own size.
class FreeTypeGlyphs final : public GlyphRenderer {
public:
    FreeTypeGlyphs(FT_Face face, SizePtr size, bool fixed, bool embolden)
        : m_face(face)
        , m_size(std::move(size))
        , m_embolden(embolden)
        , m_load_flags((embolden ? 0 : FT_LOAD_RENDER) |
                       (fixed ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL)) {}

    Glyph render(unsigned char c) override {
        Glyph g;
        if (!load(c, m_load_flags)) return g;
        const FT_GlyphSlot slot = m_face->glyph;
        g.advance = pixels_of_26_6(slot->advance.x);
        if (m_embolden && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.size = { int(bm.width), int(bm.rows) };
        g.coverage.assign(std::size_t(bm.width) * bm.rows, 0);
        for (unsigned y = 0; y < bm.rows; ++y) {
            const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x) {
                unsigned char v =
                    bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
                g.coverage[std::size_t(y) * bm.width + x] = v;
            }
        }
        return g;
    }

    // Loaded as for rendering, hinted and thickened alike, but not rendered.
    std::optional<int> advance(unsigned char c) override {
        if (!load(c, m_load_flags & ~FT_LOAD_RENDER)) return 0;
        return pixels_of_26_6(m_face->glyph->advance.x);
    }

private:
    // The character's glyph into the face's slot, thickened where asked.
    // False where the face has none.
    bool load(unsigned char c, FT_Int32 flags) {
        const char32_t code = c < 0x20 ? 0 : cp1252_to_unicode(c);
        if (code == 0) return false;
        FT_Activate_Size(m_size.get());
        const FT_UInt index = FT_Get_Char_Index(m_face, code);
        if (index == 0 || FT_Load_Glyph(m_face, index, flags) != 0) return false;
        if (m_embolden) FT_GlyphSlot_Embolden(m_face->glyph);
        return true;
    }

    FT_Face m_face;
    SizePtr m_size;
    bool m_embolden;
    FT_Int32 m_load_flags;
};

// What a font is made of: its metrics and the renderer of its glyphs.
struct OpenedFont {
    Font::Metrics metrics;
    std::unique_ptr<GlyphRenderer> renderer;
};

} // namespace

struct FreeTypeFonts::Impl {
    std::span<const EmbeddedFile> files;
    std::span<const FontSubstitute> substitutes;
    std::span<const MeasuredFont> measured;
    LibraryPtr library;
    bool library_tried { false };
    std::map<std::string, FacePtr, std::less<>> faces;

    ErrorOr<FT_Face> face_for(std::string_view file) {
        if (auto it = faces.find(file); it != faces.end()) return FT_Face(it->second.get());
        for (const EmbeddedFile& f : files) {
            if (f.name != file) continue;
            FT_Face face = nullptr;
            if (FT_Error e =
                    FT_New_Memory_Face(library.get(), f.bytes.data(), FT_Long(f.bytes.size()), 0, &face)) {
                return Status::failure("FreeType cannot open " + std::string(file) + " (error " +
                                       std::to_string(e) + ")");
            }
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            return FT_Face((faces[std::string(file)] = FacePtr(face)).get());
        }
        return Status::failure("no embedded font file " + std::string(file));
    }

    ErrorOr<OpenedFont> open(const FontRequest& asked);
};

namespace {

// A font measured when the program was built: text is measured from the
// table, and FreeType opens the face when the first glyph is drawn.
class MeasuredGlyphs final : public GlyphRenderer {
public:
    MeasuredGlyphs(const MeasuredFont& measured, std::function<ErrorOr<OpenedFont>()> open)
        : m_measured(measured)
        , m_open(std::move(open)) {}

    Glyph render(unsigned char c) override {
        if (!m_real) {
            // The face opened when the program was built: one that will not
            // open now (out of memory) draws nothing, as a glyph FreeType
            // cannot load draws nothing.
            auto opened = m_open();
            if (!opened) return {};
            m_real = std::move(opened.value().renderer);
        }
        return m_real->render(c);
    }
    std::optional<int> advance(unsigned char c) override { return m_measured.advances[c]; }

private:
    const MeasuredFont& m_measured;
    std::function<ErrorOr<OpenedFont>()> m_open;
    std::unique_ptr<GlyphRenderer> m_real;
};

} // namespace

FreeTypeFonts::FreeTypeFonts(std::span<const EmbeddedFile> files, std::span<const FontSubstitute> substitutes,
                             std::span<const MeasuredFont> measured)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->files = files;
    m_impl->substitutes = substitutes;
    m_impl->measured = measured;
}

FreeTypeFonts::~FreeTypeFonts() = default;

std::string_view FreeTypeFonts::stand_in(const FontRequest& asked) const {
    const FontSubstitute* sub = choose_substitute(m_impl->substitutes, asked);
    return sub ? sub->file : std::string_view {};
}

ErrorOr<const Font*> FreeTypeFonts::font(const FontRequest& asked) {
    auto key = std::make_tuple(std::string(asked.face), asked.centipoints, asked.weight);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return static_cast<const Font*>(it->second.get());
    std::unique_ptr<Font> made;
    const auto measured = std::ranges::find(m_impl->measured, asked, &MeasuredFont::request);
    if (measured != m_impl->measured.end()) {
        Impl* impl = m_impl.get();
        made = std::make_unique<Font>(
            measured->metrics,
            std::make_unique<MeasuredGlyphs>(*measured, [impl, asked] { return impl->open(asked); }));
    } else {
        auto opened = m_impl->open(asked);
        if (!opened) return opened.status();
        made = std::make_unique<Font>(opened.value().metrics, std::move(opened.value().renderer));
    }
    return static_cast<const Font*>((m_fonts[key] = std::move(made)).get());
}

ErrorOr<OpenedFont> FreeTypeFonts::Impl::open(const FontRequest& asked) {
    // Started at the first face: a start whose first screen's fonts were
    // measured when building waits for none of FreeType.
    if (!library_tried) {
        library_tried = true;
        FT_Library started = nullptr;
        if (FT_Init_FreeType(&started) == 0) library.reset(started);
    }
    if (!library) {
        return Status::failure("FreeType did not start");
    }

    const FontSubstitute* sub = choose_substitute(substitutes, asked);
    if (!sub) {
        return Status::failure("no font can stand in for \"" + std::string(asked.face) + "\"");
    }
    auto opened = face_for(sub->file);
    if (!opened) return opened.status();
    FT_Face face = opened.value();

    // Each font keeps a size object of its own on the shared face, since its
    // glyphs are rendered later, between other fonts' glyphs.
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0) {
        return Status::failure("FreeType cannot make a size of " + std::string(sub->file));
    }
    SizePtr own_size(size);
    FT_Activate_Size(size);
    const bool fixed = !FT_IS_SCALABLE(face);
    FT_Error e = 0;
    if (fixed) {
        e = FT_Select_Size(face, 0);
    } else {
        // Points at 96 pixels per inch.
        const int pixels = int(std::lround(asked.centipoints * 96.0 / 7200.0));
        e = FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    }
    if (e) {
        return Status::failure("FreeType cannot size " + std::string(sub->file));
    }

    Font::Metrics metrics;
    metrics.ascent = pixels_of_26_6(face->size->metrics.ascender);
    const int descent = -pixels_of_26_6(face->size->metrics.descender);
    metrics.line_height = sub->cell_height > 0 ? sub->cell_height : metrics.ascent + descent;
    if (!fixed && face->units_per_EM > 0) {
        const double scale = double(face->size->metrics.y_ppem) / face->units_per_EM;
        metrics.underline_offset = std::max(1, int(std::lround(-face->underline_position * scale)));
        metrics.underline_thickness = std::max(1, int(std::lround(face->underline_thickness * scale)));
    } else {
        metrics.underline_offset = std::min(descent, 1);
        metrics.underline_thickness = 1;
    }

    // A face asked for well above the weight its stand-in is drawn at (bold
    // from a regular file) is thickened, as a font mapper synthesises bold.
    const bool embolden = !fixed && asked.weight - sub->weight >= 200;
    return OpenedFont { metrics,
                        std::make_unique<FreeTypeGlyphs>(face, std::move(own_size), fixed, embolden) };
}

} // namespace gv
