#pragma once

// The atoms the layer speaks of, interned once at the start.

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace gv {

struct XcbAtoms {
    std::uint32_t WM_PROTOCOLS, WM_DELETE_WINDOW, WM_STATE, WM_CHANGE_STATE, UTF8_STRING, _NET_WM_NAME,
        _NET_WM_ICON, _NET_WM_PID, _NET_WM_PING, _NET_WM_STATE, _NET_WM_STATE_SKIP_TASKBAR,
        _NET_WM_STATE_SKIP_PAGER, _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ,
        _NET_WM_WINDOW_TYPE, _NET_WM_WINDOW_TYPE_NORMAL, _NET_WM_WINDOW_TYPE_DIALOG, _NET_ACTIVE_WINDOW,
        _MOTIF_WM_HINTS, _NET_WM_ALLOWED_ACTIONS, _NET_WM_ACTION_MINIMIZE, _NET_WORKAREA,
        _NET_CURRENT_DESKTOP, _NET_STARTUP_ID, _NET_STARTUP_INFO_BEGIN, _NET_STARTUP_INFO,
        _NET_SUPPORTING_WM_CHECK, MANAGER;
    // What docks and panels reserve, read where no work area is published.
    std::uint32_t _NET_WM_STRUT, _NET_WM_STRUT_PARTIAL;

    // Interned whether or not a window manager has made them yet: one that
    // starts after the program still reads the hints set with them. None
    // when the server closed the connection meanwhile.
    static std::optional<XcbAtoms> intern(xcb_connection_t*);
};

} // namespace gv
