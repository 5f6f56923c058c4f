// Renders every screen of the guide through the headless window layer into
// <dir>/<Screen>.png, as each looks when opened; the start-up screen once it
// has written its whole word.
//   grimveil-snapshots [--scale N] [dir]
// --scale writes each picture N times its size, every pixel an N x N block,
// as a desktop that scales by N shows it.
#include "framework/Application.h"
#include "framework/AssetStore.h"
#include "framework/Enlarge.h"
#include "framework/EventLoop.h"
#include "framework/headless/HeadlessDesktop.h"
#include "framework/platform/FreeTypeFonts.h"
#include "framework/platform/PictureFileDecoder.h"
#include "screens/Guide.h"

#include <png.h>

#include <cerrno>
#include <charconv>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What a PNG write touches after its setjmp, kept out of the frame that
// calls setjmp so that a longjmp from libpng skips no destructor.
struct PngWriting {
    png_structp png { nullptr };
    png_infop info { nullptr };
    std::vector<png_byte> row;
    ~PngWriting() { png_destroy_write_struct(&png, &info); }
};

// 8-bit RGB with libpng's defaults otherwise: the settings the gallery's
// files were first written with, so that they stay byte for byte the same.
bool write_png(PngWriting& w, std::FILE* file, const gv::Bitmap& picture) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, file);
    png_set_IHDR(w.png, w.info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < picture.height(); ++y) {
        const gv::Rgb* src = picture.row(y);
        png_byte* dst = w.row.data();
        for (int x = 0; x < picture.width(); ++x, dst += 3) {
            dst[0] = png_byte(gv::red_of(src[x]));
            dst[1] = png_byte(gv::green_of(src[x]));
            dst[2] = png_byte(gv::blue_of(src[x]));
        }
        png_write_row(w.png, w.row.data());
    }
    png_write_end(w.png, w.info);
    return true;
}

gv::Status save_png(const gv::Bitmap& picture, const std::string& path) {
    PngWriting w;
    w.row.resize(std::size_t(picture.width()) * 3);
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.info) return gv::Status::failure("out of memory");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return gv::Status::failure(std::strerror(errno));
    const bool written = write_png(w, file, picture) && !std::ferror(file);
    const bool closed = std::fclose(file) == 0; // a full disk may show only here
    if (!written || !closed) return gv::Status::failure(std::strerror(errno));
    return gv::Status::ok();
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = "build/snapshots";
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--scale" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
            if (error != std::errc {} || end != value.data() + value.size() || scale < 1 || scale > 8) {
                std::fprintf(stderr, "snapshots: --scale takes a whole number from 1 to 8, not %s\n",
                             argv[i]);
                return 2;
            }
        } else if (!arg.starts_with("-")) {
            dir = arg;
        } else {
            std::fprintf(stderr, "usage: grimveil-snapshots [--scale N] [dir]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(dir);
    if (gv::Status registry = grimveil::check_registry(); !registry) {
        std::fprintf(stderr, "snapshots: %s\n", registry.error().c_str());
        return 1;
    }
    gv::PictureFileDecoder decoder;
    gv::AssetStore assets(grimveil::embedded_assets(), decoder, grimveil::predecoded_pictures());
    gv::FreeTypeFonts fonts(grimveil::embedded_fonts(), grimveil::font_substitutes(),
                            grimveil::premeasured_fonts());
    int failures = 0;
    const auto screens = grimveil::registry();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        gv::VirtualClock clock;
        gv::HeadlessDesktop desktop({ 1024, 768 });
        desktop.set_clock(&clock);
        gv::Application app(screens, { desktop, assets, fonts, clock });
        const auto index = gv::ScreenIndex(i);
        if (gv::Status s = app.start(index); !s) {
            std::fprintf(stderr, "snapshots: %s\n", s.error().c_str());
            ++failures;
            continue;
        }
        // Long enough for the splash to write its whole word, short of its hand-over.
        if (index == grimveil::start_screen()) gv::EventLoop(app, desktop, clock).run_for(4000);
        const gv::Screen* screen = app.loaded(index);
        const std::string name(screens[i].layout->name);
        if (!screen) {
            std::fprintf(stderr, "snapshots: %s closed itself\n", name.c_str());
            ++failures;
            continue;
        }
        const std::string path = (dir / (name + ".png")).string();
        if (gv::Status saved =
                save_png(scale == 1 ? screen->surface() : gv::enlarged(screen->surface(), scale), path);
            !saved) {
            std::fprintf(stderr, "snapshots: cannot write %s: %s\n", path.c_str(), saved.error().c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
