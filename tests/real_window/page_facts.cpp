// What the real-window tests expect to see, drawn on the headless desktop
// (1024 x 768):
//   page_facts
// prints, for every fighter page in page order, what it takes to open the
// page from the grid and check it:
//   <fighter> <version> <cell x> <cell y> <a gold pixel x y> <a white pixel x y>
// The cell is the centre of the fighter's portrait relative to the grid
// window; the pixels are relative to the page window, the first gold pixel of
// its first row's name and the first white pixel of its input.
//   page_facts pixel <screen> <x> <y>
// prints the colour, "r g b", of a screen's window at (x, y) when it first
// shows, before any input; and
//   page_facts capture <screen> <file>
// writes that whole first frame as raw RGB.
#include "framework/Application.h"
#include "framework/AssetStore.h"
#include "framework/headless/HeadlessDesktop.h"
#include "framework/platform/FreeTypeFonts.h"
#include "framework/platform/PictureFileDecoder.h"
#include "layouts/FighterPageLayout.h"
#include "screens/Guide.h"
#include "screens/ScreenId.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::optional<gv::Point> first_pixel(const gv::Screen& s, std::string_view label, gv::Rgb colour) {
    const gv::Control* c = s.find(label);
    if (!c) return std::nullopt;
    for (int y = c->rect.y; y < c->rect.bottom(); ++y)
        for (int x = c->rect.x; x < c->rect.right(); ++x)
            if (s.surface().pixel(x, y) == colour) return gv::Point { x, y };
    return std::nullopt;
}

// The first frame of a screen named as the registry names it, or null.
const gv::Screen* first_frame(gv::Application& app, std::string_view name) {
    const auto* at = std::find(grimveil::kScreenNames.begin(), grimveil::kScreenNames.end(), name);
    if (at == grimveil::kScreenNames.end()) {
        std::fprintf(stderr, "page_facts: no screen %s\n", std::string(name).c_str());
        return nullptr;
    }
    const auto index = gv::ScreenIndex(at - grimveil::kScreenNames.begin());
    if (!app.show(index)) return nullptr;
    app.loaded(index)->repaint();
    return app.loaded(index);
}

} // namespace

int main(int argc, char** argv) {
    using namespace grimveil;
    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop({ 1024, 768 });
    gv::PictureFileDecoder decoder;
    gv::AssetStore assets(embedded_assets(), decoder);
    gv::FreeTypeFonts fonts(embedded_fonts(), font_substitutes());
    gv::Application app(registry(), { desktop, assets, fonts, clock });
    const std::string_view verb = argc > 1 ? argv[1] : "";
    if (verb == "pixel" && argc == 5) {
        const gv::Screen* s = first_frame(app, argv[2]);
        if (!s) return 1;
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= s->surface().width() || y >= s->surface().height()) {
            std::fprintf(stderr, "page_facts: (%d, %d) is outside %s\n", x, y, argv[2]);
            return 1;
        }
        const gv::Rgb c = s->surface().pixel(x, y);
        std::printf("%d %d %d\n", gv::red_of(c), gv::green_of(c), gv::blue_of(c));
        return 0;
    }
    if (verb == "capture" && argc == 4) {
        const gv::Screen* s = first_frame(app, argv[2]);
        if (!s) return 1;
        std::vector<char> rgb;
        for (int y = 0; y < s->surface().height(); ++y)
            for (int x = 0; x < s->surface().width(); ++x) {
                const gv::Rgb c = s->surface().pixel(x, y);
                rgb.insert(rgb.end(), { char(gv::red_of(c)), char(gv::green_of(c)), char(gv::blue_of(c)) });
            }
        std::ofstream out(argv[3], std::ios::binary);
        out.write(rgb.data(), std::streamsize(rgb.size()));
        return out.flush() ? 0 : 1;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: page_facts | pixel <screen> <x> <y> | capture <screen> <file>\n");
        return 2;
    }
    if (!app.show(index_of(ScreenId::Moves001))) return 1;
    const gv::Screen& grid = *app.loaded(index_of(ScreenId::Moves001));
    for (int page = 1; page <= layouts::kFighters; ++page) {
        const layouts::Fighter& f = layouts::fighter_on_page(page);
        const gv::Rect cell = grid.find(layouts::names_of(f).portrait_tile)->visible_rect;
        if (!app.show(page_of(f))) return 1;
        app.loaded(page_of(f))->repaint();
        const gv::Screen& s = *app.loaded(page_of(f));
        // The first row's labels are the lowest-numbered: Label1 the name,
        // Label2 its input (Nocthar's first row is a heading alone, so its
        // white pixel comes from the first impersonation's input, Label3).
        const auto gold = first_pixel(s, "Label1", gv::rgb(255, 192, 2));
        const auto white = first_pixel(s, f.name == "Nocthar" ? "Label3" : "Label2", gv::rgb(255, 255, 255));
        if (!gold || !white) {
            std::fprintf(stderr, "page_facts: no gold or white pixel on %s\n", std::string(s.name()).c_str());
            return 1;
        }
        std::printf("%s %s %d %d %d %d %d %d\n", std::string(f.name).c_str(),
                    std::string(f.page_version).c_str(), cell.x + cell.width / 2, cell.y + cell.height / 2,
                    gold->x, gold->y, white->x, white->y);
        app.unload(page_of(f));
    }
    return 0;
}
