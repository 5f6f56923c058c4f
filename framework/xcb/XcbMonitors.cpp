#include "XcbMonitors.h"

#include "XcbAtoms.h"
#include "XcbReply.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace gv {

DesktopGeometry desktop_from_answers(Size root, std::span<const RandrMonitor> randr,
                                     std::span<const std::uint32_t> work_areas,
                                     std::span<const std::uint32_t> current_desktop) {
    std::vector<Monitor> monitors;
    for (const RandrMonitor& m : randr)
        monitors.push_back({ .bounds = { m.x, m.y, m.width, m.height }, .primary = m.primary });
    const std::size_t at = 4 * std::size_t(current_desktop.empty() ? 0 : current_desktop[0]);
    if (at / 4 < work_areas.size() / 4) {
        const Rect work { int(work_areas[at]), int(work_areas[at + 1]), int(work_areas[at + 2]),
                          int(work_areas[at + 3]) };
        if (monitors.empty()) monitors.push_back({ .bounds = { 0, 0, root.width, root.height } });
        for (Monitor& m : monitors) m.work_area = work;
    }
    return DesktopGeometry(root, std::move(monitors));
}

namespace {

std::vector<std::uint32_t> cardinals(xcb_connection_t* c, unsigned asked) {
    std::vector<std::uint32_t> values;
    if (const auto reply = await<xcb_get_property_reply_t>(c, xcb_get_property_cookie_t { asked })) {
        if (reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
            values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
    }
    return values;
}

} // namespace

XcbMonitors::XcbMonitors(xcb_connection_t* c, std::uint32_t root, const XcbAtoms& atoms)
    : m_connection(c)
    , m_root(root)
    , m_atoms(atoms) {}

XcbMonitors::Questions XcbMonitors::start(bool has_randr) {
    xcb_connection_t* c = m_connection;
    // Told of every change of the display: its monitors and modes, and the
    // work area panels leave free.
    const std::uint32_t root_events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &root_events);
    if (has_randr) {
        // The server takes requests in order: the monitors asked after the
        // version are answered at that version.
        m_version_asked = xcb_randr_query_version(c, 1, 5).sequence;
        m_first_event = xcb_get_extension_data(c, &xcb_randr_id)->first_event;
        xcb_randr_select_input(c, m_root,
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE);
    }
    return ask(has_randr);
}

DesktopGeometry XcbMonitors::answer_start(const Questions& asked) {
    if (m_version_asked) {
        if (const auto version = await<xcb_randr_query_version_reply_t>(
                m_connection, xcb_randr_query_version_cookie_t { *m_version_asked }))
            m_use_monitors = version->major_version > 1 || version->minor_version >= 5;
    }
    return answer(asked);
}

bool XcbMonitors::announces_change(std::uint8_t response_type) const {
    return m_first_event != 0 && (response_type == m_first_event + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                                  response_type == m_first_event + XCB_RANDR_NOTIFY);
}

XcbMonitors::Questions XcbMonitors::ask(bool monitors) const {
    xcb_connection_t* c = m_connection;
    Questions q;
    q.root = xcb_get_geometry(c, m_root).sequence;
    if (monitors) q.monitors = xcb_randr_get_monitors(c, m_root, 1).sequence;
    q.work_area =
        xcb_get_property(c, 0, m_root, m_atoms._NET_WORKAREA, XCB_ATOM_CARDINAL, 0, 4 * 64).sequence;
    q.desktop =
        xcb_get_property(c, 0, m_root, m_atoms._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 0, 1).sequence;
    return q;
}

// Monitors only where the server speaks RandR 1.5: asked before its version
// was known, the question may come back as an error, which is dropped.
DesktopGeometry XcbMonitors::answer(const Questions& q) const {
    xcb_connection_t* c = m_connection;
    Size display { 800, 600 };
    if (const auto root = await<xcb_get_geometry_reply_t>(c, xcb_get_geometry_cookie_t { q.root }))
        display = { root->width, root->height };
    std::vector<RandrMonitor> monitors;
    if (q.monitors) {
        xcb_generic_error_t* error = nullptr;
        const auto reply =
            await<xcb_randr_get_monitors_reply_t>(c, xcb_randr_get_monitors_cookie_t { *q.monitors }, &error);
        std::free(error);
        if (reply && m_use_monitors) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it))
                monitors.push_back(
                    { it.data->x, it.data->y, it.data->width, it.data->height, it.data->primary != 0 });
        }
    }
    return desktop_from_answers(display, monitors, cardinals(c, q.work_area), cardinals(c, q.desktop));
}

} // namespace gv
