#pragma once

// What the window manager says, asked of the server: round trips to the
// server alone, never to the window manager.

#include <xcb/xcb.h>

#include <cstdint>

namespace gv {

struct XcbAtoms;
struct XcbContext;

// The events the layer selects on the root: its own changes of size and of
// properties. The probe for a window manager lends the root's selection and
// hands back exactly this.
constexpr std::uint32_t kRootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;

// Whether a window manager runs. Not every one owns ICCCM's WM_S selection
// (many tiling ones do not), so any of three signs will do: the selection has
// an owner; the root's _NET_SUPPORTING_WM_CHECK names a live window that names
// itself; another client holds SubstructureRedirect on the root. A "yes" is
// kept while a window of the manager's is there to watch and nothing said it
// changed; a "no" is asked again every time, as a manager may start late.
class XcbWindowManager {
public:
    XcbWindowManager(xcb_connection_t* c, std::uint32_t root, const XcbAtoms& atoms, std::uint32_t selection)
        : m_c(c)
        , m_root(root)
        , m_atoms(atoms)
        , m_selection(selection) {}

    bool runs();

    // What the server said meanwhile; each may mean another manager, or none.
    void root_property_changed(std::uint32_t atom);
    void manager_announced(std::uint32_t selection);
    void window_destroyed(std::uint32_t window);

private:
    bool ask();
    void forget();

    xcb_connection_t* m_c;
    std::uint32_t m_root;
    const XcbAtoms& m_atoms;
    std::uint32_t m_selection;
    bool m_known { false };        // one runs, and m_watched is its window
    std::uint32_t m_watched { 0 }; // whose end says the manager may have gone
};

// The window manager lists minimising among the window's allowed actions,
// or says nothing of them, and is taken at its word.
bool allows_minimise(const XcbContext&, std::uint32_t window);

} // namespace gv
