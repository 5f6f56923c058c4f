// Screen instances: the three operations, fresh copies, timers, the end of
// the program and the error path, on a fixture program of three screens.
#include "Fixtures.h"

#include "layouts/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace grimveil::testing {
namespace {

using namespace gv::steps;
using gv::Event;
using gv::WindowState;

// Registry indices of the three fixture screens; they must match the order of kScreens below,
// where Start is 0, B is 1 and C is 2.
constexpr gv::ScreenIndex kStart = 0, kB = 1, kC = 2;

// Four hot spots 150 units wide sit side by side along the top, at 15 units to the pixel, so each
// is 10 pixels wide: SelfFirst covers 0 to 10 and Fail covers 10 to 20. The Tick timer starts
// disabled, so it runs only once PressHere switches it on.
constexpr gv::ControlRecord kStartControls[] = {
    hot_spot("SelfFirst", {}, 0, 0, 150, 150),
    hot_spot("Fail", {}, 150, 0, 150, 150),
    hot_spot("Flag", {}, 300, 0, 150, 150),
    hot_spot("PressHere", {}, 450, 0, 150, 150),
    { .kind = gv::ControlKind::Timer, .name = "Tick", .interval = 100, .enabled = false },
};
// Looks up a Start control by name at compile time, so the step and handler tables below can refer
// to controls by name rather than by bare index.
constexpr int s(std::string_view n) {
    return gv::control_index(kStartControls, n);
}
// Unloads the screen whose handler is running and then shows B;
// HandlerThatUnloadsItsOwnScreenGoesOn checks that the second step still runs. Validation allows
// this because no later step changes a control of Start.
constexpr gv::Step kSelfFirst[] = { unload_screen(kStart), show_screen(kB) };
// Three steps with a visible effect before and after the one that can fail: FailingSteps arms the
// desktop to fail at C's window, then checks that Flag is hidden and that B was never loaded.
constexpr gv::Step kFail[] = { hide(s("Flag")), show_screen(kC), show_screen(kB) };
// Switching Tick on starts its schedule; SwitchingATimerOnStartsAFullInterval measures the first
// tick from this moment.
constexpr gv::Step kPressHere[] = { enable(s("Tick")) };
// A tick's only effect is hiding Flag, so the tests see whether Tick has fired through Flag's
// visibility.
constexpr gv::Step kTick[] = { hide(s("Flag")) };
// Each handler's name follows screen, control and event, which validate_registry requires (see the
// misnamed case in Registry). Each handler is bound to a control and event that the control
// raises.
constexpr gv::Handler kStartHandlers[] = {
    { "Start_SelfFirst_Click", s("SelfFirst"), Event::Click, kSelfFirst },
    { "Start_Fail_Click", s("Fail"), Event::Click, kFail },
    { "Start_PressHere_Click", s("PressHere"), Event::Click, kPressHere },
    { "Start_Tick_Timer", s("Tick"), Event::Timer, kTick },
};
// 9000 by 3000 units gives a 600 by 200 pixel client area, wide enough for the four hot spots
// along its top edge.
constexpr gv::ScreenLayout kStartLayout { .name = "Start",
                                          .caption = "Start",
                                          .back_color = { 0 },
                                          .client_width = 9000,
                                          .client_height = 3000,
                                          .controls = kStartControls };

// B's timer leaves out .enabled, unlike Tick, and so runs from the moment B loads; its handler
// hides Flag. A visible Flag therefore means that no tick has come since this copy of B was
// loaded.
constexpr gv::ControlRecord kBControls[] = {
    picture_box("Flag", {}, 0, 0, 150, 150),
    { .kind = gv::ControlKind::Timer, .name = "BTimer", .interval = 300 },
};
constexpr gv::Step kBTimer[] = { hide(gv::control_index(kBControls, "Flag")) };
constexpr gv::Handler kBHandlers[] = {
    { "B_BTimer_Timer", gv::control_index(kBControls, "BTimer"), Event::Timer, kBTimer },
};
// 1500 by 1500 units is 100 by 100 pixels. Centred on the 640 by 480 desktop, that gives the frame
// (270, 190) checked in ShowingPutsInFront.
constexpr gv::ScreenLayout kBLayout { .name = "B",
                                      .caption = "B",
                                      .back_color = { 0 },
                                      .client_width = 1500,
                                      .client_height = 1500,
                                      .controls = kBControls };

// C asks for WindowsDefault placement, so the desktop cascades it rather than centring it. It has
// no controls and no handlers, which makes it the plain target for the failure and close tests.
constexpr gv::ScreenLayout kCLayout { .name = "C",
                                      .caption = "C",
                                      .back_color = { 0 },
                                      .client_width = 1500,
                                      .client_height = 1500,
                                      .start_position = gv::StartPosition::WindowsDefault,
                                      .controls = {} };

// The position in this array is the ScreenIndex used throughout. C has no handlers.
const gv::ScreenDefinition kScreens[] = { { &kStartLayout, kStartHandlers },
                                          { &kBLayout, kBHandlers },
                                          { &kCLayout, {} } };

// Every test gets a new FixtureProgram over kScreens, with Start loaded and shown before the body
// runs.
struct Lifetime : ::testing::Test {
    FixtureProgram program { kScreens };
    void SetUp() override {
        // The registry is validated first, so a broken fixture table fails here with its own
        // message rather than as a confusing failure inside each test.
        const gv::Status sound = gv::validate_registry(kScreens);
        ASSERT_TRUE(sound) << sound.error();
        // The tests below click on Start's window and read its controls, so Start must be shown
        // before any of them runs.
        ASSERT_TRUE(program.app.start(kStart).is_ok());
    }
    gv::Application& app() { return program.app; }
    // Application::loaded returns a null pointer for a screen that is not loaded.
    bool loaded(gv::ScreenIndex i) { return app().loaded(i) != nullptr; }
    // Checks loaded first, because the pointer is null for an unloaded screen.
    bool shown(gv::ScreenIndex i) { return loaded(i) && app().loaded(i)->shown(); }
    // screen_rect is the control's place inside the window and frame is the window's place on the
    // desktop; adding the two gives desktop pixels. The extra 2 pixels put the point inside the
    // control: for PressHere, at 30 pixels, the click lands at f.x + 32.
    void click_start(std::string_view control) {
        gv::Rect r = app().loaded(kStart)->find(control)->screen_rect;
        gv::Rect f = program.desktop.window(kStart)->frame;
        program.desktop.click({ f.x + r.x + 2, f.y + r.y + 2 });
    }
};

// The four states that B is put in before each operation.
enum class Before { NotLoaded, LoadedHidden, Shown, ShownMinimized };
// Three operations of the application, plus the user's restore made through the desktop rather
// than the program.
enum class Op { Show, Minimize, Unload, UserRestore };
// Expected outcome of a case; state is compared only where it applies (see as_seen).
struct After {
    bool loaded, shown;
    WindowState state; // of a loaded screen
};

// Every operation from every state B can be in, the user's restore through
// the window system among them.
TEST_F(Lifetime, TransitionTable) {
    // The window state of an unloaded screen is never compared, so Normal here is only a filler.
    constexpr After kNotLoaded { false, false, WindowState::Normal };
    // Loaded but not shown, with the Minimized state it was given; this is what minimize makes of
    // an unloaded screen.
    constexpr After kHidden { true, false, WindowState::Minimized };
    constexpr After kNormal { true, true, WindowState::Normal };
    constexpr After kMinimized { true, true, WindowState::Minimized };
    // What each starting state is, checked before the operation.
    constexpr After kBefore[] = { kNotLoaded, kHidden, kNormal, kMinimized };
    // Sixteen rows, one for each Before paired with each Op.
    struct Case {
        Before before;
        Op op;
        After after;
    } cases[] = {
        { Before::NotLoaded, Op::Show, kNormal },
        { Before::NotLoaded, Op::Minimize, kHidden },
        { Before::NotLoaded, Op::Unload, kNotLoaded },
        { Before::NotLoaded, Op::UserRestore, kNotLoaded }, // no window to restore
        { Before::LoadedHidden, Op::Show, kMinimized },     // shown in the state it was given
        { Before::LoadedHidden, Op::Minimize, kHidden },
        { Before::LoadedHidden, Op::Unload, kNotLoaded },
        { Before::LoadedHidden, Op::UserRestore, kHidden }, // hidden: nothing for the user to restore
        { Before::Shown, Op::Show, kNormal },
        { Before::Shown, Op::Minimize, kMinimized },
        { Before::Shown, Op::Unload, kNotLoaded },
        { Before::Shown, Op::UserRestore, kNormal },
        { Before::ShownMinimized, Op::Show, kMinimized },
        { Before::ShownMinimized, Op::Minimize, kMinimized },
        { Before::ShownMinimized, Op::Unload, kNotLoaded },
        { Before::ShownMinimized, Op::UserRestore, kNormal },
    };
    // What B is, in the program and on the desktop; a window's state counts
    // only while it is shown.
    auto seen = [&] {
        // An optional window; it is empty when the desktop has no window for B.
        const auto window = program.desktop.window(kB);
        const bool on_desktop = window && window->shown;
        // Six fields: loaded, shown and state as the program sees them, then window present, shown
        // and state as the desktop sees them. A state is replaced by Normal where it does not
        // count, so a meaningless state cannot cause a mismatch.
        return std::tuple { loaded(kB),
                            shown(kB),
                            loaded(kB) ? app().loaded(kB)->window_state() : WindowState::Normal,
                            window.has_value(),
                            on_desktop,
                            on_desktop ? window->state : WindowState::Normal };
    };
    // Puts an After into the same six-field shape. A loaded screen must have a window, even a
    // hidden one, and the window must be shown exactly when the screen is. For example, kHidden
    // becomes (true, false, Minimized, true, false, Normal).
    auto as_seen = [](const After& a) {
        return std::tuple { a.loaded, a.shown, a.loaded ? a.state : WindowState::Normal,
                            a.loaded, a.shown, a.shown ? a.state : WindowState::Normal };
    };
    // Returns an AssertionResult, so that a failure prints what was seen and what was expected
    // side by side.
    auto is = [&](const After& a) -> ::testing::AssertionResult {
        if (seen() == as_seen(a)) return ::testing::AssertionSuccess();
        auto text = [](const auto& t) {
            auto [l, s, st, w, ws, wst] = t;
            auto name = [](WindowState state) {
                // Indexed by the integer value of the state.
                constexpr const char* names[] = { "normal", "minimized", "maximized" };
                return std::string(names[int(state)]);
            };
            return "loaded " + std::to_string(l) + ", shown " + std::to_string(s) + " " + name(st) +
                   ", window " + std::to_string(w) + ", on the desktop " + std::to_string(ws) + " " +
                   name(wst);
        };
        // Calls seen() again for the message; nothing has changed since the comparison, so the
        // text matches what was compared.
        return ::testing::AssertionFailure() << text(seen()) << "; expected " << text(as_seen(a));
    };
    // A set of distinct pairs, so a repeated row in cases cannot make up for a missing one in the
    // final count.
    std::set<std::pair<Before, Op>> reached;
    for (const Case& c : cases) {
        // The case number is the row's position in cases, found by pointer difference.
        const std::string what = "case " + std::to_string(&c - cases);
        // Unloads B first, so every case starts from nothing whatever the last case left.
        // Unloading a screen that is not loaded changes nothing.
        app().unload(kB);
        switch (c.before) {
        case Before::NotLoaded:
            break;
        case Before::LoadedHidden:
            // Minimize on an unloaded screen loads it hidden; this is the only way the table
            // reaches LoadedHidden.
            ASSERT_TRUE(app().minimize(kB).is_ok());
            break;
        case Before::Shown:
            ASSERT_TRUE(app().show(kB).is_ok());
            break;
        case Before::ShownMinimized:
            ASSERT_TRUE(app().show(kB).is_ok());
            // Showing and then minimizing gives a shown but minimized window.
            ASSERT_TRUE(app().minimize(kB).is_ok());
            break;
        }
        // kBefore lists its states in the same order as Before's enumerators, so the cast picks
        // the matching state.
        const ::testing::AssertionResult started = is(kBefore[int(c.before)]);
        // EXPECT rather than ASSERT, so that one bad case does not hide the rest of the table.
        EXPECT_TRUE(started) << what << ", before the operation";
        switch (c.op) {
        case Op::Show:
            ASSERT_TRUE(app().show(kB).is_ok());
            break;
        case Op::Minimize:
            ASSERT_TRUE(app().minimize(kB).is_ok());
            break;
        case Op::Unload:
            app().unload(kB);
            break;
        case Op::UserRestore:
            program.desktop.restore_window(kB);
            break;
        }
        const ::testing::AssertionResult ended = is(c.after);
        EXPECT_TRUE(ended) << what;
        // Only a case that both started and ended as expected counts as reached.
        if (started && ended) reached.insert({ c.before, c.op });
    }
    // 16 is the four starting states times the four operations.
    EXPECT_EQ(reached.size(), 16u) << "every starting state with every operation";
}

// Showing brings B to the front. Reloading builds B anew from kBLayout, restoring Flag, the
// centred place and a fresh timer.
TEST_F(Lifetime, ShowingPutsInFrontAndFreshCopyRebuildsFromTheLayout) {
    ASSERT_TRUE(app().show(kB).is_ok());
    // windows() lists windows from back to front, so the last one is in front.
    EXPECT_EQ(program.desktop.windows().back().screen, kB) << "a shown screen is in front";
    const int flag = gv::control_index(kBControls, "Flag");
    // 300 ms is exactly B's interval, so B's timer ticks once and hides Flag.
    program.advance(300);
    EXPECT_FALSE(app().loaded(kB)->controls()[flag].visible) << "B's timer ran";
    // Start is already shown; showing it again must not raise it above B.
    ASSERT_TRUE(app().show(kStart).is_ok());
    EXPECT_EQ(program.desktop.windows().back().screen, kB) << "showing a shown screen changes nothing";
    // Unloading throws away the copy whose Flag is hidden; the show that follows loads a new one.
    app().unload(kB);
    ASSERT_TRUE(app().show(kB).is_ok());
    EXPECT_TRUE(app().loaded(kB)->controls()[flag].visible) << "the fresh copy is built from its layout";
    // The centre is (640 - 100) / 2 = 270 across and (480 - 100) / 2 = 190 down.
    EXPECT_EQ(program.desktop.window(kB)->frame, (gv::Rect { 270, 190, 100, 100 })) << "centred on 640 x 480";
    // The reloaded copy came up at t = 300. After 299 ms more, at t = 599, its 300 ms interval has
    // not yet run out.
    program.advance(299);
    EXPECT_TRUE(app().loaded(kB)->controls()[flag].visible) << "its timer starts afresh at the load";
    program.advance(1);
    EXPECT_FALSE(app().loaded(kB)->controls()[flag].visible);
}

// C's WindowsDefault placement comes from the desktop's cascade, which moves on with each window
// created, not from C's size.
TEST_F(Lifetime, DefaultPlaceIsTheCascade) {
    // Not centred (270, 190): one step of 26 pixels from the corner, one
    // further at each new window.
    ASSERT_TRUE(app().show(kC).is_ok());
    EXPECT_EQ(program.desktop.window(kC)->frame, (gv::Rect { 26, 26, 100, 100 }));
    app().unload(kC);
    ASSERT_TRUE(app().show(kC).is_ok());
    // Unloading and showing C again creates a second window, one cascade step further: 2 × 26 =
    // 52.
    EXPECT_EQ(program.desktop.window(kC)->frame, (gv::Rect { 52, 52, 100, 100 }));
}

// A loaded hidden screen keeps its timers. Unloading drops them.
TEST_F(Lifetime, TimersTickWhileHiddenAndStopWhenUnloaded) {
    // Minimize on an unloaded B loads it hidden, and its timer starts.
    ASSERT_TRUE(app().minimize(kB).is_ok()); // loaded hidden
    const int flag = gv::control_index(kBControls, "Flag");
    program.advance(300);
    EXPECT_FALSE(app().loaded(kB)->controls()[flag].visible) << "a hidden screen's timer ticks";
    app().unload(kB);
    // Start's Tick is disabled, so B's timer was the only one pending; no deadline should remain
    // once B is unloaded.
    EXPECT_FALSE(app().next_deadline().has_value()) << "an unloaded screen has no timers";
}

// Switching a timer on at t = 50 puts its first tick at 50 + 100 = 150, not on a grid counted from
// 0.
TEST_F(Lifetime, SwitchingATimerOnStartsAFullInterval) {
    program.advance(50);
    click_start("PressHere"); // enables Tick (100 ms) at t = 50
    // 150 is the 50 ms already passed plus Tick's 100 ms interval.
    EXPECT_EQ(app().next_deadline(), 150);
    // At t = 149 Tick has not yet fired, so Flag is still shown.
    program.advance(99);
    EXPECT_TRUE(app().loaded(kStart)->find("Flag")->visible);
    program.advance(1);
    EXPECT_FALSE(app().loaded(kStart)->find("Flag")->visible);
}

// The handler of SelfFirst unloads Start and then shows B. The program must neither stop the
// handler there nor end, since B is loaded by the time the handler returns.
TEST_F(Lifetime, HandlerThatUnloadsItsOwnScreenGoesOn) {
    click_start("SelfFirst");
    EXPECT_FALSE(loaded(kStart));
    EXPECT_TRUE(shown(kB)) << "the step after the unload still ran";
    EXPECT_FALSE(app().finished());
    EXPECT_TRUE(program.errors.empty());
}

// The program ends when no screen is loaded, hidden or shown, and not before.
TEST_F(Lifetime, ProgramEndsAfterTheHandlerThatUnloadsTheLastScreen) {
    // Loads C hidden; being loaded is enough to keep the program alive once Start is gone.
    ASSERT_TRUE(app().minimize(kC).is_ok()); // hidden, but it keeps the program running
    app().unload(kStart);
    EXPECT_FALSE(app().finished());
    app().unload(kC);
    EXPECT_TRUE(app().finished());
    // A second unload is harmless, and the program stays finished.
    app().unload(kC); // unloading a screen that is not loaded changes nothing
    EXPECT_TRUE(app().finished());
}

// Each way a step can fail stops its handler at that step, reported under the
// handler's name; the program goes on, and the same click later succeeds.
TEST(FailingSteps, StopTheirHandlerAndAreReportedByName) {
    // arm points to a HeadlessDesktop member that makes the next window creation or canvas fail;
    // the second click in each case shows that it fails only once.
    struct Case {
        const char* what;
        void (gv::HeadlessDesktop::*arm)();
        std::string_view report;
    } cases[] = {
        { "a window the desktop refuses", &gv::HeadlessDesktop::fail_next_create,
          "Start_Fail_Click: no window for C: the desktop refused the window" },
        { "no memory for a window", &gv::HeadlessDesktop::run_out_of_memory_at_next_create,
          "Start_Fail_Click: out of memory" },
        // The screen is loaded, but stays hidden until it is asked for again.
        { "no memory to paint in", &gv::HeadlessDesktop::run_out_of_memory_at_next_canvas,
          "Start_Fail_Click: out of memory" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh program for each case, so one case's window, error or cascade step cannot leak
        // into the next.
        FixtureProgram program { kScreens };
        gv::Application& app = program.app;
        ASSERT_TRUE(app.start(kStart).is_ok());
        // Fail sits at 150 units, which is 10 pixels; adding 2 pixels puts the click inside it.
        const gv::Rect fail = app.loaded(kStart)->find("Fail")->screen_rect;
        const gv::Rect frame = program.desktop.window(kStart)->frame;
        auto click_fail = [&] { program.desktop.click({ frame.x + fail.x + 2, frame.y + fail.y + 2 }); };

        (program.desktop.*c.arm)();
        click_fail();
        // Exactly one report, prefixed with the handler's name.
        EXPECT_EQ(program.errors, std::vector<std::string> { std::string(c.report) });
        // Flag is hidden, which proves the step before the failing one ran.
        EXPECT_FALSE(app.loaded(kStart)->find("Flag")->visible) << "the step before the failure ran";
        // In the canvas case C may be loaded, but it must not be shown.
        EXPECT_FALSE(app.loaded(kC) && app.loaded(kC)->shown());
        const auto hidden = program.desktop.window(kC);
        // A window may exist after a canvas failure, but it must not be shown.
        EXPECT_TRUE(!hidden || !hidden->shown) << "no window on screen without its picture";
        // B not loaded proves that show_screen(kB), the step after the failure, never ran.
        EXPECT_FALSE(app.loaded(kB)) << "the step after the failure did not run";

        // Nothing is armed now, so the same steps run through: Flag is hidden again, then C and B
        // are shown. The error list stays at the one report from the first click.
        click_fail();
        EXPECT_EQ(program.errors.size(), 1u) << "the program goes on";
        EXPECT_TRUE(app.loaded(kC) && app.loaded(kC)->shown());
        const auto window = program.desktop.window(kC);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->shown);
        // presents counts how often the desktop received a picture for C's window; at least one
        // means C was painted before it was shown.
        EXPECT_GT(window->presents, 0);
        EXPECT_TRUE(app.loaded(kB) && app.loaded(kB)->shown());
    }
}

// A click counts only when the press and the release fall on the same control.
TEST_F(Lifetime, ClickIsPressAndReleaseOverTheSameControl) {
    gv::Rect f = program.desktop.window(kStart)->frame;
    // SelfFirst covers pixels 0 to 10 of the window and Fail covers 10 to 20, so x + 2 is on
    // SelfFirst and x + 12 is on Fail.
    program.desktop.press({ f.x + 2, f.y + 2 });    // on SelfFirst
    program.desktop.release({ f.x + 12, f.y + 2 }); // on Fail
    EXPECT_TRUE(loaded(kStart)) << "no click when the release is over another control";
    program.desktop.press({ f.x + 2, f.y + 2 });
    // Both points are inside SelfFirst, so this counts as a click, and SelfFirst's handler unloads
    // Start.
    program.desktop.release({ f.x + 3, f.y + 3 });
    EXPECT_FALSE(loaded(kStart));
}

// Runs the same script for both desktop actions through a member pointer, with a fresh program for
// each.
TEST(WindowSystem, CloseRequestAndOutsideDestroyUnloadThatScreenAlone) {
    using Act = void (gv::HeadlessDesktop::*)(gv::ScreenIndex);
    for (auto [act, what] :
         { std::pair<Act, const char*> { &gv::HeadlessDesktop::request_close, "close request" },
           { &gv::HeadlessDesktop::destroy_from_outside, "outside destroy" } }) {
        FixtureProgram program { kScreens };
        gv::Application& app = program.app;
        ASSERT_TRUE(app.start(kStart).is_ok());
        // Sets up Start shown, B shown and C loaded hidden, so each action is tried on a shown
        // screen and on a hidden one.
        ASSERT_TRUE(app.show(kB).is_ok());
        ASSERT_TRUE(app.minimize(kC).is_ok()); // loaded hidden
        (program.desktop.*act)(kB);
        // The action on B unloads only B: its window is gone and the other two screens stay
        // loaded.
        EXPECT_FALSE(app.loaded(kB)) << what;
        EXPECT_FALSE(program.desktop.window(kB)) << what;
        EXPECT_TRUE(app.loaded(kStart) && app.loaded(kC)) << what << ": the others stay";
        (program.desktop.*act)(kC);
        // The two actions differ only on a hidden screen. A close request unloads it, while an
        // outside destroy leaves it loaded without a window.
        if (act == &gv::HeadlessDesktop::request_close) {
            EXPECT_FALSE(app.loaded(kC)) << what << " on a hidden window";
        } else {
            // Nobody saw it go: it is made again when shown.
            ASSERT_TRUE(app.loaded(kC)) << what << " on a hidden window";
            // Loaded but without a window; the window is made again when C is next shown.
            EXPECT_FALSE(program.desktop.window(kC));
            ASSERT_TRUE(app.show(kC).is_ok());
            EXPECT_TRUE(program.desktop.window(kC) && program.desktop.window(kC)->shown) << "made again";
            // Unloads C, so both branches go on from the same state, with only Start loaded.
            app.unload(kC);
        }

        // The program goes on: B comes back with a window of its own.
        const gv::Rect f = program.desktop.window(kStart)->frame;
        // At the window's top-left corner, the point lies inside SelfFirst.
        program.desktop.click({ f.x + 2, f.y + 2 }); // SelfFirst: unloads Start, shows B
        // B was unloaded by the first action, so the click loads a new copy of B with its own new
        // window.
        ASSERT_TRUE(app.loaded(kB) && app.loaded(kB)->shown()) << what;
        // presented_is_fresh_paint comes from Fixtures; it is checked both right after showing and
        // after a tick has changed Flag.
        EXPECT_TRUE(presented_is_fresh_paint(program.desktop, *app.loaded(kB), kB)) << what;
        // 300 ms is B's interval.
        program.advance(300);
        EXPECT_FALSE(app.loaded(kB)->find("Flag")->visible) << what << ": its timer runs";
        EXPECT_TRUE(presented_is_fresh_paint(program.desktop, *app.loaded(kB), kB)) << what;

        (program.desktop.*act)(kB);
        // Start was unloaded by SelfFirst, and C was unloaded in both branches, so B is the last
        // loaded screen.
        EXPECT_TRUE(app.finished()) << what << " on the last screen ends the program";
        EXPECT_TRUE(program.desktop.windows().empty()) << what;
        // No screen is loaded, so no timer deadline can remain.
        EXPECT_FALSE(app.next_deadline()) << what;
        EXPECT_TRUE(program.errors.empty()) << what;
    }
}

// A tick held up past several intervals comes once, late, and the timer
// keeps its grid: no ticks are made up for.
TEST(HeldUpTicks, ComeOnceAndKeepTheirSchedule) {
    // A single timer with an interval of 100 ms, enabled from the load.
    static constexpr gv::ControlRecord controls[] = {
        { .kind = gv::ControlKind::Timer, .name = "Every100", .interval = 100 },
    };
    // Each tick unloads and reshows Echo, which creates a new Echo window, so the number of ticks
    // can be read from the desktop journal.
    static constexpr gv::Step reopen[] = { unload_screen(1), show_screen(1) };
    static constexpr gv::Handler handlers[] = { { "Ticker_Every100_Timer", 0, Event::Timer, reopen } };
    // Ticker leaves out the client size.
    static constexpr gv::ScreenLayout ticker { .name = "Ticker", .caption = "Ticker", .controls = controls };
    static constexpr gv::ScreenLayout echo {
        .name = "Echo", .caption = "Echo", .client_width = 150, .client_height = 150, .controls = {}
    };
    // Ticker is screen 0 and Echo is screen 1, matching unload_screen(1) and show_screen(1) in
    // reopen.
    const gv::ScreenDefinition screens[] = { { &ticker, handlers }, { &echo, {} } };
    const gv::Status sound = gv::validate_registry(screens);
    ASSERT_TRUE(sound) << sound.error();
    FixtureProgram program { screens };
    ASSERT_TRUE(program.app.start(0).is_ok());
    // Counts the creations of Echo recorded in the desktop journal, one for each tick.
    auto ticks = [&] { return std::ranges::count(program.desktop.journal(), std::string("create Echo")); };
    // Moves the clock without running the loop, so the deadlines at 100, 200 and so on up to 1000
    // have all passed unseen.
    program.clock.set(1050); // held up for ten intervals and a half
    // Running the loop once at t = 1050 delivers a single tick, not ten.
    program.advance(0);      // the loop wakes late, once
    EXPECT_EQ(ticks(), 1);
    // The next deadline is the next multiple of 100 after 1050, which is 1100, not 1050 + 100 =
    // 1150.
    EXPECT_EQ(program.app.next_deadline(), 1100);
    // This reaches t = 1100, the kept grid point, so the second tick comes.
    program.advance(50);
    EXPECT_EQ(ticks(), 2);
    EXPECT_TRUE(program.errors.empty());
}

// A screen whose load fails stops the handler that wanted it, at that step,
// and is reported under the handler's name; the program runs on.
TEST(LoadFailures, StopTheirHandlerAndAreReportedByName) {
    // Five hot spots each 10 pixels wide, at 0, 10, 20, 30 and 40 pixels. The control indices 0 to
    // 4 used by the handlers follow this order.
    static constexpr gv::ControlRecord opener_controls[] = {
        hot_spot("OpenPicture", {}, 0, 0, 150, 150), hot_spot("OpenBackground", {}, 150, 0, 150, 150),
        hot_spot("OpenFont", {}, 300, 0, 150, 150),  hot_spot("OpenIcon", {}, 450, 0, 150, 150),
        hot_spot("OpenFine", {}, 600, 0, 150, 150),
    };
    // The picture box names a picture that the program does not have, so loading the Picture
    // screen fails at Pic.
    static constexpr gv::ControlRecord picture_controls[] = { picture_box("Pic", {}, 0, 0, 150, 150,
                                                                          "nowhere") };
    // The label asks for a face that no entry in only_fixedsys covers.
    static constexpr gv::ControlRecord font_controls[] = {
        { .kind = gv::ControlKind::Label,
          .name = "Text",
          .width = 600,
          .height = 300,
          .caption = "Hello",
          .font = { .face = "No Such Face", .centipoints = 900 } },
    };
    // These indices follow the order of the screens array below, with Opener at 0.
    constexpr gv::ScreenIndex kPicture = 1, kBackground = 2, kFont = 3, kIcon = 4, kFine = 5;
    // Each opener shows the screen that will fail and then Fine. If Fine is loaded, the step after
    // the failure ran.
    static constexpr gv::Step open_picture[] = { show_screen(kPicture), show_screen(kFine) };
    static constexpr gv::Step open_background[] = { show_screen(kBackground), show_screen(kFine) };
    static constexpr gv::Step open_font[] = { show_screen(kFont), show_screen(kFine) };
    static constexpr gv::Step open_icon[] = { show_screen(kIcon), show_screen(kFine) };
    static constexpr gv::Step open_fine[] = { show_screen(kFine) };
    static constexpr gv::Handler handlers[] = {
        { "Opener_OpenPicture_Click", 0, Event::Click, open_picture },
        { "Opener_OpenBackground_Click", 1, Event::Click, open_background },
        { "Opener_OpenFont_Click", 2, Event::Click, open_font },
        { "Opener_OpenIcon_Click", 3, Event::Click, open_icon },
        { "Opener_OpenFine_Click", 4, Event::Click, open_fine },
    };
    static constexpr gv::ScreenLayout opener { .name = "Opener",
                                               .caption = "Opener",
                                               .client_width = 3000,
                                               .client_height = 1500,
                                               .controls = opener_controls };
    static constexpr gv::ScreenLayout picture { .name = "Picture",
                                                .caption = "",
                                                .controls = picture_controls };
    // Here the missing picture belongs to the screen itself, so the report names no control.
    static constexpr gv::ScreenLayout background {
        .name = "Background", .caption = "", .picture = "nowhere", .controls = {}
    };
    static constexpr gv::ScreenLayout font { .name = "Font", .caption = "", .controls = font_controls };
    static constexpr gv::ScreenLayout icon {
        .name = "Icon", .caption = "", .icon = "nowhere", .controls = {}
    };
    static constexpr gv::ScreenLayout fine { .name = "Fine", .caption = "", .controls = {} };
    // Opener is index 0; the others follow in the order that kPicture to kFine expect.
    const gv::ScreenDefinition screens[] = { { &opener, handlers }, { &picture, {} }, { &background, {} },
                                             { &font, {} },         { &icon, {} },    { &fine, {} } };
    // Validation passes, so the failures below arise only when the screens load, not in the static
    // check.
    const gv::Status sound = gv::validate_registry(screens);
    ASSERT_TRUE(sound) << sound.error();
    // No default face: an unknown one has nothing to fall back on.
    static constexpr gv::FontSubstitute only_fixedsys[] = {
        { .face = "Fixedsys", .file = "ter-u14b_unicode.pcf", .weight = 700, .cell_height = 15 },
    };
    // A 640 by 480 desktop with only the Fixedsys substitute, so there is nothing to fall back on
    // for "No Such Face".
    FixtureProgram program { screens, { 640, 480 }, only_fixedsys };
    ASSERT_TRUE(program.app.start(0).is_ok());
    // The face it keeps is the guide's Fixedsys: drawn in its 15-pixel cell,
    // from the same file at the same weight. A bitmap face is never
    // thickened, so its weight shows only here.
    auto found = program.fonts.font(layouts::kFixedsys9);
    // The program's font set must still provide Fixedsys through the one substitute it was given.
    ASSERT_TRUE(found) << found.error();
    const gv::Font* fixedsys = found.value();
    // 15 is the cell_height given in only_fixedsys.
    EXPECT_EQ(fixedsys->line_height(), 15);
    // The guide's full substitute list must give Fixedsys the same file, weight and cell height as
    // this test's single entry, so Opener is drawn as it would be in the guide.
    const gv::FontSubstitute* guide = gv::choose_substitute(font_substitutes(), layouts::kFixedsys9);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(std::make_tuple(only_fixedsys[0].file, only_fixedsys[0].weight, only_fixedsys[0].cell_height),
              std::make_tuple(guide->file, guide->weight, guide->cell_height));

    // hot_spot_left gives each opener's left edge in pixels: 0, 150, 300 and 450 units divided by
    // 15.
    struct Case {
        int hot_spot_left; // pixels
        gv::ScreenIndex broken;
        std::string_view report;
    } cases[] = {
        { 0, kPicture, "Opener_OpenPicture_Click: no picture named nowhere on Pic" },
        { 10, kBackground, "Opener_OpenBackground_Click: no picture named nowhere" },
        { 20, kFont, "Opener_OpenFont_Click: no font can stand in for \"No Such Face\" on Text" },
        { 30, kIcon, "Opener_OpenIcon_Click: no icon named nowhere" },
    };
    // Opener's window does not move during the test, so its frame is read once.
    const gv::Rect f = program.desktop.window(0)->frame;
    for (const Case& c : cases) {
        // Cleared for each case, so each case is checked against its own single report.
        program.errors.clear();
        // 5 pixels in from the left edge and the top lands inside the 10-pixel hot spot.
        program.desktop.click({ f.x + c.hot_spot_left + 5, f.y + 5 });
        EXPECT_EQ(program.errors, std::vector<std::string> { std::string(c.report) });
        EXPECT_FALSE(program.app.loaded(c.broken)) << c.report;
        // A failed load must not leave a window of the broken screen on the desktop.
        EXPECT_FALSE(program.desktop.window(c.broken)) << c.report << ": no window is left behind";
        EXPECT_FALSE(program.app.loaded(kFine)) << c.report << ": the step after the failure did not run";
        // Opener, the screen whose handler failed, stays loaded.
        EXPECT_TRUE(program.app.loaded(0)) << c.report;
    }
    program.errors.clear();
    // 45 pixels falls in OpenFine, which runs from 40 to 50 pixels.
    program.desktop.click({ f.x + 45, f.y + 5 });
    EXPECT_TRUE(program.app.loaded(kFine)) << "the program goes on";
    EXPECT_TRUE(program.errors.empty());
}

// Each case breaks one rule and expects validate_registry to report that rule in exactly these
// words. The end of the test shows that the same parts, put together soundly, pass.
TEST(Registry, ValidationNamesEachBrokenPromise) {
    // Child names a parent that appears nowhere in the list.
    static constexpr gv::ControlRecord orphan[] = { hot_spot("Child", "Nobody", 0, 0, 15, 15) };
    // Parent comes earlier, but it is a hot spot, not a picture control.
    static constexpr gv::ControlRecord under_label[] = { hot_spot("Parent", {}, 0, 0, 15, 15),
                                                         hot_spot("Child", "Parent", 0, 0, 15, 15) };
    static constexpr gv::ControlRecord child[] = { hot_spot("Child", {}, 0, 0, 15, 15) };
    static constexpr gv::ControlRecord repeated[] = { hot_spot("Child", {}, 0, 0, 15, 15),
                                                      hot_spot("Child", {}, 15, 0, 15, 15) };
    static constexpr gv::ControlRecord unnamed[] = { hot_spot("", {}, 0, 0, 15, 15) };
    // A timer with no interval.
    static constexpr gv::ControlRecord still_timer[] = { { .kind = gv::ControlKind::Timer, .name = "Idle" } };
    // The validator rejects this colour value as unknown, both as a back colour and, in odd_fore,
    // as a fore colour.
    static constexpr gv::ControlRecord odd_back[] = {
        { .kind = gv::ControlKind::Label, .name = "Odd", .back_color = { 0x80000063 } }
    };
    static constexpr gv::ControlRecord odd_fore[] = {
        { .kind = gv::ControlKind::Label, .name = "Odd", .fore_color = { 0x80000063 } }
    };
    // A label, then a timer.
    static constexpr gv::ControlRecord child_and_tick[] = {
        hot_spot("Child", {}, 0, 0, 15, 15),
        { .kind = gv::ControlKind::Timer, .name = "Tick", .interval = 100 }
    };

    // enable(0) targets Child, which is not a timer.
    static constexpr gv::Step enable_label[] = { enable(0) }; // a label is no timer
    // show(1) targets Tick in child_and_tick, and a timer is not shown.
    static constexpr gv::Step show_timer[] = { show(1) };     // a timer is not shown
    // Unloads screen 0, the handler's own screen, and then changes one of its controls.
    static constexpr gv::Step after_unload[] = { unload_screen(0), hide(0) };
    // Screen 7 is beyond a registry of one screen.
    static constexpr gv::Step far_screen[] = { show_screen(7) };
    // Control 9 is beyond the controls of any case.
    static constexpr gv::Step far_control[] = { show(9) };
    // The expected name is built from the screen name, the control name and the event, here
    // Y_Child_Click.
    static constexpr gv::Handler misnamed[] = { { "X_Wrong_Click", 0, Event::Click, {} } };
    // Index 5 names no control in child.
    static constexpr gv::Handler no_control[] = { { "Y_Ghost_Click", 5, Event::Click, {} } };
    static constexpr gv::Handler wrong_kind[] = { { "Y_Child_Click", 0, Event::Click, enable_label } };
    static constexpr gv::Handler timer_shown[] = { { "Y_Child_Click", 0, Event::Click, show_timer } };
    static constexpr gv::Handler late[] = { { "Y_Child_Click", 0, Event::Click, after_unload } };
    static constexpr gv::Handler to_nowhere[] = { { "Y_Child_Click", 0, Event::Click, far_screen } };
    static constexpr gv::Handler to_no_control[] = { { "Y_Child_Click", 0, Event::Click, far_control } };
    // Two handlers for the same control and event.
    static constexpr gv::Handler bound_twice[] = { { "Y_Child_Click", 0, Event::Click, {} },
                                                   { "Y_Child_Click", 0, Event::Click, {} } };
    // Each an event its control does not raise.
    static constexpr gv::Handler move_on_label[] = { { "Y_Child_MouseMove", 0, Event::MouseMove, {} } };
    static constexpr gv::Handler tick_on_label[] = { { "Y_Child_Timer", 0, Event::Timer, {} } };
    static constexpr gv::Handler load_on_label[] = { { "Y_Child_Load", 0, Event::Load, {} } };
    static constexpr gv::Handler click_on_timer[] = { { "Y_Tick_Click", 1, Event::Click, {} } };
    // kForm stands for the screen itself, which raises no Timer event.
    static constexpr gv::Handler tick_on_form[] = { { "Y_Form_Timer", gv::kForm, Event::Timer, {} } };

    // A sound handler for Child's click, shared by the key and grid cases so that only the key or
    // the grid is at fault.
    static constexpr gv::Handler click_child[] = { { "Y_Child_Click", 0, Event::Click, {} } };
    // Escape raises a click on Child, which click_child answers; this binding is used only in the
    // sound screen.
    static constexpr gv::KeyBinding escape_clicks[] = { { gv::Key::Escape, 0, Event::Click } };
    // Escape raises MouseMove on Child, and no handler answers it.
    static constexpr gv::KeyBinding escape_moves[] = { { gv::Key::Escape, 0, Event::MouseMove } };
    static constexpr int one_cell[] = { 0 }, three_cells[] = { 0, 0, 0 }, two_cells[] = { 0, 0 };
    // Three cells in rows of two leave a partial row.
    static constexpr gv::KeyGrid odd_row { .columns = 2, .cells = three_cells, .activators = three_cells };
    // Zero columns cannot form rows.
    static constexpr gv::KeyGrid no_columns { .columns = 0, .cells = one_cell, .activators = one_cell };
    // Two cells but only one activator.
    static constexpr gv::KeyGrid short_activators { .columns = 1,
                                                    .cells = two_cells,
                                                    .activators = one_cell };
    // The cell's control answers clicks, not the moves that land on it.
    static constexpr gv::KeyGrid unanswered_cell { .columns = 1, .cells = one_cell, .activators = one_cell };

    // A registry of one screen (or `copies` of it) named `name`, whose
    // handlers and keys are those given.
    struct Case {
        // The message that validate_registry must return exactly.
        std::string_view problem;
        // With every member defaulted, a Case describes one screen named Y, with no controls,
        // handlers, keys or grid and the default back colour; each case overrides only what it
        // breaks.
        std::span<const gv::ControlRecord> controls {};
        std::span<const gv::Handler> handlers {};
        std::span<const gv::KeyBinding> keys {};
        const gv::KeyGrid* grid { nullptr };
        std::string_view name { "Y" };
        gv::OleColor back { gv::kDefaultBackColor };
        // The number of identical screens in the registry. Two copies give a repeated screen name.
        int copies { 1 };
        // When false, the definition gets a null layout.
        bool has_layout { true };
    } cases[] = {
        { .problem = "screen 0 has no layout", .has_layout = false },
        { .problem = "empty or repeated screen name Y", .controls = child, .copies = 2 },
        { .problem = "empty or repeated screen name ", .name = "" },
        { .problem = "Y: unknown BackColor", .back = { 0x80000063 } },
        { .problem = "Y.Child: parent Nobody is not an earlier control", .controls = orphan },
        { .problem = "Y.Child: parent Parent is not a picture control", .controls = under_label },
        { .problem = "Y.Child: empty or repeated control name", .controls = repeated },
        { .problem = "Y.: empty or repeated control name", .controls = unnamed },
        { .problem = "Y.Idle: a timer needs an interval", .controls = still_timer },
        { .problem = "Y.Odd: unknown colour", .controls = odd_back },
        { .problem = "Y.Odd: unknown colour", .controls = odd_fore },
        { .problem = "Y: handler X_Wrong_Click should be named Y_Child_Click",
          .controls = child,
          .handlers = misnamed },
        { .problem = "Y: handler Y_Ghost_Click names no control", .controls = child, .handlers = no_control },
        { .problem = "Y_Child_Click: bound twice", .controls = child, .handlers = bound_twice },
        { .problem = "Y_Child_MouseMove: that control raises no such event",
          .controls = child,
          .handlers = move_on_label },
        { .problem = "Y_Child_Timer: that control raises no such event",
          .controls = child,
          .handlers = tick_on_label },
        { .problem = "Y_Child_Load: that control raises no such event",
          .controls = child,
          .handlers = load_on_label },
        { .problem = "Y_Tick_Click: that control raises no such event",
          .controls = child_and_tick,
          .handlers = click_on_timer },
        { .problem = "Y_Form_Timer: that control raises no such event",
          .controls = child,
          .handlers = tick_on_form },
        { .problem = "Y_Child_Click: step does not fit Child", .controls = child, .handlers = wrong_kind },
        { .problem = "Y_Child_Click: step does not fit Tick",
          .controls = child_and_tick,
          .handlers = timer_shown },
        { .problem = "Y_Child_Click: a step names no control", .controls = child, .handlers = to_no_control },
        { .problem = "Y_Child_Click: a step names no screen", .controls = child, .handlers = to_nowhere },
        { .problem = "Y_Child_Click: changes a control after unloading its own screen",
          .controls = child,
          .handlers = late },
        { .problem = "Y: a key raises an event no handler answers",
          .controls = child,
          .handlers = click_child,
          .keys = escape_moves },
        { .problem = "Y: its key grid is not a whole number of rows",
          .controls = child,
          .handlers = click_child,
          .grid = &odd_row },
        { .problem = "Y: its key grid is not a whole number of rows",
          .controls = child,
          .handlers = click_child,
          .grid = &no_columns },
        { .problem = "Y: its key grid is not a whole number of rows",
          .controls = child,
          .handlers = click_child,
          .grid = &short_activators },
        { .problem = "Y: a cell of its key grid raises an event no handler answers",
          .controls = child,
          .handlers = click_child,
          .grid = &unanswered_cell },
    };
    // Builds the layout, the definition and a registry of copies for each case, then compares the
    // whole error text.
    for (const Case& c : cases) {
        const gv::ScreenLayout layout {
            .name = c.name, .caption = "", .back_color = c.back, .controls = c.controls
        };
        // The key grid and the key bindings go with the definition, not with the layout.
        const gv::ScreenDefinition screen { c.has_layout ? &layout : nullptr, c.handlers, c.keys, c.grid };
        // Every copy is identical, so a registry of two carries the same screen name twice.
        const std::vector<gv::ScreenDefinition> registry(std::size_t(c.copies), screen);
        const gv::Status s = gv::validate_registry(registry);
        EXPECT_FALSE(s) << c.problem;
        // The whole string is compared, so a change in wording or in which rule fires first fails
        // the case.
        EXPECT_EQ(s.error(), c.problem);
    }

    // What the cases break, kept: a sound screen of the same parts passes.
    static constexpr gv::KeyGrid sound_grid { .columns = 1,
                                              .cells = one_cell,
                                              .activators = one_cell,
                                              .land = Event::Click,
                                              .activate = Event::Click };
    // Y with child and click_child, the parts most cases reuse, in a combination that keeps every
    // rule.
    const gv::ScreenLayout y { .name = "Y", .caption = "", .controls = child };
    // The key, the grid and the handler all raise or answer Child's click, so each one is
    // answered.
    const gv::ScreenDefinition sound_screen[] = { { &y, click_child, escape_clicks, &sound_grid } };
    // kScreens, the fixture registry used by the other tests, must pass as well.
    for (std::span<const gv::ScreenDefinition> sound :
         { std::span<const gv::ScreenDefinition>(kScreens),
           std::span<const gv::ScreenDefinition>(sound_screen) }) {
        const gv::Status s = gv::validate_registry(sound);
        EXPECT_TRUE(s) << s.error();
    }
}

// The start-up check is left only the order, the rest having been checked
// screen by screen when compiling; the whole check, run here on the
// registry as it is assembled, catches a screen put together otherwise.
TEST(Registry, TheGuidesOwnRegistryPassesItsCheck) {
    // check_registry is the start-up check; validate_registry is the full check, run again here
    // over the same registry.
    const gv::Status checked = grimveil::check_registry();
    EXPECT_TRUE(checked) << checked.error();
    const gv::Status validated = gv::validate_registry(grimveil::registry());
    EXPECT_TRUE(validated) << validated.error();
    // The guide's registry holds 33 screens; adding or removing a screen changes this count.
    EXPECT_EQ(grimveil::registry().size(), 33u);
}

} // namespace
} // namespace grimveil::testing
