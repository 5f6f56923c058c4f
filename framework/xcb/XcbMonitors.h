#pragma once

// The display's monitors and work area: the questions asked of the server
// (RandR 1.5 monitors, _NET_WORKAREA and _NET_CURRENT_DESKTOP on the root)
// and the pure function from their answers to a DesktopGeometry.

#include "framework/DesktopGeometry.h"

#include <cstdint>
#include <optional>
#include <span>

struct xcb_connection_t;

namespace gv {

struct XcbAtoms;

// One monitor as RandR reports it.
struct RandrMonitor {
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };
    bool primary { false };
};

// The desktop the answers describe, in display pixels: the root's size, the
// monitors (none: one covering the root), and the work area of the current
// desktop, taken from _NET_WORKAREA's four cardinals a desktop; the first
// desktop's when _NET_CURRENT_DESKTOP is not set, none when the list has no
// entry for the desktop.
DesktopGeometry desktop_from_answers(Size root, std::span<const RandrMonitor> monitors,
                                     std::span<const std::uint32_t> work_areas,
                                     std::span<const std::uint32_t> current_desktop);

class XcbMonitors {
public:
    XcbMonitors(xcb_connection_t*, std::uint32_t root, const XcbAtoms&);

    // The questions, asked together and answered in one round trip.
    struct Questions {
        unsigned root { 0 };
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

private:
    Questions ask(bool monitors) const;
    DesktopGeometry answer(const Questions&) const;

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    const XcbAtoms& m_atoms;
    std::optional<unsigned> m_version_asked;
    bool m_use_monitors { false }; // RandR 1.5 reports monitors
    std::uint8_t m_first_event { 0 };
};

} // namespace gv
