// Win32Window: a borderless popup, its showing, minimising and presenting.
#include "Win32Window.h"

#include "Win32Keyboard.h"
#include "Win32Placement.h"
#include "Win32Text.h"
#include "Win32WindowSystem.h"

#include "framework/Enlarge.h"

namespace gv {

ErrorOr<std::unique_ptr<Win32Window>> Win32Window::make(Win32WindowSystem& system,
                                                        const WindowRequest& request, WindowEvents& events) {
    auto window = std::make_unique<Win32Window>(system, request, events);
    if (Status made = window->create(); !made) return made;
    if (request.icon) window->set_icon(*request.icon);
    return window;
}

Win32Window::Win32Window(Win32WindowSystem& system, const WindowRequest& request, WindowEvents& events)
    : m_system(system)
    , m_request(request)
    , m_events(events) {
    m_request.icon = nullptr; // read during the call alone
}

Status Win32Window::create() {
    const Win32Placement place = place_window(m_system.display(), m_system.scale(), m_request);
    const std::u16string title = cp1252_to_utf16(m_request.title);
    // Only a window that asks for a task-bar button is unowned; the hidden
    // owner keeps the others off the task bar.
    const DWORD extended = m_request.show_in_taskbar ? WS_EX_APPWINDOW : 0;
    const HWND owner = m_request.show_in_taskbar ? nullptr : m_system.owner();
    // The task bar minimises from a window's button only a window with a
    // minimise box, and the window menu that offers it; a popup without a
    // caption draws neither.
    const DWORD buttons = m_request.show_in_taskbar ? WS_MINIMIZEBOX | WS_SYSMENU : 0;
    // A popup given CW_USEDEFAULT is put at 0,0: the system cascades only
    // overlapped windows, so such a window is made overlapped and turned into
    // a popup where the system put it.
    const DWORD style = (place.system_chooses ? WS_OVERLAPPED : WS_POPUP) | buttons;
    const int x = place.system_chooses ? CW_USEDEFAULT : place.frame.x;
    const int y = place.system_chooses ? CW_USEDEFAULT : place.frame.y;
    m_hwnd =
        CreateWindowExW(extended, L"gv.window", wide(title), style | WS_CLIPCHILDREN, x, y, place.frame.width,
                        place.frame.height, owner, nullptr, m_system.instance(), this);
    if (!m_hwnd) return Status::failure(last_error("CreateWindowExW"));
    if (place.system_chooses) {
        RECT at {};
        GetWindowRect(m_hwnd, &at);
        SetWindowLongPtrW(m_hwnd, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN | buttons);
        if (!SetWindowPos(m_hwnd, nullptr, at.left, at.top, place.frame.width, place.frame.height,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED))
            return Status::failure(last_error("SetWindowPos"));
    }
    m_maximised = m_request.initial_state == WindowState::Maximized;
    m_scaler = Scaler(m_request.client_size, m_system.scale());
    set_pixels(place.frame.size());
    return Status::ok();
}

void Win32Window::set_icon(const IconImage& icon) {
    // Kept for the window's life: the system draws from these handles.
    m_icons = make_icons(icon);
    if (m_icons.big_icon)
        SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icons.big_icon));
    if (m_icons.small_icon)
        SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icons.small_icon));
}

