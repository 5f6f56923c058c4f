#pragma once

#include "framework/Clock.h"
#include "framework/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gv {

class HeadlessWindow;

// An in-memory desktop: it places windows as a window system would, keeps
// their stacking order, states and task-bar buttons, composes what is shown
// into one picture and takes pointer input at desktop pixels. Each window
// keeps its own copy of the pixels it was given, and only of the rectangles
// it was given, so what the desktop shows is what was presented.
class HeadlessDesktop final : public WindowSystem {
public:
    explicit HeadlessDesktop(Size display = { 1024, 768 });
    explicit HeadlessDesktop(DesktopGeometry);
    ~HeadlessDesktop() override;

    ErrorOr<std::unique_ptr<Window>> create_window(const WindowRequest&, WindowEvents&) override;
    // Keeps the plan and notes in the journal what a real layer would make
    // ready ("prepare T"), once a window until its creation uses it, and
    // the warm-up before a planned moment ("warm T at N ms").
    void plan(std::span<const PlannedWindow>) override;
    bool prepare_next() override;
    void warm(std::int64_t at) override;
    DesktopGeometry geometry() const override { return m_geometry; }
    // The display changes (a monitor added, a new mode): maximised windows
    // cover the new work area and their screens hear of their new size.
    void set_geometry(DesktopGeometry);
    // Input reaches the desktop from the test's own calls while the loop is
    // not running, and from the script during a wait: a wait ends at the
    // next scripted moment within its time-out, moving the virtual clock
    // there, and otherwise moves it by the whole time-out; with nothing
    // scripted, a wait without a time-out can only end.
    WaitResult wait(std::optional<std::int64_t> timeout_ms) override;

    // The script: input played at a moment of the virtual clock, from a wait
    // (which then reports it delivered), and the end of the waits: the
    // process asked to end (Ended) or the connection lost (Lost).
    void script(std::int64_t at, std::function<void(HeadlessDesktop&)> input);
    void script_end(std::int64_t at, WaitResult how);
    // A request about a screen's window failed late, as the window system says.
    void deliver_error(ScreenIndex screen, std::string message);
    void set_clock(VirtualClock* clock) { m_clock = clock; }

    // What a test can see of a window.
    struct WindowInfo {
        std::string title;
        Rect frame; // desktop pixels
        bool shown { false };
        WindowState state { WindowState::Normal };
        bool taskbar_button { false };
        bool has_icon { false };
        ScreenIndex screen { 0 };
        int presents { 0 };                  // how many times it was put on screen
        std::int64_t presented_pixels { 0 }; // the pixels those presents covered
        int serial { 0 };                    // its place in the order of creation: no two windows share one
    };
    // Windows from the bottom of the stack to the top, hidden ones included.
    std::vector<WindowInfo> windows() const;
    // The window of a screen, if it has one.
    std::optional<WindowInfo> window(ScreenIndex screen) const;
    // Titles of the task-bar buttons, in the order the windows were made.
    std::vector<std::string> taskbar() const;
    // The screen of the topmost shown window at a desktop point.
    std::optional<ScreenIndex> window_at(Point) const;

    // Pointer input at desktop pixels, routed to the topmost shown window there.
    void move_to(Point);
    void press(Point);
    void release(Point);
    void click(Point p) {
        press(p);
        release(p);
    }
    // A key pressed: it goes to the window with the keyboard focus, the
    // topmost one on screen, as a newly shown window takes the focus.
    void press_key(Key);
    // The user's own window-system actions.
    void restore_from_taskbar(ScreenIndex screen);
    // Minimises or restores a shown window, whether or not it has a task-bar button.
    void minimize_window(ScreenIndex screen);
    void restore_window(ScreenIndex screen);
    void request_close(ScreenIndex screen);
    // Another client destroys the window: it leaves the desktop at once. The
    // program hears of a shown one as a request to close; a hidden one is
    // made again when shown.
    void destroy_from_outside(ScreenIndex screen);
    // The window system loses what a shown window showed and asks for all of it.
    void expose(ScreenIndex screen);
    // The user picks another colour scheme (the standard one until then):
    // every window hears of it, as a platform tells every top-level window.
    void set_color_scheme(const ColorScheme&);
    ColorScheme color_scheme() const override { return m_scheme; }

