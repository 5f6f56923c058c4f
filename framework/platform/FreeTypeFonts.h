#pragma once

#include "framework/EmbeddedFile.h"
#include "framework/Font.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>

namespace gv {

// Renders the embedded faces with FreeType, once per face, size and weight.
// A font measured when the program was built is laid out from its table;
// FreeType starts, and its face opens, when the first of its glyphs is drawn.
class FreeTypeFonts final : public FontProvider {
public:
    FreeTypeFonts(std::span<const EmbeddedFile> files, std::span<const FontSubstitute> substitutes,
                  std::span<const MeasuredFont> measured = {});
    ~FreeTypeFonts() override;

    ErrorOr<const Font*> font(const FontRequest&) override;
    // The embedded file that stands in for a font, or empty when none does.
    std::string_view stand_in(const FontRequest&) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> m_fonts;
};

} // namespace gv
