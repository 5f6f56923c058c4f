#pragma once

// What the window manager says, asked of the server: round trips to the
// server alone, never to the window manager.

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace gv {

struct XcbAtoms;
struct XcbContext;

// The events the layer selects on the root: its changes of size and of
// properties, and the coming and going of windows while docks' struts make
// the work area. The probe for a window manager adds the redirect to them for
// a moment, then sets the mask the root had again.
constexpr std::uint32_t kRootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;

// Whether a window manager runs. Not every one owns ICCCM's WM_S selection
// (many tiling ones do not), so any of three signs will do: the selection has
// an owner; the root's _NET_SUPPORTING_WM_CHECK names a live window that names
// itself; another client holds SubstructureRedirect on the root. The answer
// is kept until something says it may have changed: a new owner of the
// selection announced, the root's check property changed, the manager's
// window gone, or, after a "no", WM_STATE set on a window of ours (which only
// a manager does: one that starts late showing no other sign). A "yes" by the
// redirect alone, with no window of the manager's to watch for its end, is
// asked again each time.
class XcbWindowManager {
public:
    // `root_events` is the mask the root has now, kept by whoever changes it.
    XcbWindowManager(xcb_connection_t* c, std::uint32_t root, const XcbAtoms& atoms, std::uint32_t selection,
                     const std::uint32_t& root_events)
        : m_c(c)
        , m_root(root)
        , m_atoms(atoms)
        , m_selection(selection)
        , m_root_events(root_events) {}

    bool runs();

    // What the server said meanwhile; each may mean another manager, or none.
    void root_property_changed(std::uint32_t atom);
    void manager_announced(std::uint32_t selection);
    void window_destroyed(std::uint32_t window);
    void wm_state_set();

private:
    bool ask();
    void forget();

    xcb_connection_t* m_c;
    std::uint32_t m_root;
    const XcbAtoms& m_atoms;
    std::uint32_t m_selection;
    const std::uint32_t& m_root_events;
    std::optional<bool> m_answer;  // as last asked, while nothing said otherwise
    std::uint32_t m_watched { 0 }; // whose end says the manager may have gone
};

// The window manager lists minimising among the window's allowed actions,
// or says nothing of them, and is taken at its word.
bool allows_minimise(const XcbContext&, std::uint32_t window);

} // namespace gv
