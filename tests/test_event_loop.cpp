// The event loop on the headless desktop: when the program ends, and the
// preparation in idle time of what a timer will bring up.
#include "Fixtures.h"
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace grimveil::testing {
namespace {

using namespace gv::steps;
using gv::Event;

// The guide's decoder, noting the time of every decode.
class TimedDecoder final : public gv::PictureDecoder {
public:
    explicit TimedDecoder(const gv::Clock& clock)
        : m_clock(clock) {}
    gv::ErrorOr<gv::Bitmap> picture(std::span<const unsigned char> bytes) const override {
        m_at.push_back(m_clock.now_ms());
        ++m_pictures;
        if (short_of_memory) throw std::bad_alloc();
        return m_real.picture(bytes);
    }
    gv::ErrorOr<std::vector<gv::IconImage>> icon(std::span<const unsigned char> bytes) const override {
        m_at.push_back(m_clock.now_ms());
        if (short_of_memory) throw std::bad_alloc();
        return m_real.icon(bytes);
    }
    const std::vector<std::int64_t>& at() const { return m_at; }
    int pictures() const { return m_pictures; }
    bool short_of_memory { false };

private:
    const gv::Clock& m_clock;
    gv::PictureFileDecoder m_real;
    mutable std::vector<std::int64_t> m_at;
    mutable int m_pictures { 0 };
};

struct TimedGuide {
    explicit TimedGuide(std::span<const gv::EmbeddedFile> files = embedded_assets())
        : assets(files, decoder, predecoded_pictures()) {
        desktop.set_clock(&clock);
        app.set_reporter([this](std::string_view line) { errors.emplace_back(line); });
        app.set_program_icon(program_icon());
    }
    int run() { return gv::EventLoop(app, desktop, clock).run(); }
    void run_for(std::int64_t ms) { gv::EventLoop(app, desktop, clock).run_for(ms); }
    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop;
    TimedDecoder decoder { clock };
    gv::AssetStore assets;
    gv::FreeTypeFonts fonts { embedded_fonts(), font_substitutes(), premeasured_fonts() };
    gv::Application app { registry(), { desktop, assets, fonts, clock } };
    std::vector<std::string> errors;
};

// The start screen's first frame waits for no picture decoder: its pictures
// are built in decoded, and they are the decoder's own pixels.
TEST(EventLoop, TheStartScreensFirstFrameDecodesNoPicture) {
    TimedGuide guide;
    ASSERT_TRUE(guide.app.start(start_screen()).is_ok());
    EXPECT_EQ(guide.decoder.pictures(), 0);
    const gv::Bitmap* shown = guide.desktop.presented(start_screen());
    ASSERT_NE(shown, nullptr);

    gv::PictureFileDecoder decoder;
    gv::AssetStore decoding { embedded_assets(), decoder };
    const gv::ScreenLayout& layout = *registry()[start_screen()].layout;
    ASSERT_FALSE(layout.picture.empty());
    auto decoded = decoding.picture(layout.picture);
    ASSERT_TRUE(decoded) << decoded.error();
    const gv::Bitmap& picture = *decoded.value();
    ASSERT_EQ(shown->size(), picture.size()) << "the picture fills the splash";
    EXPECT_TRUE(
        std::equal(picture.data(), picture.data() + picture.width() * picture.height(), shown->data()));
}

// Nor does it open a face: its letters are hidden, and laid out from the
// measures taken when the program was built. It starts without a font file.
TEST(EventLoop, TheStartScreensFirstFrameOpensNoFont) {
    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop;
    desktop.set_clock(&clock);
    gv::PictureFileDecoder decoder;
    gv::AssetStore assets { embedded_assets(), decoder, predecoded_pictures() };
    gv::FreeTypeFonts no_files { {}, font_substitutes(), premeasured_fonts() };
    gv::Application app { registry(), { desktop, assets, no_files, clock } };
    app.set_program_icon(program_icon());
    const gv::Status started = app.start(start_screen());
    ASSERT_TRUE(started) << started.error();
    ASSERT_TRUE(desktop.window(start_screen()));
    EXPECT_EQ(desktop.window(start_screen())->presents, 1);
}

TEST(EventLoop, DecodesTheMainMenuAheadOfTheSplashsHandOver) {
    TimedGuide guide;
    ASSERT_TRUE(guide.app.start(start_screen()).is_ok());
    const std::size_t for_the_splash = guide.decoder.at().size();
    ASSERT_GT(for_the_splash, 0u);

    // The splash hands over at 5500 ms; then nothing more can arrive on the
    // headless desktop, so the wait ends the loop with the main menu up.
    EXPECT_EQ(guide.run(), 0);
    EXPECT_EQ(guide.clock.now_ms(), 5500);
    const gv::Screen* menu = guide.app.loaded(index_of(ScreenId::Main001));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->shown());
    EXPECT_EQ(guide.app.loaded(index_of(ScreenId::splashBDD)), nullptr);
    EXPECT_FALSE(guide.app.finished());
    EXPECT_TRUE(guide.errors.empty());

    // Its window was asked to be made ready before its load; the splash's
    // window went after the main menu showed.
    const auto& journal = guide.desktop.journal();
    auto at_entry = [&](std::string_view entry) {
        return std::ranges::find(journal, entry) - journal.begin();
    };
    const std::string menu_title = "Interactive Grimveil v2";
    const auto prepared = at_entry("prepare " + menu_title), created = at_entry("create " + menu_title),
               shown = at_entry("show " + menu_title);
    ASSERT_LT(shown, std::ssize(journal));
    EXPECT_LT(prepared, created);
    const auto splash_gone =
        std::ranges::find_if(journal, [](const std::string& e) { return e.starts_with("destroy "); });
    ASSERT_NE(splash_gone, journal.end());
    EXPECT_GT(splash_gone - journal.begin(), shown) << *splash_gone;

    // Every picture and icon the main menu needed was decoded before its tick.
    const auto& at = guide.decoder.at();
    EXPECT_GT(at.size(), for_the_splash) << "the main menu's pictures were decoded at all";
    EXPECT_TRUE(std::ranges::all_of(at, [](std::int64_t t) { return t < 5500; }))
        << "last decode at " << at.back() << " ms";
}

TEST(EventLoop, PreparationShortOfMemoryIsLeftUndoneAndTheTickReports) {
    TimedGuide guide;
    ASSERT_TRUE(guide.app.start(start_screen()).is_ok());
    // Every decode after the splash's runs out of memory: the preparation
    // and the warm-up give up quietly, the hand-over's own load reports.
    guide.decoder.short_of_memory = true;
    guide.run_for(6000);
    EXPECT_GT(guide.decoder.at().size(), 1u) << "the main menu's pictures were asked for";
    EXPECT_EQ(guide.errors, std::vector<std::string> { "splashBDD_Timer1_Timer: out of memory" });
    EXPECT_NE(guide.app.loaded(index_of(ScreenId::splashBDD)), nullptr) << "the splash stays";
    // Memory back, the splash's timer hands over at its next tick.
    guide.decoder.short_of_memory = false;
    guide.run_for(5500);
    const gv::Screen* menu = guide.app.loaded(index_of(ScreenId::Main001));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->shown());
    EXPECT_EQ(guide.app.loaded(index_of(ScreenId::splashBDD)), nullptr);
    EXPECT_EQ(guide.errors.size(), 1u);
}

