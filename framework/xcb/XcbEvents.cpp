// XcbWindowSystem's dispatch: each event the server sends, to the window it
// is about or to the desktop's geometry, and the [errors] it reports late.
#include "XcbWindowSystem.h"

#include "XcbAtoms.h"
#include "XcbKeyboard.h"
#include "XcbMonitors.h"
#include "XcbReadyWindows.h"
#include "XcbReply.h"
#include "XcbStartup.h"
#include "XcbWindow.h"
#include "XcbWindowManager.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace gv {

void XcbWindowSystem::dispatch(void* generic) {
    auto* event = static_cast<xcb_generic_event_t*>(generic);
    const XcbAtoms& a = *m_atoms;
    xcb_connection_t* c = m_ctx.connection;
    // Read in the order the server answered: nothing older can follow.
    m_log.answered(event->full_sequence);
    m_ours.answered(event->full_sequence);
    switch (event->response_type & 0x7f) {
    case 0:
        dispatch_error(event);
        break;
    case XCB_EXPOSE: {
        const auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
        if (e->count == 0)
            if (XcbWindow* w = m_windows.find(e->window)) w->exposed();
        break;
    }
    case XCB_MOTION_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
        if (XcbWindow* w = m_windows.find(e->event)) w->pointer_moved(e->event_x, e->event_y);
        break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        // Where the button went down, from the event itself: the pointer may
        // have moved since, or been grabbed by another client in between.
        const auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
        m_ctx.last_user_time = e->time;
        if (XcbWindow* w = m_windows.find(e->event))
            w->button(e->event_x, e->event_y, e->detail, (event->response_type & 0x7f) == XCB_BUTTON_PRESS);
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (e->type == a.MANAGER && e->format == 32 && e->window == m_ctx.root)
            m_manager->manager_announced(e->data.data32[1]);
        if (e->type != a.WM_PROTOCOLS || e->format != 32) break;
        if (e->data.data32[0] == a._NET_WM_PING) {
            // The window manager asks whether we still answer.
            e->window = m_ctx.root;
            xcb_send_event(c, 0, m_ctx.root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(e));
        } else if (e->data.data32[0] == a.WM_DELETE_WINDOW) {
            if (XcbWindow* w = m_windows.find(e->window)) w->close_requested();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (e->window == m_ctx.root) {
            m_manager->root_property_changed(e->atom);
            if (e->atom == a._NET_WORKAREA || e->atom == a._NET_CURRENT_DESKTOP) m_geometry_stale = true;
            break;
        }
        // A dock's, watched while docks make the work area.
        if (e->atom == a._NET_WM_STRUT || e->atom == a._NET_WM_STRUT_PARTIAL) {
            m_geometry_stale = true;
            break;
        }
        if (e->atom != a.WM_STATE) break;
        XcbWindow* w = m_windows.find(e->window);
        if (!w) break;
        if (e->state == XCB_PROPERTY_NEW_VALUE) m_manager->wm_state_set();
        std::uint32_t state = 0;
        if (e->state == XCB_PROPERTY_NEW_VALUE) {
            // A round trip to the server, which has the property already.
            if (const auto reply = await<xcb_get_property_reply_t>(
                    c, xcb_get_property(c, 0, e->window, a.WM_STATE, a.WM_STATE, 0, 1))) {
                if (xcb_get_property_value_length(reply.get()) >= 4)
                    state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            }
        }
        w->wm_state_changed(state);
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (e->event == m_ctx.root) {
            window_came_or_went(e->window);
            break;
        }
        if (XcbWindow* w = m_windows.find(e->window)) {
            w->mapped();
            m_startup->complete(c, a, m_ctx.root, e->window);
        }
        break;
    }
    case XCB_KEY_PRESS: {
        const auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
        m_ctx.last_user_time = e->time;
        if (const auto key = m_keyboard->key(e->detail))
            if (XcbWindow* w = m_windows.find(e->event)) w->key(*key);
        break;
    }
    case XCB_MAPPING_NOTIFY:
        if (reinterpret_cast<xcb_mapping_notify_event_t*>(event)->request == XCB_MAPPING_KEYBOARD)
            m_keyboard->reread();
        break;
    case XCB_CONFIGURE_NOTIFY: {
        // The root's own: the display's size changed. One of ours: the size
        // the window manager gave it, as the server tells it; a window
        // manager's own (sent) notice may carry another (spectrwm's the
        // size asked for, not the tile's).
        const auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        const bool sent = (event->response_type & 0x80) != 0;
        if (e->window == m_ctx.root)
            m_geometry_stale = true;
        else if (XcbWindow* w = m_windows.find(e->window); w && e->event == e->window && !sent)
            w->configured({ e->width, e->height });
        break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto* e = reinterpret_cast<xcb_focus_in_event_t*>(event);
        if (e->detail == XCB_NOTIFY_DETAIL_POINTER) break;
        if (XcbWindow* w = m_windows.find(e->event))
            w->focus_changed((event->response_type & 0x7f) == XCB_FOCUS_IN);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        if (e->event == m_ctx.root) window_came_or_went(e->window);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        if (e->event == m_ctx.root) window_came_or_went(e->window);
        if (e->event != e->window) break;
        m_manager->window_destroyed(e->window);
        // Errors about it may still come for requests sent before now: it
        // stays ours until the server has answered one sent after.
        m_ours.ended(e->window, xcb_no_operation(c).sequence);
        // A window made ahead is simply made again when next needed.
        m_ready->destroyed(e->window);
        if (XcbWindow* w = m_windows.find(e->window)) w->destroyed_from_outside();
        break;
    }
    default:
        if (m_monitors->announces_change(event->response_type & 0x7f)) m_geometry_stale = true;
        break;
    }
}

// Another client's window mapped, unmapped or destroyed: a dock may have
// come or gone, where docks make the work area. Ours are none.
void XcbWindowSystem::window_came_or_went(std::uint32_t window) {
    if (m_monitors->follows_docks() && !m_ours.contains(window)) m_geometry_stale = true;
}

// [errors]: what the server refused after the call that asked. A harmless
// echo is dropped; an error about a request of a live window's goes to that
// window, whose screen's handler reports it; any other is one line here.
void XcbWindowSystem::dispatch_error(const void* error) {
    const auto* e = static_cast<const xcb_generic_error_t*>(error);
    const XcbErrorFacts facts { e->error_code, e->major_code, e->minor_code, e->resource_id };
    const auto asked_about = m_log.window_of(e->full_sequence);
    XcbWindow* window = asked_about ? m_windows.find(*asked_about) : nullptr;
    switch (route_x_error(facts, m_ours.contains(e->resource_id), window != nullptr)) {
    case XcbErrorRoute::Ignore:
        break;
    case XcbErrorRoute::Window:
        window->refused(Status::failure(describe_x_error(facts, m_ctx.extensions)));
        break;
    case XcbErrorRoute::Program:
        std::fprintf(stderr, "%s: %s\n", m_ctx.program.c_str(),
                     describe_x_error(facts, m_ctx.extensions).c_str());
        break;
    }
}

} // namespace gv
