#include "XcbSharedMemory.h"

#include "XcbConnection.h"
#include "XcbReply.h"
#include "XcbRequestLog.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace gv {

XcbSharedMemory::Segment::~Segment() {
    xcb_shm_detach(connection, id);
    shmdt(address);
}

XcbSharedMemory::XcbSharedMemory(xcb_connection_t* c, std::uint32_t root, bool root_is_ours,
                                 std::uint8_t first_event)
    : m_connection(c)
    , m_root(root)
    , m_root_is_ours(root_is_ours)
    , m_first_event(first_event) {
    m_spare.reserve(kSpares + 1);
}

bool XcbSharedMemory::completed(const void* generic) {
    const auto* event = static_cast<const xcb_generic_event_t*>(generic);
    if ((event->response_type & 0x7f) != m_first_event + XCB_SHM_COMPLETION) return false;
    if (!m_completed_through || sent_before(*m_completed_through, event->full_sequence))
        m_completed_through = event->full_sequence;
    return true;
}

// Why a picture is never torn nor a segment written while the server reads
// it: every request that makes the server read or write a segment is noted
// on it, and the program writes a segment only after this. The server
// processes a client's requests in order and has finished with that request
// once it has sent the request's completion event, or anything about a
// later request; failing both, the answer to a request sent now proves it.
void XcbSharedMemory::await_idle(Segment& segment) {
    if (!segment.busy_until) return;
    const std::uint32_t last = *segment.busy_until;
    segment.busy_until.reset();
    if (m_completed_through && !sent_before(*m_completed_through, last)) return;
    await_processed(m_connection, last);
}

std::unique_ptr<XcbSharedMemory::Segment> XcbSharedMemory::take(std::size_t bytes) {
    if (const auto spare = spare_for(bytes); spare != m_spare.end()) {
        auto segment = std::move(*spare);
        m_spare.erase(spare);
        return segment;
    }
    if (m_refused || bytes == 0) return nullptr;
    // xcb asks the server for more ids, and waits, when it has used its range.
    XcbServerWait waiting;
    const xcb_shm_seg_t id = xcb_generate_id(m_connection);
    // Out of ids: presented without a segment.
    if (id == ~xcb_shm_seg_t(0)) return nullptr;
    // Readable by this user alone.
    const int shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmid < 0) return nullptr;
    void* address = shmat(shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    const auto refused =
        await_check(m_connection, xcb_shm_attach_checked(m_connection, id, std::uint32_t(shmid), 0));
    // Marked for removal now: it goes once both sides let go, even if we crash.
    shmctl(shmid, IPC_RMID, nullptr);
    if (refused) {
        shmdt(address);
        m_refused = true;
        return nullptr;
    }
    // Short of memory, the window is presented without a segment.
    std::unique_ptr<Segment> segment(new (std::nothrow) Segment);
    if (!segment) {
        xcb_shm_detach(m_connection, id);
        shmdt(address);
        return nullptr;
    }
    segment->connection = m_connection;
    segment->id = id;
    segment->address = address;
    segment->bytes = bytes;
    return segment;
}

void XcbSharedMemory::give_back(std::unique_ptr<Segment> segment) {
    if (!segment) return;
    m_spare.push_back(std::move(segment));
    // The largest are the costliest to make again.
    std::ranges::sort(m_spare, [](const auto& a, const auto& b) { return a->bytes > b->bytes; });
    if (m_spare.size() > kSpares) m_spare.resize(kSpares);
}

bool XcbSharedMemory::prepare(Size size) {
    const std::size_t bytes = bytes_for(size);
    if (bytes == 0 || spare_for(bytes) != m_spare.end() || m_refused) return false;
    auto segment = take(bytes);
    if (!segment) return false;
    touch(*segment, size);
    give_back(std::move(segment));
    return true;
}

void XcbSharedMemory::warm(Size size) {
    if (const auto spare = spare_for(bytes_for(size)); spare != m_spare.end()) touch(**spare, size);
}

// A spare serves a request up to its size, when not much smaller.
std::vector<std::unique_ptr<XcbSharedMemory::Segment>>::iterator
XcbSharedMemory::spare_for(std::size_t bytes) {
    auto best = m_spare.end();
    for (auto it = m_spare.begin(); it != m_spare.end(); ++it)
        if (bytes <= (*it)->bytes && bytes * 2 >= (*it)->bytes &&
            (best == m_spare.end() || (*it)->bytes < (*best)->bytes))
            best = it;
    return best;
}

void XcbSharedMemory::touch(Segment& segment, Size size) {
    await_idle(segment);
    std::memset(segment.address, 0, bytes_for(size));
    if (!m_root_is_ours) return;
    // The server writes its side: a picture of the root window as large
    // as the window will be. Not beyond the root, which it cannot read.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const auto width = std::uint16_t(std::min<int>(size.width, screen->width_in_pixels));
    const auto height = std::uint16_t(std::min<int>(size.height, screen->height_in_pixels));
    // Not waited for: the server writes it meanwhile, and the segment's
    // next writer waits for that (await_idle).
    const unsigned asked = xcb_shm_get_image(m_connection, m_root, 0, 0, width, height, ~0u,
                                             XCB_IMAGE_FORMAT_Z_PIXMAP, segment.id, 0)
                               .sequence;
    xcb_discard_reply(m_connection, asked);
    used(segment, asked);
}

} // namespace gv
