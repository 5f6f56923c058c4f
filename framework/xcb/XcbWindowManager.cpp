#include "XcbWindowManager.h"

#include "XcbAtoms.h"
#include "XcbContext.h"
#include "XcbReply.h"

#include <algorithm>
#include <cstdlib>

namespace gv {

namespace {

// A window named by a property, or none. Asked of a window that may have
// gone: its error is taken here, not left for the event queue.
xcb_window_t window_property(xcb_connection_t* c, xcb_get_property_cookie_t asked) {
    const auto reply = await<xcb_get_property_reply_t>(c, asked);
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 &&
        xcb_get_property_value_length(reply.get()) >= 4)
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return XCB_NONE;
}

} // namespace

bool XcbWindowManager::runs() {
    if (m_answer) return *m_answer;
    return ask();
}

// One round trip for the three signs, two when only the check window can
// tell. The redirect is tried with the server grabbed: no other client's
// window can be redirected to us in the moment we hold it.
bool XcbWindowManager::ask() {
    xcb_connection_t* c = m_c;
    const auto check_asked =
        xcb_get_property(c, 0, m_root, m_atoms._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 0, 1);
    xcb_grab_server(c);
    const std::uint32_t redirect = m_root_events | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    const auto redirect_tried = xcb_change_window_attributes_checked(c, m_root, XCB_CW_EVENT_MASK, &redirect);
    // Given up at once; where it was refused this changes nothing.
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &m_root_events);
    xcb_ungrab_server(c);
    // Asked last: its answer says the server is past the others, and the
    // redirect's outcome is known without a round trip of its own.
    const auto owner_asked = xcb_get_selection_owner(c, m_selection);
    xcb_window_t owner = XCB_NONE;
    if (const auto reply = await<xcb_get_selection_owner_reply_t>(c, owner_asked)) owner = reply->owner;
    const xcb_window_t check = window_property(c, check_asked);
    const bool redirected_elsewhere = await_check(c, redirect_tried) != nullptr;

    // A check window left behind by a manager that ended is no sign: the
    // live one names itself. The window watched is told to us on its end.
    const xcb_window_t watch = owner != XCB_NONE ? owner : check;
    if (watch == XCB_NONE) {
        if (!redirected_elsewhere) m_answer = false;
        return redirected_elsewhere;
    }
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const auto watched = xcb_change_window_attributes_checked(c, watch, XCB_CW_EVENT_MASK, &structure);
    std::optional<xcb_get_property_cookie_t> self_asked;
    if (check != XCB_NONE)
        self_asked = xcb_get_property(c, 0, check, m_atoms._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 0, 1);
    const bool check_alive = self_asked && window_property(c, *self_asked) == check;
    const bool watching = await_check(c, watched) == nullptr;
    const bool found = owner != XCB_NONE || check_alive || redirected_elsewhere;
    // A "yes" is kept only while its window can tell us of its end.
    if (!found) {
        m_answer = false;
    } else if (watching && (owner != XCB_NONE || check_alive)) {
        m_answer = true;
        m_watched = watch;
    }
    return found;
}

void XcbWindowManager::forget() {
    m_answer.reset();
    m_watched = XCB_NONE;
}

void XcbWindowManager::root_property_changed(std::uint32_t atom) {
    if (atom == m_atoms._NET_SUPPORTING_WM_CHECK) forget();
}

// ICCCM: a new owner of a manager selection says so to the root.
void XcbWindowManager::manager_announced(std::uint32_t selection) {
    if (selection == m_selection) forget();
}

void XcbWindowManager::window_destroyed(std::uint32_t window) {
    if (m_answer == true && window == m_watched) forget();
}

void XcbWindowManager::wm_state_set() {
    if (m_answer == false) forget();
}

bool allows_minimise(const XcbContext& ctx, std::uint32_t window) {
    const auto reply = await<xcb_get_property_reply_t>(
        ctx.connection, xcb_get_property(ctx.connection, 0, window, ctx.atoms->_NET_WM_ALLOWED_ACTIONS,
                                         XCB_ATOM_ATOM, 0, 64));
    if (!reply) return true;
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return reply->type == XCB_NONE ||
           std::find(actions, actions + count, ctx.atoms->_NET_WM_ACTION_MINIMIZE) != actions + count;
}

} // namespace gv
