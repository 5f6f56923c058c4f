#include "XcbMonitors.h"

#include "XcbAtoms.h"
#include "XcbReply.h"
#include "XcbWindowManager.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace gv {

namespace {

// A cardinal as a coordinate: the values are another client's, and may be anything.
int coordinate(std::uint32_t v) {
    return saturated(std::int64_t(v));
}

} // namespace

std::optional<Strut> strut_from_properties(Size root, std::span<const std::uint32_t> partial,
                                           std::span<const std::uint32_t> plain) {
    Strut strut;
    if (partial.size() >= 12) {
        std::copy_n(partial.begin(), 12, strut.values.begin());
    } else if (plain.size() >= 4) {
        // EWMH: as a partial strut spanning each whole edge.
        const std::uint32_t tall = std::uint32_t(std::max(root.height, 1) - 1);
        const std::uint32_t wide = std::uint32_t(std::max(root.width, 1) - 1);
        strut.values = { plain[0], plain[1], plain[2], plain[3], 0, tall, 0, tall, 0, wide, 0, wide };
    } else {
        return std::nullopt;
    }
    if (std::all_of(strut.values.begin(), strut.values.begin() + 4, [](std::uint32_t v) { return v == 0; }))
        return std::nullopt;
    return strut;
}

Rect work_area_from_struts(Rect monitor, Size root, std::span<const Strut> struts) {
    // In 64 bits: a strut's cardinals may reach far past the root.
    std::int64_t left = monitor.left(), top = monitor.top(), right = monitor.right(),
                 bottom = monitor.bottom();
    const std::int64_t root_w = root.width, root_h = root.height;
    // The stretch [first, last] of an edge meets the monitor's [from, to).
    auto meets = [](std::uint32_t first, std::uint32_t last, std::int64_t from, std::int64_t to) {
        return first <= last && std::int64_t(first) < to && std::int64_t(last) >= from;
    };
    for (const Strut& s : struts) {
        const auto& v = s.values;
        if (v[0] && meets(v[4], v[5], monitor.top(), monitor.bottom()) && std::int64_t(v[0]) > monitor.left())
            left = std::max<std::int64_t>(left, v[0]);
        if (v[1] && meets(v[6], v[7], monitor.top(), monitor.bottom()) && root_w - v[1] < monitor.right())
            right = std::min<std::int64_t>(right, root_w - v[1]);
        if (v[2] && meets(v[8], v[9], monitor.left(), monitor.right()) && std::int64_t(v[2]) > monitor.top())
            top = std::max<std::int64_t>(top, v[2]);
        if (v[3] && meets(v[10], v[11], monitor.left(), monitor.right()) && root_h - v[3] < monitor.bottom())
            bottom = std::min<std::int64_t>(bottom, root_h - v[3]);
    }
    if (right <= left || bottom <= top) return {};
    return { saturated(left), saturated(top), saturated(right - left), saturated(bottom - top) };
}

std::optional<Rect> published_work_area(std::span<const std::uint32_t> work_areas,
                                        std::span<const std::uint32_t> current_desktop) {
    const std::size_t desktop = current_desktop.empty() ? 0 : current_desktop[0];
    if (desktop >= work_areas.size() / 4) return std::nullopt;
    const auto w = work_areas.subspan(4 * desktop, 4);
    return Rect { coordinate(w[0]), coordinate(w[1]), coordinate(w[2]), coordinate(w[3]) };
}

DesktopGeometry desktop_from_answers(Size root, std::span<const RandrMonitor> randr,
                                     std::span<const std::uint32_t> work_areas,
                                     std::span<const std::uint32_t> current_desktop,
                                     std::span<const Strut> struts) {
    std::vector<Monitor> monitors;
    for (const RandrMonitor& m : randr)
        monitors.push_back({ .bounds = { m.x, m.y, m.width, m.height }, .primary = m.primary });
    const auto work = published_work_area(work_areas, current_desktop);
    if (!work && struts.empty()) return DesktopGeometry(root, std::move(monitors));
    if (monitors.empty()) monitors.push_back({ .bounds = { 0, 0, root.width, root.height } });
    for (Monitor& m : monitors)
        m.work_area = work ? *work
                           : work_area_from_struts(m.bounds.intersected({ 0, 0, root.width, root.height }),
                                                   root, struts);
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
    , m_atoms(atoms)
    , m_root_events(kRootEvents) {}

XcbMonitors::Questions XcbMonitors::start(bool has_randr) {
    xcb_connection_t* c = m_connection;
    // Told of every change of the display: its monitors and modes, and the
    // work area panels leave free.
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &m_root_events);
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
    // Asked every time, though needed only without a work area: in the same
    // round trip it costs a few bytes a window, asked later a round trip.
    q.tree = xcb_query_tree(c, m_root).sequence;
    if (monitors) q.monitors = xcb_randr_get_monitors(c, m_root, 1).sequence;
    q.work_area =
        xcb_get_property(c, 0, m_root, m_atoms._NET_WORKAREA, XCB_ATOM_CARDINAL, 0, 4 * 64).sequence;
    q.desktop =
        xcb_get_property(c, 0, m_root, m_atoms._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 0, 1).sequence;
    return q;
}

