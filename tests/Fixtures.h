/*
 * Test support for the guide: stream operators so gtest can print rectangles and points, a picture
 * source filled with made-up bitmaps, and FixtureProgram, which wires a headless desktop, FreeType
 * fonts, the application and its event loop to one virtual clock. Tests drive time with advance
 * and read results through pixel or through the errors the application reports.
 * presented_is_fresh_paint checks that what a window was last given matches a full repaint of its
 * screen.
 */
#pragma once

#include "framework/Application.h"
#include "framework/EventLoop.h"
#include "framework/headless/HeadlessDesktop.h"
#include "framework/platform/FreeTypeFonts.h"
#include "layouts/Records.h"
#include "screens/Guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace gv {
inline std::ostream& operator<<(std::ostream& o, Rect r) {
    return o << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}
inline std::ostream& operator<<(std::ostream& o, Point p) {
    return o << "(" << p.x << ", " << p.y << ")";
}
} // namespace gv

namespace grimveil::testing {

// Pictures made in the test: each row of a "rows" picture has its own colour,
// so a test can tell which row landed where.
class FixturePictures final : public gv::PictureSource {
public:
    // In rows the red channel is ten times the row number: row 0 is black and row 9 is rgb(90, 0,
    // 0).
    FixturePictures() {
        add("blue16", gv::Bitmap(16, 16, gv::rgb(0, 0, 255)));
        add("yellow8", gv::Bitmap(8, 8, gv::rgb(255, 255, 0)));
        add("big100", gv::Bitmap(100, 100, gv::rgb(0, 128, 0)));
        gv::Bitmap rows(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) rows.set_pixel(x, y, gv::rgb(10 * y, 0, 0));
        add("rows", std::move(rows));
    }
    void add(std::string name, gv::Bitmap b) {
        // Each bitmap lives behind its own pointer, so an address handed out by picture keeps
        // pointing at it when other names are added.
        m_pictures[std::move(name)] = std::make_unique<gv::Bitmap>(std::move(b));
    }
    gv::ErrorOr<const gv::Bitmap*> picture(std::string_view name) override {
        auto it = m_pictures.find(std::string(name));
        if (it == m_pictures.end()) return gv::Status::failure("no picture named " + std::string(name));
        return it->second.get();
    }
    gv::ErrorOr<const std::vector<gv::IconImage>*> icon(std::string_view name) override {
        // The fixture has no icons, so every request fails.
        return gv::Status::failure("no icon named " + std::string(name));
    }

private:
    std::map<std::string, std::unique_ptr<gv::Bitmap>> m_pictures;
};

// A small program of the test's own screens on the headless desktop.
struct FixtureProgram {
    // Members are built in declaration order, not in this list's order: clock and pictures exist
    // before app takes references to them, so app must stay declared after desktop, pictures,
    // fonts and clock.
    explicit FixtureProgram(std::span<const gv::ScreenDefinition> screens, gv::Size display = { 640, 480 },
                            std::span<const gv::FontSubstitute> substitutes = font_substitutes())
        : desktop(display)
        , fonts(embedded_fonts(), substitutes)
        , app(screens, { desktop, pictures, fonts, clock }) {
        desktop.set_clock(&clock);
        // Every line the application reports is kept in errors for the test to inspect.
        app.set_reporter([this](std::string_view line) { errors.emplace_back(line); });
    }
    // Lets time pass through the program's own event loop.
    void advance(std::int64_t ms) { loop.run_for(ms); }
    // The screen must be loaded, because what loaded returns is dereferenced without a check.
    gv::Rgb pixel(gv::ScreenIndex screen, int x, int y) const {
        return app.loaded(screen)->surface().pixel(x, y);
    }

    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop;
    FixturePictures pictures;
    gv::FreeTypeFonts fonts;
    gv::Application app;
    gv::EventLoop loop { app, desktop, clock };
    std::vector<std::string> errors;
};

constexpr gv::ControlRecord picture_box(std::string_view name, std::string_view parent, int left, int top,
                                        int width, int height, std::string_view picture = {},
                                        gv::OleColor back = { 0x00FFFFFF },
                                        gv::Border border = gv::Border::None, bool visible = true,
                                        gv::AutoSize auto_size = gv::AutoSize::Off) {
    return { .kind = gv::ControlKind::PictureBox,
             .name = name,
             .parent = parent,
             .left = left,
             .top = top,
             .width = width,
             .height = height,
             .visible = visible,
             .picture = picture,
             .back_color = back,
             .border = border,
             .auto_size = auto_size };
}

using layouts::hot_spot;

// Whether the pixels a screen's window was given are those of a paint of the
// whole screen from its model now: a changed rectangle left off a present
// shows as a difference. The fresh paint goes into `scratch`, kept by a
// caller that checks often.
inline ::testing::AssertionResult presented_is_fresh_paint(const gv::HeadlessDesktop& desktop,
                                                           const gv::Screen& screen, int tag,
                                                           gv::Bitmap& scratch) {
    const gv::Bitmap* presented = desktop.presented(tag);
    if (!presented) return ::testing::AssertionFailure() << screen.name() << " has no window";
    // Scratch is remade only when the size changes, so a caller that checks often reuses one
    // bitmap.
    if (scratch.size() != screen.surface().size())
        scratch = gv::Bitmap(screen.surface().width(), screen.surface().height());
    const gv::Bitmap& fresh = scratch;
    {
        // The paint covers every pixel: it starts by filling the whole surface.
        gv::Painter painter(scratch);
        // The painter's block ends before any pixel of the paint is read.
        screen.paint(painter, scratch.rect());
    }
    // Sizes are compared first, because the row loop below reads fresh's width from each presented
    // row.
    if (presented->size() != fresh.size())
        return ::testing::AssertionFailure()
               << screen.name() << ": the window holds " << presented->width() << " x " << presented->height()
               << " pixels, the screen paints " << fresh.width() << " x " << fresh.height();
    int differing = 0;
    gv::Point first;
    for (int y = 0; y < fresh.height(); ++y) {
        const gv::Rgb* a = presented->row(y);
        const gv::Rgb* b = fresh.row(y);
        // Identical rows are skipped whole; only a row that differs is walked pixel by pixel.
        if (std::equal(a, a + fresh.width(), b)) continue;
        // The post-increment lets only the first difference record its place: if (3, 2) and (7, 2)
        // differ, first is (3, 2) and differing ends at 2.
        for (int x = 0; x < fresh.width(); ++x)
            if (a[x] != b[x] && differing++ == 0) first = { x, y };
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << screen.name() << ": " << differing
                                         << " presented pixels differ from a fresh paint, the first at "
                                         << first << std::hex << ": 0x" << presented->pixel(first.x, first.y)
                                         << " shown, 0x" << fresh.pixel(first.x, first.y) << " painted";
}

// For a single check, the scratch bitmap is made and dropped within the call.
inline ::testing::AssertionResult presented_is_fresh_paint(const gv::HeadlessDesktop& desktop,
                                                           const gv::Screen& screen, int tag) {
    gv::Bitmap scratch;
    return presented_is_fresh_paint(desktop, screen, tag, scratch);
}

} // namespace grimveil::testing
