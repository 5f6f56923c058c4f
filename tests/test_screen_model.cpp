// Painting, caption layout and hit testing on small fixture layouts.
#include "Fixtures.h"

#include "framework/CaptionLayout.h"
#include "framework/CodePage1252.h"
#include "framework/Twips.h"
#include "layouts/Fonts.h"

#include <gtest/gtest.h>

#include <tuple>

namespace grimveil::testing {
namespace {

using gv::rgb;
// Converts a pixel count to twips at 15 twips per pixel, the scale the screens convert back with:
// px(10) is 150 twips and paints as 10 pixels, and the Labels tests read 720 twips back as 48
// pixels.
constexpr int px(int pixels) {
    return pixels * 15;
}

// The low byte is red, then green, then blue, as the painting tests show: kRed (0x000000FF) paints
// rgb(255, 0, 0) and kBlue (0x00FF0000) paints rgb(0, 0, 255).
constexpr gv::OleColor kGrey { 0x00808080 };
constexpr gv::OleColor kWhite { 0x00FFFFFF };
constexpr gv::OleColor kGreen { 0x0000FF00 };
constexpr gv::OleColor kRed { 0x000000FF };
constexpr gv::OleColor kBlue { 0x00FF0000 };
constexpr gv::OleColor kYellow { 0x0000FFFF };
constexpr gv::OleColor kMagenta { 0x00FF00FF };

// Layout order matters. "Top" (x 10..39) overlaps "Under" (x 20..49), and the earlier picture
// control paints above. "Spill" sits inside the bordered "Box", whose inner area is 61..98, so it
// runs from 61 + 30 = 91 past that edge. "NegTop" starts 10 twips above the window and takes its
// picture's size. "Hidden" and its hot spot share their rectangle with the label "Below". "Over"
// overlaps the label "Opaque".
constexpr gv::ControlRecord kPaintControls[] = {
    picture_box("Top", {}, px(10), px(10), px(30), px(30), "blue16", kWhite),
    picture_box("Under", {}, px(20), px(20), px(30), px(30), {}, kGreen),
    picture_box("Box", {}, px(60), px(10), px(40), px(40), {}, kWhite, gv::Border::Single),
    picture_box("Spill", "Box", px(30), px(30), px(20), px(20), {}, kRed),
    picture_box("NegTop", {}, px(120), -10, px(10), px(10), "rows", kWhite, gv::Border::None, true,
                gv::AutoSize::On),
    picture_box("Hidden", {}, px(150), px(10), px(40), px(40), {}, kRed, gv::Border::None, false),
    hot_spot("HiddenSpot", "Hidden", 0, 0, px(40), px(40)),
    picture_box("Over", {}, px(40), px(60), px(20), px(20), {}, kMagenta),
    { .kind = gv::ControlKind::Label,
      .name = "Opaque",
      .left = px(10),
      .top = px(60),
      .width = px(50),
      .height = px(20),
      .back_color = kYellow,
      .back_style = gv::BackStyle::Opaque },
    { .kind = gv::ControlKind::Label,
      .name = "Below",
      .left = px(150),
      .top = px(10),
      .width = px(40),
      .height = px(40),
      .back_color = kBlue,
      .back_style = gv::BackStyle::Opaque },
    picture_box("Big", {}, px(10), px(85), px(20), px(10), "big100", kRed),
};

// A 200 x 100 pixel client area on grey; the PaintFixture cases address these pixel coordinates
// directly.
constexpr gv::ScreenLayout kPaintLayout { .name = "Paint",
                                          .caption = "Paint",
                                          .back_color = kGrey,
                                          .client_width = px(200),
                                          .client_height = px(100),
                                          .controls = kPaintControls };
// A move over the form shows the hidden control: the change a hover makes.
constexpr gv::Step kShowHidden[] = { gv::steps::show(gv::control_index(kPaintControls, "Hidden")) };
// A mouse move anywhere on the form (gv::kForm as the control) runs kShowHidden.
// ShowingAControlRepaintsOnlyItsRectangle drives this handler.
constexpr gv::Handler kPaintHandlers[] = {
    { "Paint_Form_MouseMove", gv::kForm, gv::Event::MouseMove, kShowHidden },
};
// The one screen here is index 0, which the fixtures start and read pixels from.
const gv::ScreenDefinition kPaintScreens[] = { { &kPaintLayout, kPaintHandlers } };

// Every PaintFixture test begins with screen 0 started and painted. at() and hit() rely on that,
// so a failed start stops the test before either is called.
struct PaintFixture : ::testing::Test {
    FixtureProgram program { kPaintScreens };
    void SetUp() override { ASSERT_TRUE(program.app.start(0).is_ok()); }
    gv::Rgb at(int x, int y) const { return program.pixel(0, x, y); }
    // control_at returns a control index, or gv::kForm when no control takes the point. That index
    // is turned into the control's name so the cases can be written as names.
    std::string_view hit(int x, int y) const {
        const gv::Screen& s = *program.app.loaded(0);
        int i = s.control_at({ x, y });
        return i == gv::kForm ? "Form" : s.controls()[i].name();
    }
};

// Each case names the rule it checks. (25, 25) lies in both Top and Under, and is 15 pixels into
// Top, inside its 16-pixel picture. (35, 35) is 25 pixels into Top, past the picture, so Top's
// white BackColor shows. Top ends at x 39, so (45, 45) is Under's green.
TEST_F(PaintFixture, PaintsInLayoutOrderWithPicturesAboveLabels) {
    struct Case {
        int x, y;
        gv::Rgb expected;
        const char* why;
    } cases[] = {
        { 25, 25, rgb(0, 0, 255),
          "the earlier picture control lies on top, its picture drawn at its top-left" },
        { 35, 35, rgb(255, 255, 255),
          "beyond its picture a control shows its BackColor, still above the later one" },
        { 45, 45, rgb(0, 255, 0), "the later control shows where the earlier one does not reach" },
        { 45, 65, rgb(255, 0, 255),
          "a picture control lies above a label of its container, whatever the order" },
        { 15, 65, rgb(255, 255, 0), "an opaque label fills its rectangle" },
        { 5, 5, rgb(128, 128, 128), "the screen's BackColor elsewhere" },
        { 160, 20, rgb(0, 0, 255), "a hidden picture control is not drawn, and neither are its children" },
        { 15, 90, rgb(0, 128, 0), "a picture larger than its control shows its top-left part, no BackColor" },
        { 29, 94, rgb(0, 128, 0), "...up to the control's last pixel" },
        { 30, 94, rgb(128, 128, 128), "...and is cut off there" },
    };
    // Each failure is printed with its reason and coordinates, so one run shows every broken rule
    // instead of stopping at the first.
    for (const Case& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.expected) << c.why << " at (" << c.x << ", " << c.y << ")";
}

// The form's picture covers what it reaches; the form's colour shows around it.
TEST(Painting, TheFormsColourShowsAroundItsPicture) {
    // The form is 40 x 20 pixels with the 16-pixel picture "blue16" and no controls, so the
    // picture covers x and y 0..15 and grey fills the rest.
    static constexpr gv::ScreenLayout layout { .name = "Framed",
                                               .caption = "Framed",
                                               .back_color = kGrey,
                                               .picture = "blue16",
                                               .client_width = px(40),
                                               .client_height = px(20),
                                               .controls = {} };
    static const gv::ScreenDefinition screens[] = { { &layout, {} } };
    FixtureProgram program(screens);
    ASSERT_TRUE(program.app.start(0).is_ok());
    const gv::Rgb blue = rgb(0, 0, 255), grey = rgb(128, 128, 128);
    struct Case {
        int x, y;
        gv::Rgb colour;
    } cases[] = { { 0, 0, blue }, { 15, 15, blue }, { 16, 0, grey }, { 0, 16, grey }, { 39, 19, grey } };
    for (const Case& c : cases) EXPECT_EQ(program.pixel(0, c.x, c.y), c.colour) << c.x << ", " << c.y;
}

// Box spans x 60..99 and y 10..49. Its single border takes the outermost ring, so its inner area
// is 61..98. Spill is placed from that inner corner and cut at it.
TEST_F(PaintFixture, ClipsToTheParentAndDrawsBordersInsideTheEdge) {
    EXPECT_EQ(at(60, 10), rgb(0, 0, 0)) << "the border is the control's outermost pixel";
    EXPECT_EQ(at(99, 49), rgb(0, 0, 0)) << "the border covers the last column and row too";
    EXPECT_EQ(at(61, 11), rgb(255, 255, 255)) << "the inner area starts one pixel in";
    EXPECT_EQ(at(92, 42), rgb(255, 0, 0)) << "a child is placed from the inner area's corner (61 + 30)";
    EXPECT_EQ(at(90, 42), rgb(255, 255, 255));
    // Spill would run on to x 110. Column 99 is still Box's border, which covers the clipped
    // child.
    EXPECT_EQ(at(99, 45), rgb(0, 0, 0)) << "a child that runs past its parent is cut at the inner edge";
    EXPECT_EQ(at(102, 45), rgb(128, 128, 128)) << "nothing of the child shows outside its parent";
    // Top -10 twips rounds to -1 pixel: the picture's first row lies above the window.
    EXPECT_EQ(at(121, 0), rgb(10, 0, 0)) << "row 1 of the picture lands on row 0";
    // NegTop's picture row 9 lands on window row 8.
    EXPECT_EQ(at(121, 8), rgb(90, 0, 0));
    EXPECT_EQ(at(121, 9), rgb(128, 128, 128)) << "AutoSize made the control exactly the picture's size";
}

// Hiding controls only changes state. repaint() must run before the pixels read here reflect the
// change.
TEST_F(PaintFixture, AHiddenControlUncoversWhatLiesBelowIt) {
    gv::Screen& s = *program.app.loaded(0);
    s.set_control_visible(gv::control_index(kPaintControls, "Top"), false);
    s.set_control_visible(gv::control_index(kPaintControls, "Opaque"), false);
    (void)s.repaint();
    EXPECT_EQ(at(15, 15), rgb(128, 128, 128)) << "the form's colour where the hidden picture control was";
    // Top no longer covers (25, 25), so Under's green shows through.
    EXPECT_EQ(at(25, 25), rgb(0, 255, 0)) << "the later control, no longer covered";
    EXPECT_EQ(at(15, 65), rgb(128, 128, 128)) << "the form's colour where the hidden label was";
    EXPECT_EQ(at(45, 65), rgb(255, 0, 255)) << "the picture control above the label stays";
}

// The parts of a rectangle outside a set of holes: checked pixel by pixel on
// a small grid, each pixel outside every hole covered exactly once.
TEST(Geometry, UncoveredPartsTileTheRectangleOutsideTheHoles) {
    // Each case gives a rectangle as { x, y, width, height } and a list of holes. Holes may reach
    // outside the rectangle, overlap one another or be empty.
    struct Case {
        gv::Rect r;
        std::vector<gv::Rect> holes;
        const char* what;
    } cases[] = {
        { { 0, 0, 10, 8 }, {}, "no holes: the rectangle itself" },
        { { 0, 0, 10, 8 }, { { 3, 2, 4, 3 } }, "a hole in the middle" },
        { { 0, 0, 10, 8 }, { { -5, -5, 30, 30 } }, "a hole over all of it" },
        { { 2, 2, 6, 4 }, { { 0, 0, 3, 3 }, { 7, 5, 9, 9 } }, "holes over two corners, reaching outside" },
        { { 0, 0, 10, 8 },
          { { 1, 1, 5, 5 }, { 3, 3, 5, 4 }, { 2, 0, 1, 8 } },
          "holes overlapping each other" },
        { { 0, 0, 10, 8 }, { { 20, 20, 2, 2 }, {} }, "a hole outside and an empty one" },
    };
    for (const Case& c : cases) {
        // All of these rectangles fit the 16 x 16 grid. Counting visits per pixel, instead of just
        // marking them, catches pieces that overlap.
        std::vector<int> count(16 * 16, 0);
        int pieces = 0;
        // for_each_uncovered hands over one piece at a time through the callback. Each piece must
        // be non-empty, and the pieces together are compared pixel by pixel below.
        gv::for_each_uncovered(c.r, c.holes, [&](gv::Rect piece) {
            ++pieces;
            EXPECT_FALSE(piece.empty()) << c.what;
            for (int y = piece.top(); y < piece.bottom(); ++y)
                for (int x = piece.left(); x < piece.right(); ++x) ++count[std::size_t(y * 16 + x)];
        });
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const gv::Point p { x, y };
                const bool in_hole =
                    std::any_of(c.holes.begin(), c.holes.end(), [&](gv::Rect h) { return h.contains(p); });
                // A pixel inside the rectangle and in no hole must be covered once. Anything else
                // must be covered zero times, so a piece that leaks into a hole or outside the
                // rectangle fails as surely as a gap does.
                const int expected = c.r.contains(p) && !in_hole ? 1 : 0;
                ASSERT_EQ(count[std::size_t(y * 16 + x)], expected)
                    << c.what << " at (" << x << ", " << y << ")";
            }
        }
        // Only the case with no holes fixes the number of pieces. With holes, any split that tiles
        // correctly passes.
        if (c.holes.empty()) {
            EXPECT_EQ(pieces, 1) << c.what;
        }
    }
}

