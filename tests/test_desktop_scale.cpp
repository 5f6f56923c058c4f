// The desktop's scale for real windows: which setting wins, rounding, and
// the artwork that must still fit.
#include "framework/DesktopScale.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopScale, FollowsGdkScaleThenXftDpiThenOne) {
    constexpr gv::Size big { 3840, 2160 }, artwork { 800, 600 };
    struct Case {
        std::string_view gdk;
        std::optional<double> dpi;
        gv::Size display;
        int scale;
    } cases[] = {
        { "", std::nullopt, big, 1 },
        { "", 96, big, 1 },
        { "", 192, big, 2 },
        { "", 144, big, 2 }, // 1.5 rounds to 2
        { "", 130, big, 1 }, // 1.35 rounds to 1
        { "", 288, big, 3 },
        { "", 40, big, 1 },  // never below 1
        { "2", 96, big, 2 }, // GDK_SCALE wins over the resource
        { "1", 192, big, 1 },
        // Read as GTK reads it (atol): the leading digits, and a value that
        // is set is final, the resource unread.
        { "2.0", 96, big, 2 },
        { "1.5", 192, big, 1 },
        { " 2", 96, big, 2 },
        { "3x", std::nullopt, big, 3 },
        { "x", 192, big, 1 },
        { "0", 192, big, 1 },
        { "-2", 192, big, 1 },
        { "99999999999999999999", std::nullopt, big, 3 }, // huge: as much as fits
        { "", 192, { 1024, 768 }, 1 },                    // 1600 x 1200 would not fit
        { "4", std::nullopt, big, 3 },                    // 3200 x 2400 would not fit: 3 x 600 = 1800 does
        { "", 192, { 1600, 1199 }, 1 },
        { "", 192, { 1600, 1200 }, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(gv::desktop_scale(c.gdk, c.dpi, c.display, artwork), gv::ScaleFactor(c.scale))
            << "GDK_SCALE \"" << c.gdk << "\", dpi " << c.dpi.value_or(-1) << ", display " << c.display.width
            << " x " << c.display.height;
}

TEST(DesktopScale, TheArtworkMustFitWhatPanelsLeaveOfThePrimaryMonitor) {
    // 144 dpi asks for 2; 1920 x 1200 has room for 800 x 600 twice, but not
    // once a task bar of 30 px takes the bottom.
    const gv::DesktopGeometry bare({ 1920, 1200 });
    const gv::DesktopGeometry task_bar(
        { 1920, 1200 }, { { .bounds = { 0, 0, 1920, 1200 }, .work_area = { 0, 0, 1920, 1170 } } });
    EXPECT_EQ(gv::desktop_scale("", 144.0, bare, { 800, 600 }), 2);
    EXPECT_EQ(gv::desktop_scale("", 144.0, task_bar, { 800, 600 }), 1);
    // On two monitors, the primary's: a small primary keeps the scale down.
    const gv::DesktopGeometry small_primary(
        { 3840, 1200 },
        { { .bounds = { 0, 0, 1920, 1200 } }, { .bounds = { 1920, 0, 1024, 768 }, .primary = true } });
    EXPECT_EQ(gv::desktop_scale("2", std::nullopt, small_primary, { 800, 600 }), 1);
}

TEST(DesktopScale, BelowOneWhereTheArtworkWouldNotFitEvenAtOne) {
    struct Case {
        const char* what;
        gv::Size work_area;
        gv::ScaleFactor scale;
    } cases[] = {
        { "a 640 x 480 screen", { 640, 480 }, gv::ScaleFactor(4, 5) },
        { "Xwayland's 960 x 540 at scale 2 on 1920 x 1080", { 960, 540 }, gv::ScaleFactor(9, 10) },
        { "a 1024 x 600 netbook less a 30 px tray", { 1024, 570 }, gv::ScaleFactor(19, 20) },
        { "a bogus 300 x 200 work area", { 300, 200 }, gv::ScaleFactor(1, 3) },
        { "just room at 1", { 800, 600 }, gv::ScaleFactor(1) },
    };
    for (const Case& c : cases) {
        const gv::ScaleFactor got = gv::desktop_scale("2", std::nullopt, c.work_area, { 800, 600 });
        EXPECT_EQ(got, c.scale) << c.what << ": " << got.num() << "/" << got.den();
        EXPECT_LE(got.ceil_of(800), c.work_area.width) << c.what;
        EXPECT_LE(got.ceil_of(600), c.work_area.height) << c.what;
    }
}

TEST(DesktopScale, ReadsXftDpiFromTheResourceText) {
    struct Case {
        std::string_view resources;
        std::optional<double> dpi;
    } cases[] = {
        { "Xft.dpi:\t192\n", 192 },
        { "Xcursor.size:\t24\nXft.dpi:\t144.5\nXft.antialias:\t1\n", 144.5 },
        { "Xft.dpi: 96", 96 },
        { "Xft.dpix:\t192\n", std::nullopt },
        { "*Xft.dpi:\t192\n", std::nullopt },
        { "Xft.dpi:\tlarge\n", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases) EXPECT_EQ(gv::xft_dpi(c.resources), c.dpi) << c.resources;
}

} // namespace

TEST(DesktopScale, WindowsMonitorDpiFollowsTheSameRule) {
    // GetDpiForMonitor's effective DPI: 96 is 100 %, 144 is 150 % (rounded
    // up, as Xft.dpi 144 is), 0 where the system gives none.
    const gv::DesktopGeometry big({ 3840, 2160 });
    const gv::DesktopGeometry task_bar(
        { 1920, 1200 }, { { .bounds = { 0, 0, 1920, 1200 }, .work_area = { 0, 0, 1920, 1160 } } });
    struct Case {
        unsigned dpi;
        const gv::DesktopGeometry& desktop;
        int scale;
    } cases[] = {
        { 96, big, 1 },  { 120, big, 1 }, { 144, big, 2 },      { 192, big, 2 },
        { 288, big, 3 }, { 0, big, 1 },   { 192, task_bar, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(gv::dpi_scale(c.dpi, c.desktop, { 800, 600 }), c.scale) << c.dpi << " dpi";
}
