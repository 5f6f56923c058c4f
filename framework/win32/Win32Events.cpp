// The window procedures: each message either goes to the window it is for,
// which queues what the program must hear, or to the system's default.
#include "Win32Window.h"
#include "Win32WindowSystem.h"

#include <cstdio>
#include <new>

namespace gv {

namespace {

// What every top-level window hears about the session and the system's
// modal loops, the same for the program's windows and the hidden owner.
bool handle_system(Win32WindowSystem& system, HWND hwnd, UINT message, WPARAM wp, LRESULT& result) {
    switch (message) {
    case WM_QUERYENDSESSION:
        result = TRUE;
        return true;
    case WM_ENDSESSION:
        if (wp) system.session_ended();
        result = 0;
        return true;
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
        system.modal_entered(hwnd);
        return false;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
        system.modal_left(hwnd);
        return false;
    case WM_TIMER:
        if (wp != Win32WindowSystem::kModalTimer) return false;
        system.modal_tick();
        result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

LRESULT CALLBACK Win32WindowSystem::window_procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    // No exception may cross the system's frames: queueing an event that
    // finds no memory loses that event, and says so.
    try {
        return window_message(hwnd, message, wp, lp);
    } catch (const std::bad_alloc&) {
        std::fputs("out of memory: an event of the window system was lost\n", stderr);
        return DefWindowProcW(hwnd, message, wp, lp);
    }
}

LRESULT Win32WindowSystem::window_message(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_NCCREATE) {
        const auto* made = reinterpret_cast<const CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made->lpCreateParams));
    }
    // Null once the window's end has begun: nothing is heard for it then.
    if (auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
        LRESULT result = 0;
        if (handle_system(window->system(), hwnd, message, wp, result)) return result;
        if (window->handle(message, wp, lp, result)) return result;
    }
    return DefWindowProcW(hwnd, message, wp, lp);
}

LRESULT CALLBACK Win32WindowSystem::owner_procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    if (auto* system = reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
        LRESULT result = 0;
        if (handle_system(*system, hwnd, message, wp, result)) return result;
        // The display messages reach every top-level window: the owner alone answers them.
        if (message == WM_DISPLAYCHANGE || (message == WM_SETTINGCHANGE && wp == SPI_SETWORKAREA))
            system->display_changed();
    }
    return DefWindowProcW(hwnd, message, wp, lp);
}

} // namespace gv