// A picture that does not decode fails the handler that opens its screen,
// with the picture's name and what is wrong with its file, once: neither the
// idle-time preparation nor the load swallows the reason.
TEST(EventLoop, APictureThatDoesNotDecodeIsReportedWithItsReason) {
    const auto guide_files = embedded_assets();
    std::vector<gv::EmbeddedFile> files(guide_files.begin(), guide_files.end());
    const auto background = std::ranges::find(files, "Credits001_Background.jpg", &gv::EmbeddedFile::name);
    ASSERT_NE(background, files.end());
    background->bytes = background->bytes.first(background->bytes.size() / 2);
    TimedGuide guide(files);
    ASSERT_TRUE(guide.app.start(start_screen()).is_ok());
    guide.run_for(6000);
    ASSERT_TRUE(guide.errors.empty()) << guide.errors.front();
    const gv::Screen* menu = guide.app.loaded(index_of(ScreenId::Main001));
    ASSERT_NE(menu, nullptr);
    const gv::Rect frame = guide.desktop.window(index_of(ScreenId::Main001))->frame;
    const gv::Rect entry = menu->find("ClickCredits")->visible_rect;
    guide.desktop.click({ frame.x + entry.x + entry.width / 2, frame.y + entry.y + entry.height / 2 });
    EXPECT_EQ(guide.errors,
              std::vector<std::string> {
                  "Main001_ClickCredits_Click: picture Credits001_Background: a truncated JPEG" });
    EXPECT_EQ(guide.app.loaded(index_of(ScreenId::Credits001)), nullptr);
    EXPECT_NE(guide.app.loaded(index_of(ScreenId::Main001)), nullptr) << "the program goes on";
}

