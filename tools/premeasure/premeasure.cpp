// Writes a C++ source that holds the fonts of the start screen's labels
// measured by the program's own renderer: their metrics and every
// character's advance, so that the start screen is laid out before any face
// is opened, and its first frame, which shows none of its letters, waits for
// no font at all.
//   premeasure <output.cpp> <function>
// defines std::span<const gv::MeasuredFont> <function>(). A font that cannot
// be had fails the build.
#include "framework/EmbeddedFile.h"
#include "framework/platform/FreeTypeFonts.h"
#include "layouts/Fonts.h"
#include "layouts/SplashLayout.h"

#include "../GeneratedSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace grimveil {
std::span<const gv::EmbeddedFile> embedded_fonts();
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: premeasure <output.cpp> <function>\n");
        return 2;
    }
    // The fonts the screen's build asks for: those of its labels with a
    // caption or sized to their text.
    std::vector<gv::FontRequest> requests;
    for (const gv::ControlRecord& c : grimveil::layouts::kSplashLayout.controls)
        if (c.kind == gv::ControlKind::Label && (!c.caption.empty() || c.auto_size == gv::AutoSize::On) &&
            std::ranges::find(requests, c.font) == requests.end())
            requests.push_back(c.font);

    gv::FreeTypeFonts fonts(grimveil::embedded_fonts(), grimveil::layouts::kFontSubstitutes);
    std::string table;
    for (const gv::FontRequest& asked : requests) {
        auto font = fonts.font(asked);
        if (!font) {
            std::fprintf(stderr, "premeasure: %s\n", font.error().c_str());
            return 1;
        }
        const gv::Font::Metrics& m = font.value()->metrics();
        table += "    { { \"" + std::string(asked.face) + "\", " + std::to_string(asked.centipoints) + ", " +
                 std::to_string(asked.weight) + " },\n      { " + std::to_string(m.ascent) + ", " +
                 std::to_string(m.line_height) + ", " + std::to_string(m.underline_offset) + ", " +
                 std::to_string(m.underline_thickness) + " },\n      {";
        for (int code = 0; code < 256; ++code) {
            const char character = char(code);
            if (code % 32 == 0) table += "\n        ";
            table += std::to_string(font.value()->text_width({ &character, 1 })) + ",";
        }
        table += " } },\n";
    }
    std::string out_text =
        "#include \"framework/Font.h\"\n\nnamespace {\nconst gv::MeasuredFont fonts[] = {\n" + table +
        (requests.empty() ? "    {},\n" : "") + "};\n}\n\n";
    out_text += generated::accessor(argv[2], "gv::MeasuredFont", "fonts", requests.size());
    if (!generated::write("premeasure", argv[1], out_text)) return 1;
    return 0;
}
