#pragma once

// One borderless top-level window: its life, showing, minimising and
// presenting, and what its window procedure hears, queued for the next wait.

#include "Win32Api.h"
#include "Win32Icon.h"

#include "framework/Enlarge.h"
#include "framework/WindowSystem.h"
#include "framework/WindowView.h"

#include <functional>
#include <memory>

namespace gv {

class Win32WindowSystem;

class Win32Window final : public Window {
public:
    // Makes the hidden window for `request`; a failure says what was refused.
    static ErrorOr<std::unique_ptr<Win32Window>> make(Win32WindowSystem&, const WindowRequest&,
                                                      WindowEvents&);
    Win32Window(Win32WindowSystem&, const WindowRequest&, WindowEvents&);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    Status show(WindowState) override;
    Status minimize() override;
    Size client_size() const override { return m_size; }
    Rgb* canvas(Size) override;
    Status present(const Bitmap&, std::span<const Rect> changed) override;

    // The display or its work areas changed: a maximised window follows, and
    // one no monitor shows any more is placed again.
    void follow_display();
    // The window procedure's work for this window; false for what the system's default does.
    bool handle(UINT message, WPARAM, LPARAM, LRESULT& result);

    HWND hwnd() const { return m_hwnd; }
    Win32WindowSystem& system() const { return m_system; }

private:
    Status create();
    void set_icon(const IconImage&);
    void set_pixels(Size pixels);
    // The system gave the window a size of its own choosing.
    void resized(Size pixels);
    void paint_margins();
    Status present_stretched(const Bitmap&);
    Status place_maximised();
    void place_again();
    bool dib_for(Size pixels);
    void release_dib();
    void blit(HDC target, Rect pixels);
    // Queued for the next wait; the window's end drops it.
    void queue(std::function<void(WindowEvents&, ScreenIndex)> event);

    Win32WindowSystem& m_system;
    WindowRequest m_request;
    WindowEvents& m_events;
    HWND m_hwnd { nullptr };
    Win32Icons m_icons;
    Size m_pixels;     // display pixels
    Size m_size;       // the program's pixels
    WindowView m_view; // where the picture lies in the window
    Scaler m_scaler;
    bool m_margins_due { true }; // the window outside the picture is to be painted black
    bool m_maximised { false };
    bool m_minimised { false };
    // Hidden in place of minimising: a window without a task-bar button
    // would leave its minimised caption on the desktop.
    bool m_withdrawn { false };
    bool m_presented { false };
    // The window's pixels, read by the system: a DIB section in a memory DC.
    HDC m_dib_dc { nullptr };
    HBITMAP m_dib { nullptr };
    HGDIOBJ m_dib_old { nullptr };
    Rgb* m_dib_pixels { nullptr };
    Size m_dib_size;
};

} // namespace gv
