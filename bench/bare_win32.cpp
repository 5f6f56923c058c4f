// The floor for start-up on Windows: a bare Win32 program that maps one
// borderless popup of the splash's size, centred on the primary monitor's
// work area, puts one frame from a 32-bit DIB section as the guide puts its
// pictures, and waits for messages until it is closed or interrupted (Ctrl+C,
// Ctrl+Break, the console closing), so that the guide's start can be timed
// beside it under Wine. Only system libraries.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kWidth = 584;
constexpr int kHeight = 264;
constexpr std::uint32_t kColour = 0x285aa0;

HDC g_frame_dc = nullptr;

LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        BitBlt(dc, 0, 0, kWidth, kHeight, g_frame_dc, 0, 0, SRCCOPY);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wp, lp);
    }
}

// A signal from the console arrives on a thread of its own: the window's
// thread is told to end through its queue.
DWORD g_thread = 0;
BOOL WINAPI on_console(DWORD) {
    PostThreadMessageW(g_thread, WM_QUIT, 0, 0);
    return TRUE;
}

} // namespace

int main() {
    g_thread = GetCurrentThreadId();
    SetConsoleCtrlHandler(on_console, TRUE);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW c {};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = L"bare";
    if (!RegisterClassExW(&c)) return 1;

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP frame = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!frame) return 1;
    std::fill_n(static_cast<std::uint32_t*>(bits), std::size_t(kWidth) * kHeight, kColour);
    g_frame_dc = CreateCompatibleDC(nullptr);
    SelectObject(g_frame_dc, frame);

    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + std::max(0L, (work.right - work.left - kWidth) / 2);
    const int y = work.top + std::max(0L, (work.bottom - work.top - kHeight) / 2);
    const HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW, L"bare", L"bare", WS_POPUP, x, y, kWidth, kHeight,
                                      nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd); // the one frame, painted now

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
