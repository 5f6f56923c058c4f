#pragma once

// Real windows on Windows, spoken to through the Win32 API.
//
// Implemented: borderless popup windows (WS_POPUP); a task-bar button only
// for the windows that ask for one, the others owned by one hidden owner
// window so that they have none and Alt+Tab still lists the program once;
// placing from the monitors' work areas (centred on the primary's, or the
// system's own cascade through CW_USEDEFAULT); a maximised window placed
// over its monitor's work area by the layer itself and kept there through
// WM_DISPLAYCHANGE, WM_SETTINGCHANGE (work area) and WM_DPICHANGED;
// minimising and restoring (a window without a task-bar button is hidden
// instead, so that nothing of it stays on the desktop); WM_CLOSE as the close
// request; the keys the program knows; pictures in a DIB section the system
// reads, painted in place where the scale is 1; the icon, big and small;
// titles through the wide API; per-monitor DPI awareness (v2) with the
// desktop's whole-number scale rule, fed from GetDpiForMonitor; waits to the
// millisecond (a high-resolution waitable timer, else timeBeginPeriod(1));
// deadlines kept while the system runs a modal loop (a drag, the window
// menu); WM_ENDSESSION as the end; the user's colour scheme from
// GetSysColor, a change of it (WM_SYSCOLORCHANGE) announced to every window.
// Not implemented: text input (only the keys the screens bind are read), a
// scale that changes after start (it is the primary monitor's at start, as
// on X).
//
// Modal loops. DefWindowProc runs its own message loop while the user drags
// a window or opens its menu, and would keep `wait` from returning until the
// loop ends. So every message is dispatched on a fiber of its own: `wait`
// switches to it; it comes back when an event is queued, the time-out has
// come, or the session ends. During a modal loop a WM_TIMER, set for the
// wait's time-out, wakes that fiber inside the loop, which switches back so
// that `wait` returns and the program runs its timers; the next `wait`
// resumes the loop where it was. Window procedures only queue, so no code of
// the program runs on that fiber.
//
// Where each part lives: Win32WindowSystem.cpp opens the layer and makes
// windows, Win32Events.cpp holds the window procedures, Win32Wait.cpp waits;
// Win32Window, Win32Monitors and Win32Icon hold one concern each, and
// Win32Keyboard, Win32Placement and Win32Text the pure decisions.

#include "Win32Api.h"
#include "Win32EventQueue.h"

#include "framework/WindowSystem.h"
#include "framework/WindowView.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gv {

class Win32Window;

class Win32WindowSystem final : public WindowSystem {
    struct Private {};

public:
    // A failure says in one sentence why no window can be made.
    static ErrorOr<std::unique_ptr<Win32WindowSystem>> open(std::string_view program, Size largest_artwork);
    explicit Win32WindowSystem(Private);
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    ErrorOr<std::unique_ptr<Window>> create_window(const WindowRequest&, WindowEvents&) override;
    WaitResult wait(std::optional<std::int64_t> timeout_ms) override;
    // In the program's pixels: the display's divided by the scale, rounded down.
    DesktopGeometry geometry() const override { return in_program_pixels(m_display, m_scale); }
    ColorScheme color_scheme() const override;

    // For the layer's windows.
    ScaleFactor scale() const { return m_scale; }
    const DesktopGeometry& display() const { return m_display; }
    HINSTANCE instance() const { return m_instance; }
    HWND owner() const { return m_owner; }
    Win32EventQueue& queue() { return m_queue; }
    void forget(Win32Window*);
    // The monitors changed: read them again, and move the maximised windows.
    void display_changed();
    void session_ended();
    // A modal loop of the system began or ended on `hwnd`; its timer ticked.
    void modal_entered(HWND hwnd);
    void modal_left(HWND hwnd);
    void modal_tick();

    static LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT window_message(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK owner_procedure(HWND, UINT, WPARAM, LPARAM);
    static constexpr UINT_PTR kModalTimer = 0x6776;

private:
    Status set_up(Size largest_artwork);
    static void CALLBACK pump_main(void* self);
    // On the pump fiber: dispatches messages until one is queued, time is up, or the session ends.
    void pump();
    bool due() const;
    static void* current_fiber();

    HINSTANCE m_instance { nullptr };
    HWND m_owner { nullptr };
    ScaleFactor m_scale;
    DesktopGeometry m_display;
    Win32EventQueue m_queue;
    std::vector<Win32Window*> m_windows;
    void* m_main_fiber { nullptr };
    void* m_pump_fiber { nullptr };
    HANDLE m_timer { nullptr };             // high-resolution waitable timer, when the system has one
    bool m_coarse_period { false };         // timeBeginPeriod(1) in its place
    std::optional<std::int64_t> m_until_us; // the current wait's end, steady clock
    HWND m_modal { nullptr };
    int m_modal_depth { 0 };
    bool m_ended { false };
};

} // namespace gv
