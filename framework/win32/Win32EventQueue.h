#pragma once

// What window procedures heard, kept until a wait delivers it: the system
// calls window procedures from inside many of its calls (ShowWindow,
// SetWindowPos, DestroyWindow), and the contract lets events reach the core
// only from a wait.

#include <deque>
#include <functional>
#include <utility>

namespace gv {

class Win32EventQueue {
public:
    // `owner` is the window the event is about: its end takes its events with it.
    void push(const void* owner, std::function<void()> deliver) {
        m_items.emplace_back(owner, std::move(deliver));
    }
    bool empty() const { return m_items.empty(); }
    // Taken out before it runs, so that what it runs may change the queue.
    std::function<void()> pop() {
        auto deliver = std::move(m_items.front().second);
        m_items.pop_front();
        return deliver;
    }
    void drop(const void* owner) {
        std::erase_if(m_items, [owner](const auto& item) { return item.first == owner; });
    }

private:
    std::deque<std::pair<const void*, std::function<void()>>> m_items;
};

} // namespace gv
