// System colours come from the window system's colour scheme, and a scheme
// changed while the program runs repaints every shown screen whole.
#include "Fixtures.h"
#include "Harness.h"

#include "layouts/Fonts.h"

#include <gtest/gtest.h>

namespace grimveil::testing {
namespace {

using gv::rgb;
// Scales a pixel count by 15 into the units the layout records take, so px(10) is 150; every
// position and size in the swatch layout goes through it.
constexpr int px(int pixels) {
    return pixels * 15;
}

// No two colours alike, and none of them the standard scheme's.
constexpr gv::ColorScheme kOtherScheme { .window = rgb(10, 20, 30),
                                         .window_text = rgb(40, 50, 60),
                                         .active_border = rgb(70, 80, 90),
                                         .button_face = rgb(100, 110, 120),
                                         .button_text = rgb(250, 240, 0) };

// Builds an opaque 10 x 10 label on row 10 at the given column, with the raw value as its back
// colour, so the pixel at its centre shows that value as resolved when the label is painted.
constexpr gv::ControlRecord swatch(std::string_view name, int left, std::uint32_t back) {
    return { .kind = gv::ControlKind::Label,
             .name = name,
             .left = px(left),
             .top = px(10),
             .width = px(10),
             .height = px(10),
             .back_color = { back },
             .back_style = gv::BackStyle::Opaque };
}

// The swatches sit at columns 10 to 110 in steps of 20, so no two 10-wide swatches touch and each
// centre pixel is the swatch's own colour.
constexpr gv::ControlRecord kSwatches[] = {
    swatch("Window", 10, 0x80000005),
    swatch("WindowText", 30, 0x80000008),
    swatch("ActiveBorder", 50, 0x8000000A),
    swatch("ButtonFace", 70, 0x8000000F),
    swatch("ButtonText", 90, 0x80000012),
    swatch("Direct", 110, 0x00336699),
    // Text in the label's default fore colour, button text, on black.
    { .kind = gv::ControlKind::Label,
      .name = "Text",
      .left = px(10),
      .top = px(30),
      .width = px(80),
      .height = px(20),
      .caption = "MMMMMMMM",
      .font = layouts::kFixedsys9,
      .back_color = { 0x00000000 },
      .back_style = gv::BackStyle::Opaque },
};
// The form's back colour uses the same value as the ButtonFace swatch, which the first test checks
// at a corner pixel. The 130 x 60 client area holds the last swatch, which ends at 120, and the
// text row, which ends at 50.
constexpr gv::ScreenLayout kSwatchLayout { .name = "Swatches",
                                           .caption = "Swatches",
                                           .back_color = { 0x8000000F },
                                           .client_width = px(130),
                                           .client_height = px(60),
                                           .controls = kSwatches };
// Only one screen is defined, which the helpers below reach as loaded(0) and window(0).
const gv::ScreenDefinition kSwatchScreens[] = { { &kSwatchLayout, {} } };

// Holds the colour expected at one swatch's centre under the standard scheme and under
// kOtherScheme.
struct Swatch {
    std::string_view name;
    gv::Rgb standard;
    gv::Rgb other;
};
// Direct's 0x00336699 is read with its low byte as red, giving rgb(0x99, 0x66, 0x33) under both
// schemes, since the scheme must not touch it.
constexpr Swatch kCases[] = {
    { "Window", rgb(255, 255, 255), kOtherScheme.window },
    { "WindowText", rgb(0, 0, 0), kOtherScheme.window_text },
    { "ActiveBorder", rgb(192, 192, 192), kOtherScheme.active_border },
    { "ButtonFace", rgb(192, 192, 192), kOtherScheme.button_face },
    { "ButtonText", rgb(0, 0, 0), kOtherScheme.button_text },
    { "Direct", rgb(0x99, 0x66, 0x33), rgb(0x99, 0x66, 0x33) },
};

// The desktop's pixel in the middle of a control: what was presented.
gv::Rgb shown_at(const FixtureProgram& p, std::string_view control) {
    // The control's rect is offset by the window frame's origin, and half its size is added, so
    // the sample lands on the desktop at the control's centre, clear of its edges.
    const gv::Rect r = p.app.loaded(0)->find(control)->screen_rect;
    const gv::Rect frame = p.desktop.window(0)->frame;
    return p.desktop.pixel({ frame.x + r.x + r.width / 2, frame.y + r.y + r.height / 2 });
}
// Scans every pixel of the Text label in window 0's last presented bitmap and returns true on the
// first match. Unlike shown_at, no frame offset is added, since the bitmap is indexed in the
// window's own coordinates.
bool text_drawn_in(const FixtureProgram& p, gv::Rgb colour) {
    const gv::Rect r = p.app.loaded(0)->find("Text")->screen_rect;
    const gv::Bitmap& shown = *p.desktop.presented(0);
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
            if (shown.pixel(x, y) == colour) return true;
    return false;
}

TEST(ColorScheme, EachSystemColourIsTheSchemesOwn) {
    // Both programs run the same screens and differ only in the scheme, so any difference at a
    // swatch comes from the scheme.
    FixtureProgram standard { kSwatchScreens }, other { kSwatchScreens };
    // The scheme is set before start, so the very first paint already uses it.
    other.desktop.set_color_scheme(kOtherScheme);
    for (FixtureProgram* p : { &standard, &other }) ASSERT_TRUE(p->app.start(0).is_ok());
    for (const Swatch& c : kCases) {
        EXPECT_EQ(shown_at(standard, c.name), c.standard) << c.name << " in the standard scheme";
        EXPECT_EQ(shown_at(other, c.name), c.other) << c.name << " in another scheme";
    }
    // The pixel one in from the frame's corner lies outside every control, so it shows the form's
    // own back colour.
    const gv::Rect frame = other.desktop.window(0)->frame;
    EXPECT_EQ(other.desktop.pixel({ frame.x + 1, frame.y + 1 }), kOtherScheme.button_face)
        << "the form's colour";
    EXPECT_TRUE(text_drawn_in(other, kOtherScheme.button_text)) << "the caption in the scheme's button text";
}

TEST(ColorScheme, AChangeWhileRunningRepaintsEveryShownScreenWhole) {
    Guide g;
    g.start_at_main_menu();
    g.click_control(ScreenId::Main001, "ClickSecrets");
    g.advance(100);
    ASSERT_TRUE(g.shown(ScreenId::Secrets001));
    const gv::Rect rule = g.control(ScreenId::Secrets001, "Label6").screen_rect;
    const gv::Rect page = g.window(ScreenId::Secrets001)->frame;
    // Samples 300 columns into the page on the rule's top row. The lambda reads the desktop afresh
    // on each call, but page and rule stay as captured before the change.
    auto rule_pixel = [&] { return g.desktop.pixel({ page.x + 300, page.y + rule.y }); };
    ASSERT_EQ(rule_pixel(), rgb(192, 192, 192)) << "a rule in the standard scheme's active border";
    // These are copies, so the present counters from before the change survive for comparison.
    const auto main_before = *g.window(ScreenId::Main001);
    const auto page_before = *g.window(ScreenId::Secrets001);

    // Scheduled 40 ms ahead, so the scheme change arrives from the desktop in the middle of the
    // following advance(100), not as a call made by the test.
    g.desktop.script(g.clock.now_ms() + 40, [](gv::HeadlessDesktop& d) { d.set_color_scheme(kOtherScheme); });
    g.advance(100);
    EXPECT_EQ(rule_pixel(), kOtherScheme.active_border) << "the rule in the new scheme";
    const auto page_after = *g.window(ScreenId::Secrets001);
    const auto main_after = *g.window(ScreenId::Main001);
    // A whole repaint presents at least width x height pixels of the page; for a 600 x 400 page
    // that is at least 240000 more.
    EXPECT_GE(page_after.presented_pixels - page_before.presented_pixels,
              std::int64_t(page.width) * page.height)
        << "the page presented whole";
    EXPECT_GT(main_after.presents, main_before.presents) << "the main menu painted again too";
    // One scratch bitmap is shared by both checks, each comparing what the window last presented
    // with a fresh paint of its loaded screen.
    gv::Bitmap scratch;
    for (ScreenId id : { ScreenId::Main001, ScreenId::Secrets001 })
        EXPECT_TRUE(
            presented_is_fresh_paint(g.desktop, *g.app.loaded(index_of(id)), int(index_of(id)), scratch));
    // The streamed message is evaluated only on failure, when errors is non-empty, so front() is
    // never called on an empty list.
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

} // namespace
} // namespace grimveil::testing
