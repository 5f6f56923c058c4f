#pragma once

// The live windows, and the shown ones in the order they were raised.

#include <cstdint>
#include <span>
#include <vector>

namespace gv {

class XcbWindow;

class XcbWindowStack {
public:
    void adopt(XcbWindow* w) { m_windows.push_back(w); }
    void forget(XcbWindow*);
    void raise(XcbWindow*);
    // The last raised window still on screen, other than `besides`.
    const XcbWindow* topmost_on_screen(const XcbWindow* besides) const;
    XcbWindow* find(std::uint32_t x_window) const;
    std::span<XcbWindow* const> all() const { return m_windows; }

private:
    std::vector<XcbWindow*> m_windows; // every live window
    std::vector<XcbWindow*> m_stack;   // shown windows, the last raised last
};

} // namespace gv
