#pragma once

// Events that arose outside a wait (a size that changed inside a show),
// delivered from the next one, as the contract asks.

#include <functional>
#include <utility>
#include <vector>

namespace gv {

class XcbEventQueue {
public:
    // `about` is the window the event is for, whose end drops it.
    void push(std::function<void()> event, const void* about) {
        m_queued.push_back({ std::move(event), about });
    }
    void drop(const void* about) {
        std::erase_if(m_queued, [&](const Queued& q) { return q.about == about; });
    }
    bool empty() const { return m_queued.empty(); }
    // The oldest, taken off the queue before it runs: it may queue more.
    std::function<void()> pop() {
        auto next = std::move(m_queued.front().event);
        m_queued.erase(m_queued.begin());
        return next;
    }

private:
    struct Queued {
        std::function<void()> event;
        const void* about;
    };
    std::vector<Queued> m_queued;
};

} // namespace gv