// Hit testing must agree with painting. Earlier picture controls sit above later ones, picture
// controls sit above labels, hidden controls are skipped, and children take the mouse only inside
// their parent's inner area.
TEST_F(PaintFixture, HitTestingFollowsPaintOrderAndClipping) {
    struct Case {
        int x, y;
        std::string_view expected;
    } cases[] = {
        { 25, 25, "Top" },    { 35, 35, "Top" },    { 45, 45, "Under" },
        { 92, 42, "Spill" },  { 61, 11, "Box" },    { 60, 10, "Box" }, // the border belongs to the control
        { 102, 45, "Form" },  // the clipped part of a child takes no mouse
        { 160, 20, "Below" }, // a hidden control and its children pass the mouse on
        { 45, 65, "Over" },   { 15, 65, "Opaque" }, { 5, 5, "Form" },
        { 199, 99, "Form" },  { 40, 30, "Under" }, // half-open: Top covers 10 <= x < 40
    };
    for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.expected) << "at (" << c.x << ", " << c.y << ")";
}

// On start the window is presented once, with the whole client area. Each later change must
// present only the rectangles that changed.
TEST_F(PaintFixture, ShowingAControlRepaintsOnlyItsRectangle) {
    // A copy, so later reads of the window's record can be compared with these counts.
    const auto before = *program.desktop.window(0);
    EXPECT_EQ(before.presents, 1);
    EXPECT_EQ(before.presented_pixels, 200 * 100) << "shown once, the whole 200 x 100 window";
    const gv::Rect f = before.frame;
    // A point five pixels into the frame lies on the form away from every control. The MouseMove
    // handler then shows Hidden, a 40 x 40 pixel rectangle at (150, 10).
    program.desktop.move_to({ f.x + 5, f.y + 5 }); // over the form: shows Hidden (150, 10) 40 x 40
    const auto after = *program.desktop.window(0);
    EXPECT_EQ(after.presents - before.presents, 1);
    // 40 * 40 = 1600 pixels in one present: exactly Hidden's rectangle.
    EXPECT_EQ(after.presented_pixels - before.presented_pixels, 40 * 40)
        << "the shown control's rectangle and no more";
    // presented_is_fresh_paint compares what the desktop shows with a fresh paint of the screen.
    // This catches a damage list that was too small, which the pixel count alone would not.
    EXPECT_TRUE(presented_is_fresh_paint(program.desktop, *program.app.loaded(0), 0)) << "and no less";
    EXPECT_EQ(at(160, 20), rgb(255, 0, 0));
    EXPECT_EQ(hit(160, 20), "HiddenSpot") << "the shown control's hot-spot now takes the mouse";

    // The handler runs again, but Hidden is already visible. With no change there is no damage and
    // no present, so the pixel total stays where it was.
    program.desktop.move_to({ f.x + 6, f.y + 5 });
    EXPECT_EQ(program.desktop.window(0)->presented_pixels, after.presented_pixels)
        << "showing a shown control changes nothing, so nothing is presented";
}

