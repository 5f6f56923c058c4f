// Win32WindowSystem: opening the layer, its window classes and hidden owner,
// and making windows.
#include "Win32WindowSystem.h"

#include "Win32Monitors.h"
#include "Win32Window.h"

#include "framework/DesktopScale.h"

#include <mmsystem.h>

#include <algorithm>

namespace gv {

namespace {

// Windows 10 1803's flag, which older headers do not name.
constexpr DWORD kHighResolutionTimer = 0x00000002;

constexpr wchar_t kWindowClass[] = L"gv.window";
constexpr wchar_t kOwnerClass[] = L"gv.owner";

Status register_class(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW c {};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = name;
    // A second layer in one process finds its classes there already.
    if (!RegisterClassExW(&c) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return Status::failure(last_error("RegisterClassExW"));
    return Status::ok();
}

} // namespace

std::string last_error(const char* refused) {
    const DWORD code = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string sentence = std::string(refused) + " failed";
    if (code == ERROR_SUCCESS) {
        // Wine without a display, among others, refuses without a reason:
        // the system's text for 0 would say it succeeded.
        sentence += " (the system gave no reason)";
    } else if (length && text) {
        std::string said(text, length);
        while (!said.empty() &&
               (said.back() == '\n' || said.back() == '\r' || said.back() == ' ' || said.back() == '.'))
            said.pop_back();
        sentence += ": " + said;
    } else {
        sentence += " (error " + std::to_string(code) + ")";
    }
    if (text) LocalFree(text);
    return sentence;
}

ErrorOr<std::unique_ptr<Win32WindowSystem>> Win32WindowSystem::open(std::string_view, Size largest_artwork) {
    auto layer = std::make_unique<Win32WindowSystem>(Private {});
    if (Status made = layer->set_up(largest_artwork); !made) return made;
    return layer;
}

Win32WindowSystem::Win32WindowSystem(Private) {}

Status Win32WindowSystem::set_up(Size largest_artwork) {
    become_dpi_aware();
    m_instance = GetModuleHandleW(nullptr);
    if (Status s = register_class(m_instance, kWindowClass, window_procedure); !s) return s;
    if (Status s = register_class(m_instance, kOwnerClass, owner_procedure); !s) return s;
    // Never shown: it owns the windows without a task-bar button, and hears
    // what the system tells every top-level window (display, session).
    m_owner =
        CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, m_instance, nullptr);
    if (!m_owner) return Status::failure(last_error("CreateWindowExW of the owner window"));
    SetWindowLongPtrW(m_owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_display = read_monitors();
    m_scale = dpi_scale(primary_dpi(), m_display, largest_artwork);

    // Messages are dispatched on a fiber of their own: see the header.
    m_main_fiber = IsThreadAFiber() ? current_fiber() : ConvertThreadToFiber(nullptr);
    if (!m_main_fiber) return Status::failure(last_error("ConvertThreadToFiber"));
    m_pump_fiber = CreateFiber(256 * 1024, pump_main, this);
    if (!m_pump_fiber) return Status::failure(last_error("CreateFiber"));

    m_timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (!m_timer) m_coarse_period = timeBeginPeriod(1) == TIMERR_NOERROR;
    return Status::ok();
}

Win32WindowSystem::~Win32WindowSystem() {
    // The program ends its windows first; the fiber, if a modal loop holds
    // it, is let go with the loop it was in.
    if (m_pump_fiber) DeleteFiber(m_pump_fiber);
    if (m_timer) CloseHandle(m_timer);
    if (m_coarse_period) timeEndPeriod(1);
    if (m_owner) DestroyWindow(m_owner);
}

ErrorOr<std::unique_ptr<Window>> Win32WindowSystem::create_window(const WindowRequest& request,
                                                                  WindowEvents& events) {
    auto made = Win32Window::make(*this, request, events);
    if (!made) return made.status();
    m_windows.push_back(made.value().get());
    return std::unique_ptr<Window>(made.release_value());
}

ColorScheme Win32WindowSystem::color_scheme() const {
    // Read at every paint: the system keeps the scheme, a high-contrast one included.
    auto system = [](int index) { return from_bgr(GetSysColor(index)); };
    return { .window = system(COLOR_WINDOW),
             .window_text = system(COLOR_WINDOWTEXT),
             .active_border = system(COLOR_ACTIVEBORDER),
             .button_face = system(COLOR_BTNFACE),
             .button_text = system(COLOR_BTNTEXT) };
}

void Win32WindowSystem::forget(Win32Window* window) {
    std::erase(m_windows, window);
    m_queue.drop(window);
}

void Win32WindowSystem::display_changed() {
    m_display = read_monitors();
    for (Win32Window* w : std::vector(m_windows)) w->follow_display();
}

} // namespace gv
