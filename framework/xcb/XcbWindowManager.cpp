#include "XcbWindowManager.h"

#include "XcbAtoms.h"
#include "XcbContext.h"
#include "XcbReply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace gv {

bool window_manager_runs(const XcbContext& ctx) {
    const auto reply = await<xcb_get_selection_owner_reply_t>(
        ctx.connection, xcb_get_selection_owner(ctx.connection, ctx.wm_selection));
    return reply && reply->owner != XCB_NONE;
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
