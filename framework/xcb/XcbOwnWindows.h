#pragma once

// The X windows of ours about which the server may still report an error:
// for telling the echoes of their end from faults. Pure.
//
// Bounded: a window leaves once its end is known (its DestroyNotify read)
// and the server has answered a request sent after that. Nothing is sent
// about a window once its end is known, and the server answers in order, so
// every error about it has been read by then: none can find it missing.

#include "XcbRequestLog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gv {

class XcbOwnWindows {
public:
    void made(std::uint32_t window) { m_windows.push_back({ window, std::nullopt }); }

    // The window's end is known; `fence` is a request sent after that.
    void ended(std::uint32_t window, std::uint32_t fence) {
        for (Entry& e : m_windows)
            if (e.window == window && !e.fence) e.fence = fence;
    }

    // Something about request `sequence` was read.
    void answered(std::uint32_t sequence) {
        std::erase_if(m_windows, [&](const Entry& e) { return e.fence && !sent_before(sequence, *e.fence); });
    }

    bool contains(std::uint32_t window) const {
        return std::ranges::any_of(m_windows, [&](const Entry& e) { return e.window == window; });
    }

    std::size_t size() const { return m_windows.size(); }

private:
    struct Entry {
        std::uint32_t window;
        std::optional<std::uint32_t> fence;
    };
    std::vector<Entry> m_windows;
};

} // namespace gv