Win32Window::~Win32Window() {
    m_system.forget(this);
    if (m_hwnd) {
        // What DestroyWindow makes the procedure hear is no one's any more.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    release_dib();
    destroy_icons(m_icons);
}

// The picture is the artwork's size; a maximised one grows with its window
// where that leaves room beyond the artwork, never shrinking below it, so
// that the window shows it whole.
void Win32Window::set_pixels(Size pixels) {
    const ScaleFactor s = m_system.scale();
    m_pixels = pixels;
    m_size = m_request.client_size;
    if (m_maximised) {
        const Size display = m_system.display().display();
        m_size = { std::max(m_size.width, s.floor_in_program(std::min(pixels.width, display.width))),
                   std::max(m_size.height, s.floor_in_program(std::min(pixels.height, display.height))) };
    }
    const WindowView view = WindowView::fit(m_size, m_pixels, s, m_system.display().display());
    if (view == m_view) return;
    if (view.scale() != m_scaler.scale() || view.picture() != m_view.picture())
        m_scaler = Scaler(view.picture(), view.scale());
    m_view = view;
    m_margins_due = true;
}

// A size the program did not ask for (a window manager under Wine, a
// snap): the whole picture is shown in it, painted again.
void Win32Window::resized(Size pixels) {
    if (pixels == m_pixels || pixels.width <= 0 || pixels.height <= 0) return;
    const WindowView before = m_view;
    set_pixels(pixels);
    if (m_view == before) return;
    m_presented = false; // the DIB no longer matches the window
    // The screen takes a new surface where it painted in place and no longer may.
    if (m_view.picture() != before.picture() || m_view.one_to_one() != before.one_to_one())
        queue([size = m_size](WindowEvents& e, ScreenIndex s) { e.window_resized(s, size); });
    else
        queue([](WindowEvents& e, ScreenIndex s) { e.window_exposed(s); });
}

void Win32Window::queue(std::function<void(WindowEvents&, ScreenIndex)> event) {
    m_system.queue().push(this, [this, event = std::move(event)] { event(m_events, m_request.screen); });
}

// [showing]

Status Win32Window::place_maximised() {
    const Rect frame = maximised_frame(m_system.display(), m_system.scale());
    if (!SetWindowPos(m_hwnd, HWND_TOP, frame.x, frame.y, frame.width, frame.height, SWP_SHOWWINDOW))
        return Status::failure(last_error("SetWindowPos"));
    set_pixels(frame.size());
    return Status::ok();
}

Status Win32Window::show(WindowState state) {
    if (state == WindowState::Minimized) {
        if (Status shown = show(WindowState::Normal); !shown) return shown;
        return minimize();
    }
    // A minimised window comes back where it was, then takes its state.
    if (IsIconic(m_hwnd)) ShowWindow(m_hwnd, SW_RESTORE);
    if (m_withdrawn) {
        // Hidden in place of minimising: shown again is restored, as a restore from the task bar says.
        m_withdrawn = false;
        queue([state](WindowEvents& e, ScreenIndex s) { e.window_state_changed(s, state); });
    }
    if (state == WindowState::Maximized) {
        // Placed over the work area by hand: SW_SHOWMAXIMIZED would cover the
        // task bar with a borderless popup, and a window manager under Wine
        // keeps the old size when only WM_GETMINMAXINFO says otherwise.
        m_maximised = true;
        if (Status placed = place_maximised(); !placed) return placed;
    } else if (!SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW)) {
        return Status::failure(last_error("SetWindowPos"));
    }
    // In front and active; the system may refuse the foreground to a program
    // the user is not using, which leaves the window shown, and is no failure.
    SetForegroundWindow(m_hwnd);
    if (!IsWindowVisible(m_hwnd)) return Status::failure("the system did not show the window");
    return Status::ok();
}

Status Win32Window::minimize() {
    if (!IsWindowVisible(m_hwnd) && !m_withdrawn) return Status::ok();
    if (!m_request.show_in_taskbar) {
        // Nothing to restore it from, and nothing left on the desktop.
        if (m_withdrawn) return Status::ok();
        ShowWindow(m_hwnd, SW_HIDE);
        m_withdrawn = true;
        queue([](WindowEvents& e, ScreenIndex s) { e.window_state_changed(s, WindowState::Minimized); });
        return Status::ok();
    }
    ShowWindow(m_hwnd, SW_MINIMIZE);
    if (!IsIconic(m_hwnd)) return Status::failure("the system did not minimise the window");
    return Status::ok();
}

void Win32Window::follow_display() {
    // A minimised window follows when it is restored.
    if (IsIconic(m_hwnd)) return;
    if (!m_maximised) {
        place_again();
        return;
    }
    if (!IsWindowVisible(m_hwnd)) return;
    const Size before = m_size;
    if (Status placed = place_maximised(); !placed) {
        queue([placed](WindowEvents& e, ScreenIndex s) { e.window_error(s, placed); });
        return;
    }
    if (m_size != before)
        queue([size = m_size](WindowEvents& e, ScreenIndex s) { e.window_resized(s, size); });
}