// Monitors only where the server speaks RandR 1.5: asked before its version
// was known, the question may come back as an error, which is dropped.
DesktopGeometry XcbMonitors::answer(const Questions& q) {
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
    const auto work_areas = cardinals(c, q.work_area);
    const auto desktop = cardinals(c, q.desktop);
    // A window manager that publishes a work area has counted the docks.
    const bool published = published_work_area(work_areas, desktop).has_value();
    std::vector<Strut> struts;
    if (published)
        xcb_discard_reply(c, q.tree);
    else
        struts = read_struts(q.tree, display);
    follow_docks(!published);
    return desktop_from_answers(display, monitors, work_areas, desktop, struts);
}

namespace {

// Docks searched for, at most: the root's children and, one level down, the
// windows a reparenting window manager frames. A desktop has tens.
constexpr std::size_t kMostWindows = 512;

struct StrutQuestions {
    std::uint32_t window;
    unsigned partial, plain, attributes;
};

StrutQuestions ask_strut(xcb_connection_t* c, const XcbAtoms& a, std::uint32_t window) {
    return { window,
             xcb_get_property(c, 0, window, a._NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 0, 12).sequence,
             xcb_get_property(c, 0, window, a._NET_WM_STRUT, XCB_ATOM_CARDINAL, 0, 4).sequence,
             xcb_get_window_attributes(c, window).sequence };
}

// Errors (a window gone meanwhile) come back to the reply and are dropped.
std::vector<std::uint32_t> children(xcb_connection_t* c, unsigned asked, std::size_t most) {
    std::vector<std::uint32_t> found;
    if (const auto tree = await<xcb_query_tree_reply_t>(c, xcb_query_tree_cookie_t { asked })) {
        const xcb_window_t* list = xcb_query_tree_children(tree.get());
        found.assign(list, list + std::min<std::size_t>(
                                      most, std::size_t(xcb_query_tree_children_length(tree.get()))));
    }
    return found;
}

} // namespace

// Two round trips at most, whatever the number of windows: the root's
// children's struts and children asked together, then their children's.
// A dock found is watched for changes of its strut.
std::vector<Strut> XcbMonitors::read_struts(unsigned tree, Size root) {
    xcb_connection_t* c = m_connection;
    std::vector<Strut> struts;
    std::vector<std::uint32_t> docks;
    auto read = [&](const StrutQuestions& q) {
        std::vector<std::uint32_t> partial, plain;
        for (auto [asked, into] : { std::pair { q.partial, &partial }, std::pair { q.plain, &plain } }) {
            const auto reply = await<xcb_get_property_reply_t>(c, xcb_get_property_cookie_t { asked });
            if (reply && reply->format == 32) {
                const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
                into->assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
            }
        }
        // A hidden panel keeps its strut, but keeps no room while hidden.
        const auto attributes =
            await<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes_cookie_t { q.attributes });
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return;
        if (const auto strut = strut_from_properties(root, partial, plain)) {
            struts.push_back(*strut);
            docks.push_back(q.window);
        }
    };
    const std::vector<std::uint32_t> top = children(c, tree, kMostWindows);
    std::vector<StrutQuestions> asked;
    std::vector<unsigned> trees;
    for (std::uint32_t w : top) {
        asked.push_back(ask_strut(c, m_atoms, w));
        trees.push_back(xcb_query_tree(c, w).sequence);
    }
    for (const StrutQuestions& q : asked) read(q);
    std::vector<StrutQuestions> framed;
    for (unsigned t : trees)
        for (std::uint32_t w : children(c, t, kMostWindows - std::min(kMostWindows, framed.size())))
            framed.push_back(ask_strut(c, m_atoms, w));
    for (const StrutQuestions& q : framed) read(q);
    // Told when a dock changes its strut; one gone meanwhile is no error.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    for (std::uint32_t w : docks)
        xcb_discard_reply(c, xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &events).sequence);
    return struts;
}

// Told of every window that comes and goes while docks make the work area.
void XcbMonitors::follow_docks(bool follow) {
    if (follow == m_follow_docks) return;
    m_follow_docks = follow;
    m_root_events = kRootEvents | (follow ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0);
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &m_root_events);
}

} // namespace gv
