#pragma once

// What the build's source generators (embed, predecode, premeasure) share:
// the accessor that lists a generated table, and writing the file whole.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace generated {

// `std::span<const Element> function()` over the first `count` rows of
// `table`; a qualified "ns::name" is defined inside namespace ns.
inline std::string accessor(std::string function, const std::string& element, const std::string& table,
                            std::size_t count) {
    std::string ns;
    if (auto colons = function.rfind("::"); colons != std::string::npos) {
        ns = function.substr(0, colons);
        function = function.substr(colons + 2);
    }
    std::string text;
    if (!ns.empty()) text += "namespace " + ns + " {\n";
    text += "std::span<const " + element + "> " + function + "()\n{\n    return { " + table + ", " +
            std::to_string(count) + " };\n}\n";
    if (!ns.empty()) text += "}\n";
    return text;
}

// Through a file beside it, renamed over it: a build stopped halfway leaves
// no half-written source behind. False, said on stderr, when it cannot.
inline bool write(const char* tool, const std::string& path, const std::string& text) {
    std::ofstream out(path + ".tmp", std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
        return false;
    }
    std::filesystem::rename(path + ".tmp", path);
    return true;
}

} // namespace generated