// The desktop shows what the window was given, rectangle by rectangle, not
// the screen's own picture: a damage list that leaves a change off shows.
constexpr gv::ControlRecord kPresentControls[] = {
    hot_spot("ShowPatch", {}, 0, 0, px(10), px(10)),
    picture_box("Patch", {}, px(20), px(20), px(40), px(40), {}, kRed, gv::Border::None, false),
};
constexpr gv::Step kShowPatch[] = { gv::steps::show(gv::control_index(kPresentControls, "Patch")) };
// Clicking control 0, the "ShowPatch" hot spot at pixels 0..9, shows Patch.
constexpr gv::Handler kPresentHandlers[] = {
    { "Present_ShowPatch_Click", 0, gv::Event::Click, kShowPatch },
};
constexpr gv::ScreenLayout kPresentLayout { .name = "Present",
                                            .caption = "Present",
                                            .back_color = kGrey,
                                            .client_width = px(100),
                                            .client_height = px(100),
                                            .controls = kPresentControls };
const gv::ScreenDefinition kPresentScreens[] = { { &kPresentLayout, kPresentHandlers } };

// Presenting is checked apart from painting. The desktop's pixels change only inside the
// rectangles handed to present, so a wrong damage list leaves stale pixels the checker can see.
TEST(Presenting, TheDesktopShowsOnlyTheRectanglesPresented) {
    FixtureProgram program { kPresentScreens };
    ASSERT_TRUE(program.app.start(0).is_ok());
    gv::Screen& s = *program.app.loaded(0);
    const gv::Rect f = program.desktop.window(0)->frame;
    auto on_desktop = [&](int x, int y) { return program.desktop.pixel({ f.x + x, f.y + y }); };
    const gv::Rgb grey = rgb(128, 128, 128), red = rgb(255, 0, 0);
    EXPECT_TRUE(presented_is_fresh_paint(program.desktop, s, 0));
    // (5, 5) lies inside ShowPatch, so the click shows the red Patch at pixels 20..59.
    program.desktop.click({ f.x + 5, f.y + 5 });
    EXPECT_EQ(on_desktop(50, 50), red);
    EXPECT_TRUE(presented_is_fresh_paint(program.desktop, s, 0)) << "in normal use";

    // Hide the patch, then present only the left half of what changed.
    s.set_control_visible(gv::control_index(kPresentControls, "Patch"), false);
    // repaint() paints the surface and returns the changed rectangles without presenting them,
    // which lets the test present a rectangle of its own choosing.
    const auto changed = s.repaint();
    ASSERT_EQ(changed.size(), 1u);
    ASSERT_EQ(changed[0], (gv::Rect { 20, 20, 40, 40 }));
    // This covers only x 20..39 of the 40-pixel-wide change, so (30, 50) is updated and (50, 50)
    // is not.
    const gv::Rect too_small { 20, 20, 20, 40 };
    ASSERT_TRUE(s.window()->present(s.surface(), { &too_small, 1 }).is_ok());
    EXPECT_EQ(s.surface().pixel(50, 50), grey) << "the screen's own picture is right";
    EXPECT_EQ(on_desktop(30, 50), grey) << "the presented half changed";
    EXPECT_EQ(on_desktop(50, 50), red) << "the half left off is stale";
    EXPECT_EQ(program.desktop.compose().pixel(f.x + 50, f.y + 50), red) << "in the composed picture too";
    EXPECT_FALSE(presented_is_fresh_paint(program.desktop, s, 0)) << "and the check sees it";

    // The window system lost the pixels: the whole picture is presented again.
    program.desktop.expose(0);
    // The expose presented the whole surface, so the stale half is repaired and the check passes
    // again.
    EXPECT_EQ(on_desktop(50, 50), grey);
    EXPECT_TRUE(presented_is_fresh_paint(program.desktop, s, 0));
}

