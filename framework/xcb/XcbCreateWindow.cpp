#include "XcbCreateWindow.h"

#include "XcbAtoms.h"
#include "XcbConnection.h"
#include "XcbContext.h"
#include "XcbOwnWindows.h"
#include "XcbPlacement.h"
#include "XcbProperties.h"
#include "XcbReply.h"
#include "XcbRequestLog.h"
#include "XcbStartup.h"
#include "XcbWindowManager.h"

#include "framework/CodePage1252.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace gv {

ErrorOr<XcbNewWindow> request_x_window(const XcbContext& ctx, const WindowRequest& wanted) {
    // The icon makes a large request, which a server that has stopped
    // reading lets fill the socket; and xcb asks the server for more ids,
    // and waits, when it has used its range.
    XcbServerWait writing;
    xcb_connection_t* c = ctx.connection;
    const XcbAtoms& a = *ctx.atoms;
    const Rect at = place_window(ctx.geometry, ctx.scale, wanted, ctx.default_places);
    const xcb_window_t window = xcb_generate_id(c);
    if (window == ~xcb_window_t(0)) return Status::failure(ids_ran_out());
    // In the order of the value mask's bits. No background: the window shows
    // nothing of its own before its first picture.
    std::uint32_t values[4] { XCB_BACK_PIXMAP_NONE, 0,
                              XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                  XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
                                  XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEY_PRESS,
                              ctx.colormap };
    std::uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK;
    if (ctx.colormap) mask |= XCB_CW_COLORMAP;
    const xcb_void_cookie_t created = xcb_create_window_checked(
        c, 24, window, ctx.root, std::int16_t(at.x), std::int16_t(at.y), std::uint16_t(at.width),
        std::uint16_t(at.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, ctx.visual, mask, values);
    // Ours from now: should the server refuse it, what is said about it
    // meanwhile is an echo of that refusal, which the confirmation reports.
    ctx.ours->made(window);
    auto set = [&](xcb_atom_t property, xcb_atom_t type, int format, std::size_t count, const void* data) {
        ctx.log->note(xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type,
                                          std::uint8_t(format), std::uint32_t(count), data)
                          .sequence,
                      window);
    };
    const std::string utf8 = cp1252_to_utf8(wanted.title);
    set(a._NET_WM_NAME, a.UTF8_STRING, 8, utf8.size(), utf8.data());
    const std::string latin1 = latin1_title(wanted.title);
    set(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, latin1.size(), latin1.data());
    // As the program's desktop entry's StartupWMClass says.
    const std::string classes = wm_class(ctx.program);
    set(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, classes.size(), classes.data());
    const xcb_atom_t protocols[] { a.WM_DELETE_WINDOW, a._NET_WM_PING };
    set(a.WM_PROTOCOLS, XCB_ATOM_ATOM, 32, 2, protocols);
    const auto motif = motif_no_decorations();
    set(a._MOTIF_WM_HINTS, a._MOTIF_WM_HINTS, 32, motif.size(), motif.data());
    // Placed by the program, but for a window at the default place, which
    // is the window manager's to choose where one runs.
    const auto size_hints =
        normal_hints(at, wanted.start_position != StartPosition::WindowsDefault || !ctx.manager->runs());
    set(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, size_hints.size(), size_hints.data());
    const auto hints = wm_hints(kNormalState);
    set(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
    // A window of its own fixed size asks to float as tiling window managers
    // understand it, a dialog, or a tiler stretches it over a tile; one made
    // to cover the work area is a normal window, which a tile suits. Not
    // transient for another: window managers that group transients with
    // their owner would iconify and restore them with it, behind the
    // program's back.
    const bool covers = wanted.initial_state == WindowState::Maximized;
    set(a._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, 32, 1,
        covers ? &a._NET_WM_WINDOW_TYPE_NORMAL : &a._NET_WM_WINDOW_TYPE_DIALOG);
    // A maximised window is said to be one as well as made to cover the
    // work area: a window manager that knows better where the free part of
    // the screen is (a compositor's panel it does not publish) puts it there.
    std::vector<xcb_atom_t> states;
    if (!wanted.show_in_taskbar)
        states.insert(states.end(), { a._NET_WM_STATE_SKIP_TASKBAR, a._NET_WM_STATE_SKIP_PAGER });
    if (wanted.initial_state == WindowState::Maximized)
        states.insert(states.end(), { a._NET_WM_STATE_MAXIMIZED_VERT, a._NET_WM_STATE_MAXIMIZED_HORZ });
    if (!states.empty()) set(a._NET_WM_STATE, XCB_ATOM_ATOM, 32, states.size(), states.data());
    if (ctx.startup && !ctx.startup->id().empty())
        set(a._NET_STARTUP_ID, a.UTF8_STRING, 8, ctx.startup->id().size(), ctx.startup->id().data());
    const std::uint32_t pid = std::uint32_t(getpid());
    set(a._NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
    if (char host[256] {}; gethostname(host, sizeof host - 1) == 0)
        set(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, std::strlen(host), host);
    if (wanted.icon) {
        if (const auto icon = icon_cardinals(*wanted.icon); !icon.empty())
            set(a._NET_WM_ICON, XCB_ATOM_CARDINAL, 32, icon.size(), icon.data());
    }
    return XcbNewWindow { window, created.sequence };
}

Status confirm_x_window(const XcbContext& ctx, const XcbNewWindow& made) {
    xcb_connection_t* c = ctx.connection;
    const auto refused = await_check(c, xcb_void_cookie_t { made.created });
    if (!refused) return Status::ok();
    const std::string why = describe_refused_window(refused->error_code, ctx.extensions);
    // Nothing more is sent about it; the id is forgotten once the server
    // has answered past what was.
    ctx.ours->ended(made.id, xcb_no_operation(c).sequence);
    return Status::failure(why);
}

ErrorOr<std::uint32_t> make_x_window(const XcbContext& ctx, const WindowRequest& wanted) {
    auto made = request_x_window(ctx, wanted);
    if (!made) return made.status();
    if (Status confirmed = confirm_x_window(ctx, made.value()); !confirmed) return confirmed;
    return made.value().id;
}

} // namespace gv