// The system moves a shown window off a monitor it takes away, but a hidden
// one would come back where nothing shows it: placed again as it would open.
void Win32Window::place_again() {
    RECT r {};
    if (!GetWindowRect(m_hwnd, &r)) return;
    const Rect frame { int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top) };
    const Rect to = placed_after_change(m_system.display(), m_system.scale(), m_request, frame);
    if (to.origin() == frame.origin()) return;
    if (!SetWindowPos(m_hwnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        const Status failed = Status::failure(last_error("SetWindowPos"));
        queue([failed](WindowEvents& e, ScreenIndex s) { e.window_error(s, failed); });
    }
}

// [presenting]

bool Win32Window::dib_for(Size pixels) {
    if (m_dib && m_dib_size == pixels) return true;
    release_dib();
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top-down, rows as the painter keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32; // 0x00RRGGBB, the painter's own pixel
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_dib) return false;
    m_dib_dc = CreateCompatibleDC(nullptr);
    if (!m_dib_dc) {
        release_dib();
        return false;
    }
    m_dib_old = SelectObject(m_dib_dc, m_dib);
    m_dib_pixels = static_cast<Rgb*>(bits);
    m_dib_size = pixels;
    m_margins_due = true; // a new DIB's pixels are not yet black
    return true;
}

void Win32Window::release_dib() {
    if (m_dib_dc) {
        SelectObject(m_dib_dc, m_dib_old);
        DeleteDC(m_dib_dc);
    }
    if (m_dib) DeleteObject(m_dib);
    m_dib_dc = nullptr;
    m_dib = nullptr;
    m_dib_old = nullptr;
    m_dib_pixels = nullptr;
    m_dib_size = {};
    m_presented = false;
}

Rgb* Win32Window::canvas(Size size) {
    // Only where the window's pixels are the picture's own.
    if (!m_view.one_to_one() || size != m_pixels || size.width <= 0 || size.height <= 0 || !dib_for(size))
        return nullptr;
    GdiFlush(); // the system may still be reading it
    return m_dib_pixels;
}

// What the picture does not cover is black in the window's pixels, so that
// the window never shows what was on screen before it.
void Win32Window::paint_margins() {
    m_margins_due = false;
    m_view.for_each_margin([&](Rect r) {
        for (int y = r.y; y < r.bottom(); ++y)
            std::fill_n(m_dib_pixels + std::ptrdiff_t(y) * m_dib_size.width + r.x, r.width, Rgb(0));
    });
}

void Win32Window::blit(HDC target, Rect r) {
    BitBlt(target, r.x, r.y, r.width, r.height, m_dib_dc, r.x, r.y, SRCCOPY);
}

Status Win32Window::present(const Bitmap& picture, std::span<const Rect> changed) {
    // A picture of the size before the window's last change: the screen
    // is told in the next wait and paints it all again at the new size.
    if (picture.size() != m_view.picture()) return Status::ok();
    const bool in_place = m_dib_pixels && picture.data() == m_dib_pixels;
    if (in_place && !m_view.one_to_one()) return present_stretched(picture);
    if (!in_place) {
        if (!dib_for(m_pixels)) return Status::failure(last_error("CreateDIBSection"));
        GdiFlush();
    }
    const Rect target = picture.rect();
    const HDC dc = GetDC(m_hwnd);
    if (!dc) return Status::failure(last_error("GetDC"));
    bool put = true;
    if (m_margins_due && !in_place) {
        paint_margins();
        m_view.for_each_margin([&](Rect r) {
            if (!BitBlt(dc, r.x, r.y, r.width, r.height, m_dib_dc, r.x, r.y, SRCCOPY)) put = false;
        });
    }
    const Point at = m_view.shown().origin();
    for (const Rect r : changed) {
        const Rect d = r.intersected(target);
        if (d.empty()) continue;
        const Rect out = m_view.to_display(d);
        if (out.empty()) continue;
        if (!in_place)
            m_scaler.paint(picture, out.translated(-at.x, -at.y),
                           m_dib_pixels + std::ptrdiff_t(out.y) * m_dib_size.width + out.x, m_dib_size.width);
        if (!BitBlt(dc, out.x, out.y, out.width, out.height, m_dib_dc, out.x, out.y, SRCCOPY)) put = false;
    }
    const std::string refused = put ? std::string() : last_error("BitBlt");
    ReleaseDC(m_hwnd, dc);
    if (!put) return Status::failure(refused);
    m_presented = true;
    return Status::ok();
}

