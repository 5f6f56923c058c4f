#pragma once

// Which window of ours each request was about, by the request's sequence
// number, so that an error the server reports late is told to its window.
// Pure: the layer notes, the errors look up.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace gv {

// Sequence numbers count every request and wrap at 2^32: `a` came before `b`.
constexpr bool sent_before(std::uint32_t a, std::uint32_t b) {
    return std::int32_t(a - b) < 0;
}

class XcbRequestLog {
public:
    // A request about `window` went out as number `sequence`.
    void note(std::uint32_t sequence, std::uint32_t window) {
        if (m_notes.size() == kMost) m_notes.pop_front();
        m_notes.push_back({ sequence, window });
    }

    // The window request `sequence` was about, if it was noted.
    std::optional<std::uint32_t> window_of(std::uint32_t sequence) const {
        for (const Note& n : m_notes)
            if (n.sequence == sequence) return n.window;
        return std::nullopt;
    }

    // The server answers in order: once something about request `sequence`
    // has been read, no error about an earlier one can follow.
    void answered(std::uint32_t sequence) {
        while (!m_notes.empty() && sent_before(m_notes.front().sequence, sequence)) m_notes.pop_front();
    }

    std::size_t size() const { return m_notes.size(); }

    // Notes between two answers read: more than a busy tick sends. An error
    // about an older one, should there be so many, is said on stderr.
    static constexpr std::size_t kMost = 4096;

private:
    struct Note {
        std::uint32_t sequence;
        std::uint32_t window;
    };
    std::deque<Note> m_notes;
};

} // namespace gv
