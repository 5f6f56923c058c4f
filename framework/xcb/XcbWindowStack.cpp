/*
 * Keeps every adopted window for lookup by X id, and the raised ones in raise order; raising moves
 * a window to the end without duplicating it, and forgetting drops it from both.
 */
#include "XcbWindowStack.h"

#include "XcbWindow.h"

#include <algorithm>

namespace gv {

void XcbWindowStack::forget(XcbWindow* w) {
    std::erase(m_windows, w);
    std::erase(m_stack, w);
}

void XcbWindowStack::raise(XcbWindow* w) {
    std::erase(m_stack, w);
    m_stack.push_back(w);
}

const XcbWindow* XcbWindowStack::topmost_on_screen(const XcbWindow* besides) const {
    // Walks back from the last raised, so the first on-screen window met is the topmost; null when
    // none qualifies.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (*it != besides && (*it)->on_screen()) return *it;
    return nullptr;
}

XcbWindow* XcbWindowStack::find(std::uint32_t x_window) const {
    for (XcbWindow* w : m_windows)
        if (w->x_window() == x_window) return w;
    return nullptr;
}

} // namespace gv