    // What the display shows.
    Bitmap compose() const;
    Rgb pixel(Point) const;
    // The pixels a window was given, at its client size; null without a window.
    const Bitmap* presented(ScreenIndex screen) const;

    // What happened to windows, in order: "create T", "show T", "minimize T",
    // "restore T", "destroy T", and "gone T" for a window destroyed from
    // outside, with T the window's title.
    const std::vector<std::string>& journal() const { return m_journal; }

    // How many created windows had been made ready ahead by the plan.
    int prepared_windows_used() const { return m_prepared_used; }

    // Makes the next create_window fail, for tests of the error path; the
    // next show, minimise or present of any window likewise.
    void fail_next_create() { m_fail_next_create = true; }
    void fail_next_show() { m_fail_next_show = true; }
    void fail_next_minimize() { m_fail_next_minimize = true; }
    void fail_next_present() { m_fail_next_present = true; }
    // Refuses every window preparation asks for, as a server short of
    // resources would; `preparations_asked` counts what was asked.
    void refuse_preparation(bool refuse = true) { m_refuse_preparation = refuse; }
    int preparations_asked() const { return m_preparations_asked; }
    // Whether preparation was asked for far more often than a plan could
    // need without a wait between: the loop spun.
    bool preparation_spun() const { return m_spun; }
    // Makes the next create_window run out of memory.
    void run_out_of_memory_at_next_create() { m_out_of_memory_at_next_create = true; }
    // Makes the next request for a window's memory to paint in run out.
    void run_out_of_memory_at_next_canvas() { m_out_of_memory_at_next_canvas = true; }
    // Windows offer memory of their own to paint in, as memory shared with a
    // window system is.
    void offer_canvases() { m_offer_canvases = true; }
    // Offered memory is read after present returns, as a window system that
    // shares it may, until canvas or ready_canvas is called: pictures the
    // program changed in it meanwhile, which would show torn.
    int torn_pictures() const { return m_torn_pictures; }

private:
    friend class HeadlessWindow;
    static bool take(bool& flag) { return std::exchange(flag, false); }
    struct Scripted {
        std::int64_t at { 0 };
        WaitResult result { WaitResult::Delivered };
        std::function<void(HeadlessDesktop&)> input;
    };
    HeadlessWindow* top_window_at(Point) const;
    HeadlessWindow* find(ScreenIndex screen) const;
    void raise(HeadlessWindow*);
    void remove(HeadlessWindow*);

    DesktopGeometry m_geometry;
    ColorScheme m_scheme;
    std::vector<HeadlessWindow*> m_stack;   // bottom first
    std::vector<HeadlessWindow*> m_created; // creation order, for the task bar
    int m_default_places { 0 };
    int m_windows_made { 0 };
    bool m_fail_next_create { false };
    bool m_fail_next_show { false };
    bool m_fail_next_minimize { false };
    bool m_fail_next_present { false };
    bool m_refuse_preparation { false };
    int m_preparations_asked { 0 };
    static constexpr int kSpinningAsks = 10'000;
    int m_asks_since_wait { 0 };
    bool m_spun { false };
    std::vector<ScreenIndex> m_refused; // refused in preparation, until the plan changes
    std::vector<Scripted> m_script;     // by moment
    bool m_out_of_memory_at_next_create { false };
    bool m_out_of_memory_at_next_canvas { false };
    bool m_offer_canvases { false };
    int m_torn_pictures { 0 };
    std::vector<std::string> m_journal;
    HeadlessWindow* m_pressed_in { nullptr };
    VirtualClock* m_clock { nullptr };
    std::vector<PlannedWindow> m_plan;
    std::vector<ScreenIndex> m_ready; // screens of planned windows made ready and not used yet
    int m_prepared_used { 0 };
};

} // namespace gv