// A picture painted in the DIB while the window has since been given
// another size (the screen is told in the next wait, and then paints
// elsewhere): the whole of it stretched by the system, black around it.
Status Win32Window::present_stretched(const Bitmap& picture) {
    const HDC dc = GetDC(m_hwnd);
    if (!dc) return Status::failure(last_error("GetDC"));
    const Rect shown = m_view.shown();
    SetStretchBltMode(dc, HALFTONE);
    bool put = StretchBlt(dc, shown.x, shown.y, shown.width, shown.height, m_dib_dc, 0, 0, picture.width(),
                          picture.height(), SRCCOPY) != 0;
    m_view.for_each_margin([&](Rect r) {
        if (!PatBlt(dc, r.x, r.y, r.width, r.height, BLACKNESS)) put = false;
    });
    const std::string refused = put ? std::string() : last_error("StretchBlt");
    ReleaseDC(m_hwnd, dc);
    if (!put) return Status::failure(refused);
    // The DIB is not the window's pixels: a repaint of the window asks the program.
    m_presented = false;
    return Status::ok();
}

// [what the window procedure hears]

bool Win32Window::handle(UINT message, WPARAM wp, LPARAM lp, LRESULT& result) {
    auto pointer = [this, lp] { return m_view.to_program({ short(LOWORD(lp)), short(HIWORD(lp)) }); };
    auto button = [&](MouseButton which, bool pressed) {
        // Held while pressed, as an X server grabs the pointer for the window pressed in.
        if (pressed)
            SetCapture(m_hwnd);
        else if (GetCapture() == m_hwnd)
            ReleaseCapture();
        queue([p = pointer(), which, pressed](WindowEvents& e, ScreenIndex s) {
            e.window_mouse_button(s, p, which, pressed);
        });
        result = 0;
        return true;
    };
    switch (message) {
    case WM_CLOSE:
        queue([](WindowEvents& e, ScreenIndex s) { e.window_close_requested(s); });
        result = 0;
        return true;
    case WM_ERASEBKGND:
        result = 1; // the picture covers it all
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(m_hwnd, &paint);
        // What the window showed is still in its pixels; without any, the program paints it.
        if (m_presented && dc) {
            const RECT& r = paint.rcPaint;
            blit(dc, { int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top) });
        }
        EndPaint(m_hwnd, &paint);
        if (!m_presented) queue([](WindowEvents& e, ScreenIndex s) { e.window_exposed(s); });
        result = 0;
        return true;
    }
    case WM_SIZE:
        if (wp == SIZE_MINIMIZED && !m_minimised) {
            m_minimised = true;
            queue([](WindowEvents& e, ScreenIndex s) { e.window_state_changed(s, WindowState::Minimized); });
        } else if ((wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED) && m_minimised) {
            m_minimised = false;
            // The work area may have changed while it was minimised.
            follow_display();
            queue([state = m_maximised ? WindowState::Maximized : WindowState::Normal](
                      WindowEvents& e, ScreenIndex s) { e.window_state_changed(s, state); });
        } else if (wp == SIZE_RESTORED || wp == SIZE_MAXIMIZED) {
            resized({ int(LOWORD(lp)), int(HIWORD(lp)) });
        }
        return false;
    case WM_MOUSEMOVE:
        queue([p = pointer()](WindowEvents& e, ScreenIndex s) { e.window_mouse_move(s, p); });
        result = 0;
        return true;
    case WM_LBUTTONDOWN:
        return button(MouseButton::Primary, true);
    case WM_LBUTTONUP:
        return button(MouseButton::Primary, false);
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return button(MouseButton::Other, true);
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return button(MouseButton::Other, false);
    case WM_KEYDOWN:
        if (const auto key = key_for_virtual_key(unsigned(wp))) {
            queue([k = *key](WindowEvents& e, ScreenIndex s) { e.window_key(s, k); });
            result = 0;
            return true;
        }
        return false;
    case WM_SYSCOLORCHANGE:
        // Sent to every top-level window; the program paints with the new scheme.
        queue([](WindowEvents& e, ScreenIndex s) { e.window_colors_changed(s); });
        result = 0;
        return true;
    case WM_DPICHANGED:
        // The scale is the desktop's, chosen at start: the window keeps its
        // size, and a maximised one its work area.
        follow_display();
        result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace gv
