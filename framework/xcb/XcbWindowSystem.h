#pragma once

// Real windows on an X server, spoken to through xcb.
//
// Implemented: borderless top-level windows (Motif decoration hint), fixed
// sizes (WM_NORMAL_HINTS), titles, icons and task-bar buttons (EWMH), the
// close request and the window manager's ping (ICCCM WM_PROTOCOLS),
// minimising and restoring (WM_CHANGE_STATE, WM_STATE), pictures put
// through memory shared with the server (MIT-SHM) or plain requests where it
// offers none, the desktop's whole-number scale, monitors and work areas
// held to the root window (the work area made from docks' struts where the
// window manager publishes none), windows that no monitor shows any more
// placed again when the display changes, a wait on the connection
// and the next deadline to the millisecond, startup notification (its end
// said on every end once connected), X errors named and told to the window
// whose request caused them, SIGINT/SIGTERM as a request to end, and a
// deadline on every wait for the server (XcbReply.h).
// Not implemented: text input (only the keys the screens bind are read),
// other visuals than 24-bit true colour, a strut first set by a window that
// is already mapped (read when a window next comes or goes: only docks
// found are watched, not every window's properties).
//
// Nothing here waits on the window manager: mapping, iconifying and
// destroying are sent and not waited for, and what the window manager does
// comes back as events. The only round trips are to the server itself.
//
// Where each part lives: XcbWindowSystem.cpp opens the layer and makes
// windows, XcbEvents.cpp dispatches what the server sends, XcbWait.cpp
// waits, and XcbReply.h is the one way to wait for the server's answer;
// XcbConnection, XcbAtoms, XcbMonitors, XcbKeyboard,
// XcbSharedMemory, XcbWindow, XcbCreateWindow, XcbReadyWindows and
// XcbStartup hold one concern each, and XcbProperties, XcbPlacement and
// XcbErrors the pure decisions.

#include "XcbContext.h"
#include "XcbEventQueue.h"
#include "XcbOwnWindows.h"
#include "XcbRequestLog.h"
#include "XcbWindowStack.h"

#include "framework/WindowSystem.h"

#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace gv {

struct XcbAtoms;
class XcbKeyboard;
class XcbMonitors;
class XcbReadyWindows;
class XcbSharedMemory;
class XcbStartup;
class XcbWindowManager;

class XcbWindowSystem final : public WindowSystem {
    struct Private {};

public:
    // Connects to the display named by DISPLAY. A failure says in one
    // sentence what is wrong when there is no X server to serve us: none
    // named, none there, one that refuses us or never answers, or one with no
    // 24-bit true-colour visual. On a desktop that scales programs, every
    // window is enlarged by the desktop's whole-number factor, kept small
    // enough for `largest_artwork` to fit the display, and shrunk below one
    // where even that would not fit. `program` names the
    // windows' class (WM_CLASS) and the layer's own messages.
    static ErrorOr<std::unique_ptr<XcbWindowSystem>> open(std::string_view program,
                                                          Size largest_artwork = {});
    XcbWindowSystem(Private, xcb_connection_t*, std::string_view program);
    ~XcbWindowSystem() override;
    XcbWindowSystem(const XcbWindowSystem&) = delete;
    XcbWindowSystem& operator=(const XcbWindowSystem&) = delete;

    ErrorOr<std::unique_ptr<Window>> create_window(const WindowRequest&, WindowEvents&) override;
    // Keeps each planned window ready, hidden, with the shared memory its
    // first picture goes through, and makes it again after each use.
    void plan(std::span<const PlannedWindow>) override;
    bool prepare_next() override;
    void warm(std::int64_t at) override;
    // In the program's pixels: the display's divided by the scale, rounded down.
    DesktopGeometry geometry() const override;
    // Display pixels per program pixel.
    ScaleFactor scale() const { return m_ctx.scale; }
    // When a window the window manager was given a while to iconify is to be looked at.
    std::optional<std::int64_t> own_deadline() const override;
    WaitResult wait(std::optional<std::int64_t> timeout_ms) override;

private:
    Status set_up(int screen_number, Size largest_artwork);
    // `event` is an xcb_generic_event_t, whose name xcb gives no declaration of its own.
    void dispatch(void* event);
    void dispatch_error(const void* error);
    void window_came_or_went(std::uint32_t window);
    void refresh_geometry();
    void end_launch();

    XcbContext m_ctx;
    std::unique_ptr<XcbAtoms> m_atoms;
    std::unique_ptr<XcbSharedMemory> m_shared;
    std::unique_ptr<XcbMonitors> m_monitors;
    std::unique_ptr<XcbKeyboard> m_keyboard;
    std::unique_ptr<XcbStartup> m_startup;
    std::unique_ptr<XcbWindowManager> m_manager;
    std::unique_ptr<XcbReadyWindows> m_ready;
    std::unique_ptr<Rgb[]> m_staging;
    XcbEventQueue m_queue;
    XcbWindowStack m_windows;
    XcbOwnWindows m_ours;
    XcbRequestLog m_log;
    bool m_geometry_stale { false };
};

} // namespace gv
