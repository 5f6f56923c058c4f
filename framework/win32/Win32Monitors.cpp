// The monitors as the system reports them, in display pixels.
#include "Win32Monitors.h"

#include "Win32Api.h"

#include <shellscalingapi.h>

#include <vector>

namespace gv {

namespace {

Rect rect_of(const RECT& r) {
    return { int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top) };
}

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            { rect_of(info.rcMonitor), rect_of(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0 });
    return TRUE;
}

} // namespace

DesktopGeometry read_monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
    // The primary's work area as SPI_GETWORKAREA has it, which is what
    // SPI_SETWORKAREA changes: GetMonitorInfo agrees on Windows, but not
    // under Wine, where it keeps the window manager's.
    RECT work {};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        for (Monitor& m : monitors)
            if (m.primary) m.work_area = rect_of(work);
    // The virtual screen begins left of or above the primary's corner where a
    // monitor lies there.
    const Rect screen { GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN) };
    return DesktopGeometry::within(screen, std::move(monitors));
}

unsigned primary_dpi() {
    const HMONITOR primary = MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);
    UINT x = 0, y = 0;
    if (FAILED(GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &x, &y))) return 0;
    return x;
}

void become_dpi_aware() {
    // Looked up rather than imported: a system older than the call still runs the program.
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto set_context = user32 ? reinterpret_cast<SetContext>(reinterpret_cast<void (*)()>(
                                          GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                                    : nullptr;
    if (set_context && set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
    if (GetLastError() == ERROR_ACCESS_DENIED) return; // the manifest set it already
    SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE);
}

} // namespace gv