// Two identical programs. In "offered", the desktop lends each window memory to paint in; in
// "own", the screen paints in memory of its own. Both must produce the same pixels.
TEST(Presenting, AScreenPaintsInPlaceInMemoryItsWindowOffers) {
    FixtureProgram own { kPresentScreens }, offered { kPresentScreens };
    offered.desktop.offer_canvases();
    for (FixtureProgram* p : { &own, &offered }) ASSERT_TRUE(p->app.start(0).is_ok());
    gv::Screen& s = *offered.app.loaded(0);
    // When canvases are offered, the screen's surface is the window's canvas for that size, so
    // presenting needs no copy.
    EXPECT_EQ(s.surface().data(), s.window()->canvas(s.surface().size())) << "painted in the window's memory";
    EXPECT_NE(own.app.loaded(0)->surface().data(), own.app.loaded(0)->window()->canvas({ 100, 100 }));
    const gv::Rect f = offered.desktop.window(0)->frame;
    // Both programs are clicked at the same offset within the frame, which shows Patch in each.
    for (FixtureProgram* p : { &own, &offered }) p->desktop.click({ f.x + 5, f.y + 5 });
    EXPECT_EQ(offered.desktop.pixel({ f.x + 50, f.y + 50 }), rgb(255, 0, 0));
    EXPECT_TRUE(presented_is_fresh_paint(offered.desktop, s, 0));
    // Every pixel of the frame must match between the two programs.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            ASSERT_EQ(offered.desktop.pixel({ f.x + x, f.y + y }), own.desktop.pixel({ f.x + x, f.y + y }))
                << "the same picture either way, at " << x << ", " << y;

    // Painted again in the memory the last picture was presented from, which
    // the window system may still be reading.
    s.set_control_visible(gv::control_index(kPresentControls, "Patch"), false);
    // Patch is hidden without an explicit repaint. The desktop still shows grey afterwards, so the
    // expose led to the screen repainting in the canvas it presents from.
    offered.desktop.expose(0);
    EXPECT_EQ(offered.desktop.pixel({ f.x + 50, f.y + 50 }), rgb(128, 128, 128));
    // torn_pictures counts pictures that were painted over while the window system was still
    // reading them; painting in place must leave it at zero.
    EXPECT_EQ(offered.desktop.torn_pictures(), 0) << "painted over a picture the window system still read";
}

// "&&" shows one ampersand. A single "&" is dropped and marks the next character, which may be a
// space. A trailing "&" is dropped with nothing underlined. "&&&x" becomes "&" then an underlined
// "x" at index 1.
TEST(CaptionLayout, MnemonicRule) {
    struct Case {
        std::string_view caption, shown;
        std::vector<int> underlined;
    } cases[] = {
        { "Plain", "Plain", {} },         { "&File", "File", { 0 } },
        { "Save &As", "Save As", { 5 } }, { "Tom && Jerry", "Tom & Jerry", {} },
        { "a& b", "a b", { 1 } }, // before a space: no ampersand, the space is underlined
        { "&&&x", "&x", { 1 } },          { "end&", "end", {} },
    };
    for (const Case& c : cases) {
        gv::DisplayText t = gv::apply_mnemonics(c.caption);
        EXPECT_EQ(t.text, c.shown) << c.caption;
        EXPECT_EQ(t.underlined, c.underlined) << c.caption;
        // displayed_length must agree with the text apply_mnemonics produces, since placement
        // measures with it.
        EXPECT_EQ(gv::displayed_length(c.caption), int(c.shown.size())) << c.caption;
    }
    // Eleven characters: the doubled ampersand counts as one.
    static_assert(gv::displayed_length("Tom && Jerry") == 11, "the placement rule measures at compile time");
}

// Each test gets a provider built from the embedded fonts and the substitute table the layouts
// use.
struct FontFixture : ::testing::Test {
    gv::FreeTypeFonts fonts { embedded_fonts(), font_substitutes() };
    // Assumes the Fixedsys request resolves; .value() is not checked here.
    const gv::Font& fixedsys() { return *fonts.font(layouts::kFixedsys9).value(); }
};

TEST_F(FontFixture, FixedsysStandInKeepsTheEightByFifteenCell) {
    const gv::Font& f = fixedsys();
    EXPECT_EQ(f.line_height(), 15);
    // Every byte tried, ASCII and above 0x7F, advances exactly 8 pixels, matching a fixed 8 x 15
    // cell.
    for (unsigned char c : std::string_view("AiW.& \x93\xe9\x80"))
        EXPECT_EQ(f.glyph(c).advance, 8) << "character " << int(c);
    EXPECT_FALSE(f.glyph(0xe9).coverage.empty()) << "code page 1252 beyond ASCII renders (e acute)";
    EXPECT_FALSE(f.glyph(0x80).coverage.empty()) << "the euro sign at 0x80 renders";
}