TEST(EventLoop, TouchesWhatATickBringsUpAgainJustBeforeIt) {
    TimedGuide guide;
    ASSERT_TRUE(guide.app.start(start_screen()).is_ok());
    EXPECT_EQ(guide.run(), 0);
    const auto& journal = guide.desktop.journal();
    auto entries = [&](std::string_view prefix) {
        return std::ranges::count_if(journal, [&](const std::string& e) { return e.starts_with(prefix); });
    };
    auto at_entry = [&](std::string_view entry) {
        return std::ranges::find(journal, entry) - journal.begin();
    };
    // Once, 10 ms before the 5500 ms hand-over, after its preparation and
    // before its window is asked for; the letters' ticks bring nothing up.
    const std::string menu = "Interactive Grimveil v2";
    EXPECT_EQ(entries("warm "), 1);
    const auto warmed = at_entry("warm " + menu + " at 5490 ms");
    ASSERT_LT(warmed, std::ssize(journal));
    EXPECT_LT(at_entry("prepare " + menu), warmed);
    EXPECT_LT(warmed, at_entry("create " + menu));
}

TEST(EventLoop, TheGridIsPreparedAheadAtEveryOpeningNotOnlyTheFirst) {
    Guide g;
    g.start_at_main_menu();
    const std::string grid = "[ Grimveil Interactive: Selection Screen ] - [ version 1.0.0 ]";
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        const std::size_t before = g.desktop.journal().size();
        const int used = g.desktop.prepared_windows_used();
        g.click_control(ScreenId::Main001, "ClickMoves");
        g.advance(2500); // the notice's tick brings the grid up at 1000 ms
        ASSERT_TRUE(g.shown(ScreenId::Moves001));
        const std::vector<std::string> since(g.desktop.journal().begin() + std::ptrdiff_t(before),
                                             g.desktop.journal().end());
        const auto prepared = std::ranges::find(since, "prepare " + grid);
        const auto warmed =
            std::ranges::find_if(since, [&](const std::string& e) { return e.starts_with("warm " + grid); });
        const auto created = std::ranges::find(since, "create " + grid);
        ASSERT_NE(created, since.end());
        EXPECT_LT(prepared, created) << "made ready before its tick";
        EXPECT_LT(prepared, warmed);
        EXPECT_LT(warmed, created) << "and touched again just before it";
        EXPECT_EQ(g.desktop.prepared_windows_used(), used + 1) << "its creation took what was made ready";
        g.click_control(ScreenId::Moves001, "gotoMain");
        ASSERT_FALSE(g.loaded(ScreenId::Moves001));
    }
    EXPECT_TRUE(g.errors.empty());
}

TEST(EventLoop, PreparesNothingNoTimerCanBringUp) {
    TimedGuide guide;
    ASSERT_TRUE(guide.app.start(start_screen()).is_ok());
    EXPECT_EQ(guide.run(), 0);
    const std::size_t at_main_menu = guide.decoder.at().size();
    // With only the main menu up, idle time decodes nothing more: no timer
    // leads anywhere, and a click's screen is decoded when it is clicked.
    EXPECT_EQ(guide.run(), 0);
    EXPECT_EQ(guide.decoder.at().size(), at_main_menu);
}

TEST(EventLoop, EndsWithTheTickThatLeavesNoScreenAndWaitsNoLonger) {
    static constexpr gv::ControlRecord controls[] = {
        { .kind = gv::ControlKind::Timer, .name = "Every100", .interval = 100 },
        { .kind = gv::ControlKind::Timer, .name = "Every70", .interval = 70 },
    };
    static constexpr gv::Step count_down[] = { unload_screen(1) };
    static constexpr gv::Step leave[] = { unload_screen(0) };
    static constexpr gv::Handler handlers[] = {
        { "Last_Every100_Timer", 0, Event::Timer, leave },
        { "Last_Every70_Timer", 1, Event::Timer, count_down },
    };
    static constexpr gv::ScreenLayout last { .name = "Last", .caption = "Last", .controls = controls };
    static constexpr gv::ScreenLayout other { .name = "Other", .caption = "Other", .controls = {} };
    const gv::ScreenDefinition screens[] = { { &last, handlers }, { &other, {} } };
    const gv::Status sound = gv::validate_registry(screens);
    ASSERT_TRUE(sound) << sound.error();
    FixtureProgram program { screens };
    program.desktop.set_clock(&program.clock);
    ASSERT_TRUE(program.app.start(0).is_ok());
    EXPECT_EQ(program.loop.run(), 0);
    EXPECT_TRUE(program.app.finished());
    EXPECT_EQ(program.clock.now_ms(), 100) << "the loop stops at the tick that unloaded the last screen";
    EXPECT_EQ(program.app.next_deadline(), std::nullopt);
    EXPECT_TRUE(program.errors.empty());
}

} // namespace
} // namespace grimveil::testing
