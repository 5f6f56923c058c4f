// Writes a C++ source that holds pictures already decoded, by the program's
// own decoder, so that what the first frame shows waits for no decoder at
// run time and its pixels are the ones the program would have decoded.
//   predecode <output.cpp> <function> <file>...
// defines std::span<const gv::EmbeddedPicture> <function>() listing the
// pictures by their asset names (the file names without their extensions),
// in the order given. A file that does not decode fails the build.
#include "framework/EmbeddedFile.h"
#include "framework/platform/PictureFileDecoder.h"

#include "../GeneratedSource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: predecode <output.cpp> <function> <file>...\n");
        return 2;
    }
    gv::PictureFileDecoder decoder;
    std::string out_text = "#include \"framework/EmbeddedFile.h\"\n\n#include <cstdint>\n\nnamespace {\n";
    std::string table;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "predecode: cannot read %s\n", argv[i]);
            return 1;
        }
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        auto decoded = decoder.picture(bytes);
        if (!decoded) {
            std::fprintf(stderr, "predecode: %s does not decode\n", argv[i]);
            return 1;
        }
        const gv::Bitmap& picture = decoded.value();
        const std::string array = "pixels" + std::to_string(i - 3);
        const std::size_t count = std::size_t(picture.width()) * std::size_t(picture.height());
        out_text += "const std::uint32_t " + array + "[] = {";
        char word[16];
        for (std::size_t p = 0; p < count; ++p) {
            if (p % 12 == 0) out_text += "\n";
            std::snprintf(word, sizeof word, "0x%06x,", unsigned(picture.data()[p]));
            out_text += word;
        }
        out_text += "\n};\n";
        table += "    { \"" + std::filesystem::path(argv[i]).stem().string() + "\", " +
                 std::to_string(picture.width()) + ", " + std::to_string(picture.height()) + ", " + array +
                 " },\n";
    }
    out_text += "const gv::EmbeddedPicture pictures[] = {\n" + table;
    if (argc == 3) out_text += "    { \"\", 0, 0, {} },\n";
    out_text += "};\n}\n\n";
    out_text += generated::accessor(argv[2], "gv::EmbeddedPicture", "pictures", std::size_t(argc - 3));
    if (!generated::write("predecode", argv[1], out_text)) return 1;
    return 0;
}