TEST_F(FontFixture, EveryFaceOfTheLayoutsHasItsOwnStandIn) {
    // A face missing from the table would fall back to the default and still
    // render, so name the file each one must come from.
    struct Case {
        // The face requested, and the file the substitute table must pick for it.
        gv::FontRequest asked;
        std::string_view file;
    } cases[] = {
        { layouts::kFixedsys9, "ter-u14b_unicode.pcf" },
        { layouts::kArial975Bold, "LiberationSans-Bold.ttf" },
        { layouts::kArial825Bold, "LiberationSans-Bold.ttf" },
        { layouts::kFuturaT1575Medium, "LeagueSpartan-Medium.otf" },
        { layouts::kMariageD36, "Blankenburg_UNZ1A.ttf" },
        { gv::FontRequest {}, "LiberationSans-Bold.ttf" },
        { gv::FontRequest { .face = "No Such Face" }, "LiberationSans-Bold.ttf" },
    };
    for (const Case& c : cases) {
        // The chosen file is checked first, because a wrong choice would still yield a usable font
        // below.
        EXPECT_EQ(fonts.stand_in(c.asked), c.file) << "\"" << c.asked.face << "\"";
        auto found = fonts.font(c.asked);
        ASSERT_TRUE(found) << c.asked.face << ": " << found.error();
        const gv::Font* f = found.value();
        EXPECT_GT(f->text_width("Grimveil"), 0) << c.asked.face;
        EXPECT_GT(f->line_height(), 0) << c.asked.face;
    }
    // The Mariage face must come out taller than Arial bold, so the two did not resolve to one
    // font.
    EXPECT_GT(fonts.font(layouts::kMariageD36).value()->line_height(),
              fonts.font(layouts::kArial975Bold).value()->line_height());
}

// Within a face the nearest weight wins. At 550 the two rows are 150 away each way and the heavier
// one wins the tie. Weights beyond the table clamp to its ends. A face with no rows falls to the
// row whose face is empty.
TEST(FontSubstitutes, AFaceTakesTheRowOfTheNearestWeight) {
    static constexpr gv::FontSubstitute table[] = {
        { .face = "Face", .file = "regular.ttf", .weight = 400 },
        { .face = "Face", .file = "bold.ttf", .weight = 700 },
        { .face = "Other", .file = "other.ttf", .weight = 400 },
        { .face = "", .file = "default.ttf", .weight = 400 },
    };
    struct Case {
        gv::FontRequest asked;
        std::string_view file;
    } cases[] = {
        { { .face = "Face", .weight = 400 }, "regular.ttf" },
        { { .face = "Face", .weight = 700 }, "bold.ttf" },
        { { .face = "Face", .weight = 500 }, "regular.ttf" },
        { { .face = "Face", .weight = 600 }, "bold.ttf" },
        { { .face = "Face", .weight = 550 }, "bold.ttf" },
        { { .face = "Face", .weight = 900 }, "bold.ttf" },
        { { .face = "Face", .weight = 100 }, "regular.ttf" },
        { { .face = "Other", .weight = 700 }, "other.ttf" },
        { { .face = "None", .weight = 700 }, "default.ttf" },
    };
    for (const Case& c : cases) {
        const gv::FontSubstitute* sub = gv::choose_substitute(table, c.asked);
        ASSERT_NE(sub, nullptr) << c.asked.face << " " << c.asked.weight;
        EXPECT_EQ(sub->file, c.file) << c.asked.face << " " << c.asked.weight;
    }
    // Without the default row, an unknown face has nothing to choose from and yields nullptr
    // rather than an arbitrary row.
    EXPECT_EQ(gv::choose_substitute(std::span(table).first(3), { .face = "None" }), nullptr)
        << "no row of its own and no default";
}

// The table has only a 400-weight row, so a request for 700 must be thickened: more than 10% more
// ink than the regular rendering of the same text.
TEST_F(FontFixture, BoldAskedOfARegularStandInIsThickened) {
    static constexpr gv::FontSubstitute regular_only[] = {
        { .face = "Face", .file = "Blankenburg_UNZ1A.ttf", .weight = 400 },
    };
    gv::FreeTypeFonts own { embedded_fonts(), regular_only };
    // Ink is the sum of every coverage byte over the glyphs of "Grimveil", so thicker strokes add
    // to it.
    auto ink = [](const gv::Font& f) {
        long sum = 0;
        for (unsigned char c : std::string_view("Grimveil"))
            for (std::uint8_t v : f.glyph(c).coverage) sum += v;
        return sum;
    };
    auto found_regular = own.font({ .face = "Face", .centipoints = 2400, .weight = 400 });
    auto found_bold = own.font({ .face = "Face", .centipoints = 2400, .weight = 700 });
    ASSERT_TRUE(found_regular && found_bold) << found_regular.error() << found_bold.error();
    const gv::Font* regular = found_regular.value();
    const gv::Font* bold = found_bold.value();
    EXPECT_GT(ink(*bold), ink(*regular) * 11 / 10);
    // 500 is one step of 100 above the regular row, and it renders with exactly the regular ink.
    EXPECT_EQ(ink(*own.font({ .face = "Face", .centipoints = 2400, .weight = 500 }).value()), ink(*regular))
        << "a step of 100 is drawn from the file as it is";
}

TEST(Fonts, RenderEachGlyphOnceAndOnlyWhenItIsNeeded) {
    // Records every character it is asked to render. It gives 'W' an advance of 9 and every other
    // character 5.
    struct Counting final : gv::GlyphRenderer {
        explicit Counting(std::vector<int>& calls)
            : calls(calls) {}
        gv::Glyph render(unsigned char c) override {
            calls.push_back(c);
            return { .advance = c == 'W' ? 9 : 5, .size = { 1, 1 }, .coverage = { 255 } };
        }
        std::vector<int>& calls;
    };
    std::vector<int> calls;
    const gv::Font font({ .ascent = 8, .line_height = 10 }, std::make_unique<Counting>(calls));
    EXPECT_TRUE(calls.empty()) << "making the font renders nothing";
    // 9 + 5 + 9 = 23. This renderer has no advance override, so measuring rendered 'W' and 'a'.
    EXPECT_EQ(font.text_width("WaW"), 23);
    // 'W' is rendered once although it appears twice, and in the order the characters were first
    // met.
    EXPECT_EQ(calls, (std::vector<int> { 'W', 'a' }));
    gv::Bitmap target(40, 12);
    gv::Painter painter(target);
    // "aWa" and "Wa" use only glyphs already cached, so neither drawing nor preparing renders
    // anything new.
    font.draw(painter, { 0, 0 }, "aWa", gv::rgb(255, 255, 255));
    font.prepare("Wa");
    EXPECT_EQ(calls.size(), 2u) << "a glyph once rendered is kept";
    // prepare renders a glyph not yet cached, here 'z'.
    font.prepare("z");
    EXPECT_EQ(calls.back(), 'z');
}

