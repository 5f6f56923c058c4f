/*
 * Interns every atom the layer names and fills an XcbAtoms with them, each name paired with its
 * member through a member pointer. Either all atoms come back or the result is empty.
 */
#include "XcbAtoms.h"

#include "XcbReply.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace gv {

std::optional<XcbAtoms> XcbAtoms::intern(xcb_connection_t* c) {
    // The text is the member's own identifier, so a member added to XcbAtoms needs its GV_ATOM
    // line here too, or it stays zero.
    struct Name {
        const char* text;
        std::uint32_t XcbAtoms::*atom;
    };
    // clang-format off
#define GV_ATOM(name) Name { #name, &XcbAtoms::name }
    // clang-format on
    constexpr std::array names {
        GV_ATOM(WM_PROTOCOLS),
        GV_ATOM(WM_DELETE_WINDOW),
        GV_ATOM(WM_STATE),
        GV_ATOM(WM_CHANGE_STATE),
        GV_ATOM(UTF8_STRING),
        GV_ATOM(_NET_WM_NAME),
        GV_ATOM(_NET_WM_ICON),
        GV_ATOM(_NET_WM_PID),
        GV_ATOM(_NET_WM_PING),
        GV_ATOM(_NET_WM_STATE),
        GV_ATOM(_NET_WM_STATE_SKIP_TASKBAR),
        GV_ATOM(_NET_WM_STATE_SKIP_PAGER),
        GV_ATOM(_NET_WM_STATE_MAXIMIZED_VERT),
        GV_ATOM(_NET_WM_STATE_MAXIMIZED_HORZ),
        GV_ATOM(_NET_WM_WINDOW_TYPE),
        GV_ATOM(_NET_WM_WINDOW_TYPE_NORMAL),
        GV_ATOM(_NET_WM_WINDOW_TYPE_DIALOG),
        GV_ATOM(_NET_ACTIVE_WINDOW),
        GV_ATOM(_MOTIF_WM_HINTS),
        GV_ATOM(_NET_WM_ALLOWED_ACTIONS),
        GV_ATOM(_NET_WM_ACTION_MINIMIZE),
        GV_ATOM(_NET_WORKAREA),
        GV_ATOM(_NET_CURRENT_DESKTOP),
        GV_ATOM(_NET_STARTUP_ID),
        GV_ATOM(_NET_STARTUP_INFO_BEGIN),
        GV_ATOM(_NET_STARTUP_INFO),
        GV_ATOM(_NET_WM_STRUT),
        GV_ATOM(_NET_WM_STRUT_PARTIAL),
        GV_ATOM(_NET_SUPPORTING_WM_CHECK),
        GV_ATOM(MANAGER),
    };
#undef GV_ATOM
    // All requests go out before the first reply is awaited, costing one round trip rather than
    // one per atom.
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies;
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(names[i].text)), names[i].text);
    XcbAtoms atoms {};
    bool all = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto reply = await<xcb_intern_atom_reply_t>(c, cookies[i]);
        // The loop goes on after a failed reply, so each cookie's reply is still collected.
        all = all && reply;
        atoms.*(names[i].atom) = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    // One failed reply empties the whole result: a half-filled set is never returned.
    if (!all) return std::nullopt;
    return atoms;
}

} // namespace gv
