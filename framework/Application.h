#pragma once

#include "Clock.h"
#include "Font.h"
#include "PictureSource.h"
#include "Screen.h"
#include "ScreenDefinition.h"
#include "Status.h"
#include "WindowSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace gv {

struct Platform {
    WindowSystem& windows;
    PictureSource& pictures;
    FontProvider& fonts;
    Clock& clock;
};

// The running program: one instance per registered screen, the three screen
// operations, the handlers run on events and timer ticks, and the end of the
// program once no screen is loaded. It owns no loop and waits on nothing:
// input is delivered to it through its WindowEvents, time through tick(),
// and it says when it next wants to be woken and what it would like
// prepared before then. The EventLoop drives it.
class Application final : public WindowEvents {
public:
    Application(std::span<const ScreenDefinition> registry, Platform);
    ~Application() override;

    // Checks the registry, then loads and shows the start-up screen. A
    // failure here means the program cannot run at all.
    Status start(ScreenIndex);

    // The three screen operations.
    Status show(ScreenIndex);
    Status minimize(ScreenIndex);
    void unload(ScreenIndex);

    // The earliest moment an enabled timer of a loaded screen falls due.
    std::optional<std::int64_t> next_deadline() const;
    // Delivers every tick due at `now`, in order of due time.
    void tick(std::int64_t now);

    // The windows the timers of the loaded screens will bring up, and when:
    // a tick brings them up with nobody's click to excuse a wait.
    std::vector<PlannedWindow> plan() const;
    // Decodes or renders one more thing a planned screen's load will need.
    // False when nothing is left. A screen is prepared again each time it
    // is planned anew after a load.
    bool prepare_next(std::span<const PlannedWindow>);
    // Touches again what the screens planned for `deadline` will show: memory
    // left idle for seconds costs several times more at its next touch.
    void warm(std::span<const PlannedWindow>, std::int64_t deadline);

    // True once the program has started and no screen is loaded any more.
    bool finished() const { return m_started && m_loaded_count == 0; }

    std::span<const ScreenDefinition> registry() const { return m_registry; }
    std::optional<ScreenIndex> find_screen(std::string_view name) const;
    // The loaded instance, or null when the screen is not loaded.
    const Screen* loaded(ScreenIndex i) const { return m_screens[i].get(); }
    Screen* loaded(ScreenIndex i) { return m_screens[i].get(); }

    // The icon of windows whose screens have none of their own, for task
    // bars and window switchers.
    void set_program_icon(std::string_view name) { m_program_icon = name; }

    // Where a failing handler step is reported; stderr unless a test listens.
    void set_reporter(std::function<void(std::string_view)> r) { m_report = std::move(r); }

    // WindowEvents
    void window_mouse_move(ScreenIndex screen, Point) override;
    void window_mouse_button(ScreenIndex screen, Point, MouseButton, bool pressed) override;
    void window_close_requested(ScreenIndex screen) override;
    void window_state_changed(ScreenIndex screen, WindowState) override;
    void window_resized(ScreenIndex screen, Size) override;
    void window_exposed(ScreenIndex screen) override;
    void window_key(ScreenIndex screen, Key) override;
    void window_colors_changed(ScreenIndex screen) override;
    void window_error(ScreenIndex screen, const Status&) override;

private:
    Status load(ScreenIndex);
    std::string_view icon_of(const ScreenLayout& layout) const {
        return layout.icon.empty() ? std::string_view(m_program_icon) : layout.icon;
    }
    void run_handler(ScreenIndex own, const Handler&);
    Status perform(ScreenIndex own, const Step&);
    void arm(Control& timer);
    // Puts what the last event changed on screen, once no handler is running;
    // a window that refuses its picture is reported under `cause`.
    void flush(std::string_view cause);
    // A failure outside the steps of a handler, reported as the handler's would be.
    void report(std::string_view cause, const Status&);
    // What a window event with no handler of its own is reported as.
    std::string form_event(ScreenIndex, std::string_view event) const;

    std::span<const ScreenDefinition> m_registry;
    Platform m_platform;
    std::vector<std::unique_ptr<Screen>> m_screens;
    std::vector<std::unique_ptr<Screen>> m_closing; // unloaded by the running handler, windows still open
    int m_loaded_count { 0 };
    bool m_started { false };
    int m_running_handlers { 0 };
    std::string_view m_running_handler; // the innermost, empty at the start
    std::uint64_t m_timer_sequence { 0 };
    std::function<void(std::string_view)> m_report;
    std::string m_program_icon;
    // By screen: the next of its needs to prepare, or kPrepared.
    static constexpr std::size_t kPrepared = std::size_t(-1);
    std::vector<std::size_t> m_prepare_cursor;
    // By screen: the handler that last asked something of its window, for a
    // failure the window system reports late.
    std::vector<std::string_view> m_last_asked_by;
};

} // namespace gv
