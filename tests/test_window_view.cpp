// A window's picture in whatever window it is given: the scale and place
// chosen, points mapped back for hit testing, dirty rectangles mapped out
// without seams, and the black around it.
#include "framework/WindowView.h"

#include <gtest/gtest.h>

namespace {

using gv::Rect;
using gv::ScaleFactor;
using gv::Size;
using gv::WindowView;

constexpr Size kNoLimit { 1 << 20, 1 << 20 };

TEST(WindowView, ThePictureIsShownWholeCentredAndNeverLargerThanAsked) {
    struct Case {
        const char* what;
        Size picture, window;
        ScaleFactor wanted;
        Size display;
        ScaleFactor scale;
        Rect shown;
    } cases[] = {
        { "its own size", { 401, 364 }, { 401, 364 }, 1, kNoLimit, 1, { 0, 0, 401, 364 } },
        { "twice its size on a desktop scaled by 2",
          { 401, 364 },
          { 802, 728 },
          2,
          kNoLimit,
          2,
          { 0, 0, 802, 728 } },
        { "a full-screen window: not enlarged, centred",
          { 401, 364 },
          { 1024, 768 },
          1,
          kNoLimit,
          1,
          { 311, 202, 401, 364 } },
        { "xmonad's border taken out: shrunk to fit",
          { 681, 364 },
          { 679, 362 },
          1,
          kNoLimit,
          ScaleFactor(181, 182),
          { 0, 0, 678, 362 } },
        { "a narrow tile: fits the width, centred down it",
          { 800, 600 },
          { 400, 1000 },
          1,
          kNoLimit,
          ScaleFactor(1, 2),
          { 0, 350, 400, 300 } },
        { "the main menu on a 640 x 480 screen",
          { 800, 600 },
          { 640, 480 },
          ScaleFactor(4, 5),
          kNoLimit,
          ScaleFactor(4, 5),
          { 0, 0, 640, 480 } },
        { "at 4/5 the last column is partly covered, still shown",
          { 401, 364 },
          { 321, 292 },
          ScaleFactor(4, 5),
          kNoLimit,
          ScaleFactor(4, 5),
          { 0, 0, 321, 292 } },
        { "a window larger than the display: the picture on its visible part",
          { 1024, 768 },
          { 32767, 32767 },
          1,
          { 1024, 768 },
          1,
          { 0, 0, 1024, 768 } },
    };
    for (const Case& c : cases) {
        const WindowView v = WindowView::fit(c.picture, c.window, c.wanted, c.display);
        EXPECT_EQ(v.scale(), c.scale) << c.what << ": " << v.scale().num() << "/" << v.scale().den();
        EXPECT_EQ(v.shown(), c.shown) << c.what << ": " << v.shown().x << "," << v.shown().y << " "
                                      << v.shown().width << "x" << v.shown().height;
        EXPECT_TRUE(Rect({ 0, 0, c.window.width, c.window.height }).intersected(v.shown()) == v.shown())
            << c.what;
    }
}

TEST(WindowView, DisplayPointsMapBackToTheProgramPixelTheyShow) {
    const WindowView same = WindowView::fit({ 100, 80 }, { 100, 80 }, 1, kNoLimit);
    const WindowView doubled = WindowView::fit({ 100, 80 }, { 200, 160 }, 2, kNoLimit);
    const WindowView shrunk = WindowView::fit({ 800, 600 }, { 640, 480 }, ScaleFactor(4, 5), kNoLimit);
    const WindowView centred = WindowView::fit({ 100, 80 }, { 300, 80 }, 1, kNoLimit);
    struct Case {
        const WindowView& view;
        gv::Point display, program;
    } cases[] = {
        { same, { 5, 7 }, { 5, 7 } },
        { doubled, { 5, 7 }, { 2, 3 } },
        { doubled, { 199, 159 }, { 99, 79 } },
        // Left of or above the window (a pointer held while a button is down):
        // never the first column or row.
        { doubled, { -1, -2 }, { -1, -1 } },
        { doubled, { -3, 0 }, { -2, 0 } },
        { same, { -1, 0 }, { -1, 0 } },
        { shrunk, { 0, 0 }, { 0, 0 } },
        { shrunk, { 639, 479 }, { 798, 598 } },
        { shrunk, { 4, 4 }, { 5, 5 } },
        // The main menu's Exit entry at 68, 583 in the program is on screen at 4/5.
        { shrunk, { 55, 467 }, { 68, 583 } },
        // The black beside a centred picture hits nothing.
        { centred, { 99, 10 }, { -1, 10 } },
        { centred, { 100, 10 }, { 0, 10 } },
        { centred, { 200, 10 }, { 100, 10 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.view.to_program(c.display), c.program)
            << c.display.x << "," << c.display.y << " at " << c.view.scale().num() << "/"
            << c.view.scale().den();

    // Every display pixel of the picture maps back inside it, into a program
    // pixel whose display rectangle holds it: a hover repaints where it was hit.
    for (const WindowView* v : { &doubled, &shrunk, &centred }) {
        const Rect shown = v->shown();
        for (int x = shown.x; x < shown.right(); ++x) {
            const gv::Point p = v->to_program({ x, shown.bottom() - 1 });
            ASSERT_TRUE(p.x >= 0 && p.x < v->picture().width && p.y >= 0 && p.y < v->picture().height) << x;
            ASSERT_TRUE(v->to_display({ p.x, p.y, 1, 1 }).contains({ x, shown.bottom() - 1 })) << x;
        }
    }
}

TEST(WindowView, DirtyRectanglesCoverEveryDisplayPixelTheyTouchWithoutSeams) {
    for (ScaleFactor s :
         { ScaleFactor(1), ScaleFactor(2), ScaleFactor(4, 5), ScaleFactor(2, 3), ScaleFactor(3, 2) }) {
        const Size picture { 37, 23 };
        const WindowView v = WindowView::fit(picture, { s.ceil_of(37) + 6, s.ceil_of(23) }, s, kNoLimit);
        ASSERT_EQ(v.scale(), s);
        // Side by side in the picture: side by side or overlapping on the
        // display, never a column between.
        for (int cut = 1; cut < picture.width; ++cut) {
            const Rect left = v.to_display({ 0, 0, cut, picture.height });
            const Rect right = v.to_display({ cut, 0, picture.width - cut, picture.height });
            ASSERT_GE(left.right(), right.x)
                << "a seam at program column " << cut << ", " << s.num() << "/" << s.den();
            EXPECT_EQ(left.united(right), v.shown()) << cut;
        }
        // Any display pixel whose footprint touches a program rectangle is in its display rectangle.
        const Rect dirty { 10, 5, 3, 4 };
        const Rect d = v.to_display(dirty);
        for (int x = v.shown().x; x < v.shown().right(); ++x) {
            // Display column rel covers [rel * den, (rel + 1) * den) of program columns times num.
            const long rel = x - v.shown().x;
            const bool touches = rel * s.den() < long(dirty.right()) * s.num() &&
                                 (rel + 1) * s.den() > long(dirty.x) * s.num();
            EXPECT_EQ(touches, x >= d.x && x < d.right())
                << "display column " << x << ", " << s.num() << "/" << s.den();
        }
        // Nothing outside the picture.
        EXPECT_EQ(v.to_display({ -5, -5, 100, 100 }), v.shown());
        EXPECT_TRUE(v.to_display({ 40, 0, 5, 5 }).empty());
    }
}

TEST(WindowView, TheMarginsCoverTheWindowOutsideThePictureOnce) {
    const WindowView v = WindowView::fit({ 401, 364 }, { 1024, 768 }, 1, kNoLimit);
    long area = 0;
    v.for_each_margin([&](Rect r) {
        EXPECT_FALSE(r.intersects(v.shown()));
        area += long(r.width) * r.height;
    });
    EXPECT_EQ(area, 1024L * 768 - 401L * 364);
    int margins = 0;
    WindowView::fit({ 10, 10 }, { 10, 10 }, 1, kNoLimit).for_each_margin([&](Rect) { ++margins; });
    EXPECT_EQ(margins, 0) << "a window its picture's size has none";
}

TEST(WindowView, ProgramPixelsOfADisplayShrunkToFit) {
    const gv::DesktopGeometry display(
        { 1920, 1080 },
        { { .bounds = { 0, 0, 1280, 1024 } }, { .bounds = { 1280, 0, 640, 480 }, .primary = true } });
    const gv::DesktopGeometry program = gv::in_program_pixels(display, ScaleFactor(4, 5));
    EXPECT_EQ(program.display(), (Size { 2400, 1350 }));
    EXPECT_EQ(program.primary().bounds, (Rect { 1600, 0, 800, 600 }));
    EXPECT_EQ(gv::in_program_pixels(display, 2), display.divided(2)) << "whole numbers as before";
}

} // namespace
