#pragma once

// Memory shared with the server (MIT-SHM), for pictures the server reads
// in place instead of in requests.

#include "framework/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace gv {

// Segments kept for reuse. The first time either side touches a page of a
// fresh segment it traps into the kernel, which costs a maximised window's
// first picture milliseconds: a segment that served one window serves the
// next, and one can be made ready, touched by both sides, before a window
// needs it.
class XcbSharedMemory {
public:
    // A segment attached on both sides.
    struct Segment {
        xcb_connection_t* connection { nullptr };
        std::uint32_t id { 0 };
        void* address { nullptr };
        std::size_t bytes { 0 };

        // The last request that reads or writes it: the server may still be
        // at it until that is processed.
        std::optional<std::uint32_t> busy_until;

        Rgb* pixels() const { return static_cast<Rgb*>(address); }
        ~Segment();
    };

    // `root_is_ours` when the root's visual is the windows' own, which lets
    // the server write a segment from a picture of the root. `first_event`
    // is the extension's, for its completion events.
    XcbSharedMemory(xcb_connection_t*, std::uint32_t root, bool root_is_ours, std::uint8_t first_event);

    // Request `sequence` reads or writes the segment.
    void used(Segment& segment, std::uint32_t sequence) { segment.busy_until = sequence; }
    // Notes a completion event, sent once the server has read a segment for
    // a picture: true when `event` (an xcb_generic_event_t) was one.
    bool completed(const void* event);
    // Returns once the server no longer reads or writes the segment, so that
    // the program may write it: at once, unless the segment's last request
    // is neither completed nor answered past.
    void await_idle(Segment&);

    // Null when the memory cannot be had or the server will not attach it
    // (a server on another machine): the caller then presents another way.
    std::unique_ptr<Segment> take(std::size_t bytes);
    // Never allocates: it runs in destructors.
    void give_back(std::unique_ptr<Segment>);
    // A segment for a picture of this many pixels, written by both sides.
    // False when there was nothing to do.
    bool prepare(Size);
    // Touches again, on both sides, the segment a picture of this size will take.
    void warm(Size);

    static std::size_t bytes_for(Size size) {
        return std::size_t(std::max(0, size.width)) * std::size_t(std::max(0, size.height)) * 4;
    }

private:
    // Two: the ones of the two windows a tick brings up one after another.
    static constexpr std::size_t kSpares = 2;

    std::vector<std::unique_ptr<Segment>>::iterator spare_for(std::size_t bytes);
    void touch(Segment&, Size);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    bool m_root_is_ours;
    std::vector<std::unique_ptr<Segment>> m_spare; // attached, unused
    bool m_refused { false };
    std::uint8_t m_first_event;
    // The latest request a completion event has said is processed: the
    // server processes requests in order.
    std::optional<std::uint32_t> m_completed_through;
};

} // namespace gv