// Text is measured without rendering; what is drawn later must fit where it
// was measured to: in every face the layouts use, and in a thickened one.
TEST(Fonts, AdvancesMeasuredWithoutRenderingAreTheRenderedOnes) {
    static constexpr gv::FontSubstitute regular_only[] = {
        { .face = "Face", .file = "Blankenburg_UNZ1A.ttf", .weight = 400 },
    };
    struct Case {
        gv::FontRequest asked;
        std::span<const gv::FontSubstitute> substitutes;
    } cases[] = {
        { layouts::kFixedsys9, font_substitutes() },
        { layouts::kArial975Bold, font_substitutes() },
        { layouts::kArial825Bold, font_substitutes() },
        { layouts::kFuturaT1575Medium, font_substitutes() },
        { layouts::kMariageD36, font_substitutes() },
        { { .face = "Face", .centipoints = 2400, .weight = 700 }, regular_only },
    };
    for (const Case& c : cases) {
        gv::FreeTypeFonts measuring { embedded_fonts(), c.substitutes };
        gv::FreeTypeFonts rendering { embedded_fonts(), c.substitutes };
        auto measured = measuring.font(c.asked);
        auto rendered = rendering.font(c.asked);
        ASSERT_TRUE(measured && rendered) << c.asked.face << ": " << measured.error();
        std::vector<int> differing;
        for (int code = 0; code < 256; ++code) {
            const char character = char(code);
            // text_width on a one-byte string measures that byte alone; the glyph lookup takes it
            // as unsigned so bytes above 127 index correctly.
            if (measured.value()->text_width({ &character, 1 }) !=
                rendered.value()->glyph(static_cast<unsigned char>(code)).advance)
                differing.push_back(code);
        }
        EXPECT_EQ(differing, std::vector<int> {})
            << c.asked.face << " " << c.asked.centipoints << " " << c.asked.weight;
    }
}

// The start screen is laid out from fonts measured when the program was
// built: every font its build asks for, measured as FreeType measures it.
TEST(Fonts, TheStartScreensFontsAreMeasuredAsFreeTypeMeasuresThem) {
    // The start screen was laid out with metrics and advances recorded ahead of time. These must
    // match what FreeType gives now, or its layout drifts from its drawing.
    const auto measured = premeasured_fonts();
    for (const gv::ControlRecord& c : registry()[start_screen()].layout->controls)
        if (c.kind == gv::ControlKind::Label && (!c.caption.empty() || c.auto_size == gv::AutoSize::On)) {
            EXPECT_NE(std::ranges::find(measured, c.font, &gv::MeasuredFont::request), measured.end())
                << c.name << ": " << c.font.face << " is not measured";
        }
    ASSERT_FALSE(measured.empty());
    gv::FreeTypeFonts live { embedded_fonts(), font_substitutes() };
    for (const gv::MeasuredFont& m : measured) {
        auto font = live.font(m.request);
        ASSERT_TRUE(font) << font.error();
        const gv::Font::Metrics& now = font.value()->metrics();
        // The four metrics compared as one tuple report every mismatch together.
        EXPECT_EQ(std::tuple(m.metrics.ascent, m.metrics.line_height, m.metrics.underline_offset,
                             m.metrics.underline_thickness),
                  std::tuple(now.ascent, now.line_height, now.underline_offset, now.underline_thickness))
            << m.request.face;
        std::vector<int> differing;
        for (int code = 0; code < 256; ++code) {
            const char character = char(code);
            // The recorded advances are indexed by byte value, 0..255.
            if (font.value()->text_width({ &character, 1 }) != m.advances[std::size_t(code)])
                differing.push_back(code);
        }
        EXPECT_EQ(differing, std::vector<int> {}) << m.request.face;
    }
}

// Glyphs are rendered when drawn: a label hidden at load is measured, and
// its glyphs wait until it is first shown.
TEST(Fonts, AHiddenLabelsGlyphsAreRenderedWhenItIsShown) {
    // Every request gets the same font. Its renderer appends each character it renders, and its
    // advance() answers 8 without rendering, so measuring alone leaves `rendered` unchanged.
    struct CountingFonts final : gv::FontProvider {
        struct Renderer final : gv::GlyphRenderer {
            explicit Renderer(std::string& rendered)
                : rendered(rendered) {}
            gv::Glyph render(unsigned char c) override {
                rendered += char(c);
                return { .advance = 8, .size = { 1, 1 }, .coverage = { 255 } };
            }
            std::optional<int> advance(unsigned char) override { return 8; }
            std::string& rendered;
        };
        gv::ErrorOr<const gv::Font*> font(const gv::FontRequest&) override { return &shared; }
        std::string rendered;
        gv::Font shared { { .ascent = 10, .line_height = 12 }, std::make_unique<Renderer>(rendered) };
    };
    // A 10 x 10 pixel label at (10, 10) that sizes itself to its caption.
    auto label = [](std::string_view name, std::string_view caption, bool visible) {
        return gv::ControlRecord { .kind = gv::ControlKind::Label,
                                   .name = name,
                                   .left = px(10),
                                   .top = px(10),
                                   .width = px(10),
                                   .height = px(10),
                                   .visible = visible,
                                   .caption = caption,
                                   .auto_size = gv::AutoSize::On };
    };
    static const gv::ControlRecord controls[] = { label("Shown", "ab", true), label("Later", "xy", false) };
    static const gv::ScreenLayout layout { .name = "Labels",
                                           .caption = "Labels",
                                           .client_width = px(100),
                                           .client_height = px(50),
                                           .controls = controls };
    // Control 1 is "Later", hidden at load.
    static constexpr gv::Step show_later[] = { gv::steps::show(1) };
    static constexpr gv::Handler handlers[] = {
        { "Labels_Form_MouseMove", gv::kForm, gv::Event::MouseMove, show_later },
    };
    static const gv::ScreenDefinition screens[] = { { &layout, handlers } };

    // Assembled by hand instead of through FixtureProgram so that the application uses
    // CountingFonts.
    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop;
    desktop.set_clock(&clock);
    FixturePictures pictures;
    CountingFonts fonts;
    gv::Application app(screens, { desktop, pictures, fonts, clock });
    ASSERT_TRUE(app.start(0).is_ok());
    EXPECT_EQ(fonts.rendered, "ab") << "the first frame renders what it draws";
    // Two characters at 8 pixels each give 16, measured through advance() without rendering "xy".
    EXPECT_EQ(app.loaded(0)->controls()[1].rect.width, 16) << "the hidden label is measured all the same";
    const gv::Rect frame = desktop.window(0)->frame;
    // (80, 40) lies on the form outside both labels, so the MouseMove handler shows Later and its
    // first paint renders "xy".
    desktop.move_to({ frame.x + 80, frame.y + 40 });
    EXPECT_EQ(fonts.rendered, "abxy");
}

