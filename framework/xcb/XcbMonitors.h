#pragma once

// The display's monitors and work area: the questions asked of the server
// (RandR 1.5 monitors, _NET_WORKAREA and _NET_CURRENT_DESKTOP on the root,
// and the struts of docks where no work area is published) and the pure
// functions from their answers to a DesktopGeometry.

#include "framework/DesktopGeometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct xcb_connection_t;

namespace gv {

struct XcbAtoms;

// One monitor as RandR reports it.
struct RandrMonitor {
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };
    bool primary { false };
};

// What a dock or panel keeps for itself along the root window's edges, as
// _NET_WM_STRUT_PARTIAL's twelve cardinals give it: how far it reaches in
// from the left, right, top and bottom edges, then the first and last pixel
// of each of those along its edge (left, right, top, bottom).
struct Strut {
    std::array<std::uint32_t, 12> values {};
    friend bool operator==(const Strut&, const Strut&) = default;
};

// A window's strut from its properties: _NET_WM_STRUT_PARTIAL's where it has
// its twelve cardinals, else _NET_WM_STRUT's four, which span whole edges of
// `root`; none where neither is set or nothing is kept.
std::optional<Strut> strut_from_properties(Size root, std::span<const std::uint32_t> partial,
                                           std::span<const std::uint32_t> plain);

// What struts leave free of `monitor`: each edge is cut by every strut on
// the root's same edge whose stretch meets the monitor.
Rect work_area_from_struts(Rect monitor, Size root, std::span<const Strut> struts);

// The current desktop's work area, from _NET_WORKAREA's four cardinals a
// desktop: the first desktop's when _NET_CURRENT_DESKTOP is not set, none
// when the list has no entry for the desktop.
std::optional<Rect> published_work_area(std::span<const std::uint32_t> work_areas,
                                        std::span<const std::uint32_t> current_desktop);

// The desktop the answers describe, in display pixels: the root's size, the
// monitors (none: one covering the root), and the published work area, or,
// where none is, each monitor's share of what the docks' struts leave free.
DesktopGeometry desktop_from_answers(Size root, std::span<const RandrMonitor> monitors,
                                     std::span<const std::uint32_t> work_areas,
                                     std::span<const std::uint32_t> current_desktop,
                                     std::span<const Strut> struts = {});

class XcbMonitors {
public:
    XcbMonitors(xcb_connection_t*, std::uint32_t root, const XcbAtoms&);

    // The questions, asked together and answered in one round trip.
    struct Questions {
        unsigned root { 0 };
        unsigned tree { 0 }; // the root's children, searched for docks when no work area is published
        std::optional<unsigned> monitors;
        unsigned work_area { 0 };
        unsigned desktop { 0 };
    };

    // Asks to be told of every change of the display and, where the server
    // has RandR, its version; the geometry asked with them is read by
    // `answer_start`.
    Questions start(bool has_randr);
    DesktopGeometry answer_start(const Questions&);

    // The display as it is now: one round trip.
    DesktopGeometry read() { return answer(ask(m_use_monitors)); }

    // An event of RandR's that says the display changed.
    bool announces_change(std::uint8_t response_type) const;
    // Whether the work area is made from docks' struts, and so changes when
    // a window comes, goes or sets a strut.
    bool follows_docks() const { return m_follow_docks; }
    // The events selected on the root now: whoever changes the root's mask
    // for a moment sets exactly these again.
    const std::uint32_t& root_events() const { return m_root_events; }

private:
    Questions ask(bool monitors) const;
    DesktopGeometry answer(const Questions&);
    std::vector<Strut> read_struts(unsigned tree, Size root);
    void follow_docks(bool);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    const XcbAtoms& m_atoms;
    std::optional<unsigned> m_version_asked;
    bool m_use_monitors { false }; // RandR 1.5 reports monitors
    std::uint8_t m_first_event { 0 };
    bool m_follow_docks { false };
    std::uint32_t m_root_events;
};

} // namespace gv