TEST_F(FontFixture, WrapsAtSpacesAndBreaksOverlongWords) {
    // At 8 pixels a character, 64 px holds 8 characters and 40 px holds 5.
    const gv::Font& f = fixedsys(); // 8 px per character
    struct Case {
        std::string_view text;
        int width;
        std::vector<std::string_view> lines;
    } cases[] = {
        { "aaa bbb ccc", 64, { "aaa bbb", "ccc" } },
        { "aaa bbb ccc", 40, { "aaa", "bbb", "ccc" } },
        { "aaaaaaaaaaaa", 40, { "aaaaa", "aaaaa", "aa" } },
        { "ab abcdefgh", 40, { "ab", "abcde", "fgh" } },
        { "fits", 32, { "fits" } },
        { "one\r\ntwo", 200, { "one", "two" } },
        { "x", 0, { "x" } }, // a label too narrow for one character still gets one per line
    };
    for (const Case& c : cases) {
        auto lines = gv::wrap_text(f, c.text, c.width);
        std::vector<std::string_view> got;
        // Lines come back as start and length within the text, so each is sliced from the original
        // string.
        for (auto& l : lines) got.push_back(c.text.substr(l.start, l.length));
        EXPECT_EQ(got, c.lines) << "\"" << c.text << "\" in " << c.width << " px";
    }
}

// Labels drawn through a screen: AutoSize, borders, cutting and underlines.
constexpr gv::ControlRecord label(std::string_view name, int left, int top, int width, int height,
                                  std::string_view caption, gv::Border border, gv::AutoSize auto_size,
                                  gv::BackStyle style = gv::BackStyle::Transparent) {
    // Labels here use Fixedsys (8 x 15 cells), white text and a blue back, which paints rgb(0, 0,
    // 255).
    return { .kind = gv::ControlKind::Label,
             .name = name,
             .left = left,
             .top = top,
             .width = width,
             .height = height,
             .caption = caption,
             .font = layouts::kFixedsys9,
             .fore_color = { 0x00FFFFFF },
             .back_color = { 0x00FF0000 },
             .border = border,
             .back_style = style,
             .auto_size = auto_size };
}

// AutoSize labels are given 15 twips, one pixel, each way so that the size measured is entirely
// their own. Wrapped keeps its 40 x 30 pixels and fills them.
constexpr gv::ControlRecord kLabelControls[] = {
    label("Plain", 0, 0, 15, 15, "ABCDEF", gv::Border::None, gv::AutoSize::On),
    label("Bordered", 0, px(20), 15, 15, "ABCDEF", gv::Border::Single, gv::AutoSize::On),
    label("Amp", 0, px(40), 15, 15, "A&&B&C", gv::Border::None, gv::AutoSize::On),
    label("Wrapped", px(100), 0, px(40), px(30), "aaa bbb ccc", gv::Border::None, gv::AutoSize::Off,
          gv::BackStyle::Opaque),
    label("Under", px(100), px(60), 15, 15, "&A", gv::Border::None, gv::AutoSize::On),
    label("NotUnder", px(150), px(60), 15, 15, "A", gv::Border::None, gv::AutoSize::On),
};
// A black form, so neither the white text nor the blue back can be confused with it.
constexpr gv::ScreenLayout kLabelLayout { .name = "Labels",
                                          .caption = "Labels",
                                          .back_color = { 0 },
                                          .client_width = px(200),
                                          .client_height = px(100),
                                          .controls = kLabelControls };
const gv::ScreenDefinition kLabelScreens[] = { { &kLabelLayout, {} } };

// "ABCDEF" is 6 * 8 = 48 px, 720 twips, by 15 px, 225 twips. With a one-pixel border each side it
// is 50 x 17 px, 750 x 255 twips. "A&&B&C" shows four characters: 32 px, 480 twips.
TEST(Labels, AutoSizeMeasuresTheDisplayedTextPlusTheBorder) {
    FixtureProgram program(kLabelScreens);
    ASSERT_TRUE(program.app.start(0).is_ok());
    const gv::Screen& s = *program.app.loaded(0);
    // Sizes are read back in twips so the expectations are in the layout's own unit.
    auto twips_size = [&](std::string_view name) {
        gv::Rect r = s.find(name)->rect;
        return std::pair { gv::pixels_to_twips(r.width), gv::pixels_to_twips(r.height) };
    };
    EXPECT_EQ(twips_size("Plain"), std::pair(720, 225)) << "120 twips a character, 225 high";
    EXPECT_EQ(twips_size("Bordered"), std::pair(750, 255)) << "a border adds two pixels each way";
    EXPECT_EQ(twips_size("Amp"), std::pair(480, 225)) << "\"A&&B&C\" shows four characters: A&BC";
}

TEST(Labels, WrappedLabelIsCutAtItsRectangleAndUnderlinesMark) {
    FixtureProgram program(kLabelScreens);
    ASSERT_TRUE(program.app.start(0).is_ok());
    // True if any pixel in x0..x1-1 of row y has colour c.
    auto row_has = [&](int x0, int x1, int y, gv::Rgb c) {
        for (int x = x0; x < x1; ++x)
            if (program.pixel(0, x, y) == c) return true;
        return false;
    };
    const gv::Rgb white = rgb(255, 255, 255);
    // "aaa bbb ccc" in 40 px: three lines of 15 px, but the label is 30 px high.
    bool second_line_drawn = false;
    for (int y = 15; y < 30; ++y) second_line_drawn |= row_has(100, 140, y, white);
    EXPECT_TRUE(second_line_drawn) << "the second line is drawn below the first";
    for (int y = 30; y < 50; ++y)
        EXPECT_FALSE(row_has(100, 140, y, white)) << "the third line lies outside the label, row " << y;
    // (139, 29) is the label's last pixel and (140, 29) the form's black just past it.
    EXPECT_EQ(program.pixel(0, 139, 29), rgb(0, 0, 255)) << "an opaque label fills its rectangle";
    EXPECT_EQ(program.pixel(0, 140, 29), rgb(0, 0, 0)) << "and no further";

    // "A" has nothing below its baseline; the mnemonic underline does.
    const gv::Font& f = *program.fonts.font(layouts::kFixedsys9).value();
    // Scans the rows from the baseline, ascent pixels below the label's top at y 60, to the bottom
    // of one line across an 8-pixel cell. Only an underline puts white there.
    auto below_baseline = [&](int x0) {
        bool any = false;
        for (int y = 60 + f.ascent(); y < 60 + f.line_height(); ++y) any |= row_has(x0, x0 + 8, y, white);
        return any;
    };
    EXPECT_TRUE(below_baseline(100)) << "\"&A\" underlines the A";
    EXPECT_FALSE(below_baseline(150)) << "\"A\" has no underline";
}

} // namespace
} // namespace grimveil::testing

// ASCII passes through unchanged. Each non-ASCII byte becomes its UTF-8 sequence, and a byte with
// no assigned character becomes U+FFFD, keeping the bytes around it.
TEST(CodePage1252, TitlesBecomeUtf8) {
    EXPECT_EQ(gv::cp1252_to_utf8("Plain [ 1.0.0 ]"), "Plain [ 1.0.0 ]");
    EXPECT_EQ(gv::cp1252_to_utf8("\xA7\xE9"), "\u00A7\u00E9") << "Latin-1 from 0xA0";
    EXPECT_EQ(gv::cp1252_to_utf8("\x80\x86\x99"), "\u20AC\u2020\u2122") << "the typographic range";
    EXPECT_EQ(gv::cp1252_to_utf8("a\x81z"), "a\uFFFDz") << "an unassigned byte";
}

namespace grimveil::testing {

// A layout that never met the registry check fails to build with a reason,
// rather than throwing out of the program or losing the control.
TEST(ScreenBuild, AParentThatCannotHoldTheControlIsAFailure) {
    // "Orphan" names a parent that no control has.
    static constexpr gv::ControlRecord unknown[] = {
        { .kind = gv::ControlKind::Label, .name = "Orphan", .parent = "Nowhere", .width = 10, .height = 10 },
    };
    // "Inside" names a label as its parent, and only picture controls can hold children.
    static constexpr gv::ControlRecord in_a_label[] = {
        { .kind = gv::ControlKind::Label, .name = "Holder", .width = 10, .height = 10 },
        { .kind = gv::ControlKind::Label, .name = "Inside", .parent = "Holder", .width = 10, .height = 10 },
    };
    static constexpr gv::ScreenLayout unknown_layout { .name = "Broken", .caption = "", .controls = unknown };
    static constexpr gv::ScreenLayout label_layout { .name = "Broken",
                                                     .caption = "",
                                                     .controls = in_a_label };
    static const gv::ScreenDefinition unknown_parent { &unknown_layout, {} };
    static const gv::ScreenDefinition label_parent { &label_layout, {} };
    struct Case {
        const gv::ScreenDefinition& definition;
        std::string_view problem;
    };
    const Case cases[] = {
        { unknown_parent, "Orphan: its parent Nowhere is not an earlier control" },
        { label_parent, "Inside: its parent Holder is not a picture control" },
    };
    FixturePictures pictures;
    gv::FreeTypeFonts fonts { embedded_fonts(), font_substitutes() };
    for (const Case& c : cases) {
        // build reports the problem as an error value carrying the control's name and the reason;
        // the exact text is compared.
        const auto built = gv::Screen::build(c.definition, pictures, fonts);
        ASSERT_FALSE(built) << c.problem;
        EXPECT_EQ(built.error(), c.problem);
    }
}

// A control holds the state of its own kind alone: reaching another kind's
// is a broken promise and stops the program where it happens.
TEST(ControlKindsDeathTest, EachControlGivesOnlyItsOwnKindsState) {
    // One control of each kind, with the label inside the picture.
    static constexpr gv::ControlRecord controls[] = {
        picture_box("Picture", {}, 0, 0, px(20), px(20), "yellow8"),
        { .kind = gv::ControlKind::Label,
          .name = "Label",
          .parent = "Picture",
          .width = px(10),
          .height = px(10),
          .caption = "&Go",
          .font = layouts::kFixedsys9 },
        { .kind = gv::ControlKind::Timer, .name = "Timer", .interval = 100, .enabled = true },
    };
    static constexpr gv::ScreenLayout layout { .name = "Kinds", .caption = "", .controls = controls };
    static const gv::ScreenDefinition definition { &layout, {} };
    FixturePictures pictures;
    gv::FreeTypeFonts fonts { embedded_fonts(), font_substitutes() };
    auto built = gv::Screen::build(definition, pictures, fonts);
    ASSERT_TRUE(built) << built.error();
    // The screen is taken out of the result and owned here for the rest of the test.
    const std::unique_ptr<gv::Screen> screen = built.release_value();
    const gv::Control& picture = *screen->find("Picture");
    const gv::Control& label = *screen->find("Label");
    const gv::Control& timer = *screen->find("Timer");

    EXPECT_EQ(picture.as_picture().picture->width(), 8);
    // The picture lists its child labels by index, and "Label" is control 1.
    EXPECT_EQ(picture.as_picture().child_labels, std::vector { 1 });
    // The label keeps its caption after mnemonics, with the ampersand removed.
    EXPECT_EQ(label.as_label().text.text, "Go");
    EXPECT_TRUE(timer.as_timer().enabled) << "switched as its record says";

    struct Case {
        const gv::Control& control;
        std::string_view asked;
        void (*reach)(const gv::Control&);
    };
    const auto as_picture = [](const gv::Control& c) { (void)c.as_picture(); };
    const auto as_label = [](const gv::Control& c) { (void)c.as_label(); };
    const auto as_timer = [](const gv::Control& c) { (void)c.as_timer(); };
    // Each control is paired with the accessors of the two kinds it is not, six pairs in all. Each
    // must stop the process with a message containing "another kind".
    const Case cases[] = {
        { picture, "label", as_label }, { picture, "timer", as_timer },   { label, "picture", as_picture },
        { label, "timer", as_timer },   { timer, "picture", as_picture }, { timer, "label", as_label },
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.reach(c.control), "another kind") << c.control.name() << " as a " << c.asked;
}

} // namespace grimveil::testing
