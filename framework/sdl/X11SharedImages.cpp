/*
 * Keeps X shared-memory segments for reuse and draws windows' pictures through them. open()
 * accepts a server only if it offers the shared-memory extension and least-significant-byte-first
 * images. take() hands out a fitting spare or makes and attaches a new segment, and give_back()
 * keeps the two largest. prepare() and warm() write a segment on both sides before a window needs
 * it. canvas() wraps a taken segment in an XImage and GC for one window, and the SharedCanvas
 * returns the segment when it is destroyed.
 */
#include "X11SharedImages.h"

#include "X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace gv {

// One attachment of one segment; shmaddr is set only once both sides are attached, so a half-made
// segment is left alone on destruction.
struct SharedSegment {
    XShmSegmentInfo info {};
    std::size_t bytes { 0 };
    Display* display { nullptr };

    ~SharedSegment() {
        if (!info.shmaddr) return;
        // The server lets go first, and the sync waits for that, before our side unmaps the
        // memory.
        XShmDetach(display, &info);
        XSync(display, False);
        shmdt(info.shmaddr);
    }
};

namespace {

// Two spares: the main menu's and the selection screen's, as the loading
// notice hands over from one to the other.
constexpr std::size_t kSpares = 2;

// A spare serves a request up to its size, when not much smaller.
bool serves(const SharedSegment& s, std::size_t bytes) {
    // A spare of 8 MB serves requests from 4 MB to 8 MB; a 3 MB request gets a new segment, so a
    // small window does not hold a large segment.
    return bytes <= s.bytes && bytes * 2 >= s.bytes;
}

// Only depth 24 with these masks lays pixels out as 0x00RRGGBB in 32-bit words.
bool native_pixels(const Visual* visual, int depth) {
    return depth == 24 && visual && visual->red_mask == 0xff0000 && visual->green_mask == 0x00ff00 &&
           visual->blue_mask == 0x0000ff;
}

} // namespace

std::unique_ptr<SharedImages> SharedImages::open(Display* display) {
    if (!display || !XShmQueryExtension(display)) return nullptr;
    // Our pixels go out as they are, least significant byte first.
    if (ImageByteOrder(display) != LSBFirst) return nullptr;
    return std::make_unique<SharedImages>(display);
}

SharedImages::SharedImages(Display* display)
    : m_display(display) {}

SharedImages::~SharedImages() = default;

std::vector<std::unique_ptr<SharedSegment>>::iterator SharedImages::spare_for(std::size_t bytes) {
    auto best = m_spare.end();
    for (auto it = m_spare.begin(); it != m_spare.end(); ++it)
        if (serves(**it, bytes) && (best == m_spare.end() || (*it)->bytes < (*best)->bytes)) best = it;
    return best;
}

std::unique_ptr<SharedSegment> SharedImages::take(std::size_t bytes) {
    if (const auto best = spare_for(bytes); best != m_spare.end()) {
        auto segment = std::move(*best);
        m_spare.erase(best);
        return segment;
    }
    // After one refusal no new segment is tried; only spares are handed out.
    if (m_refused) return nullptr;
    auto segment = std::make_unique<SharedSegment>();
    segment->display = m_display;
    // Readable by this user alone: the pictures are no business of other users.
    segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment->info.shmid < 0) return nullptr;
    void* address = shmat(segment->info.shmid, nullptr, 0);
    // shmat signals failure with (void*)-1; nothing is attached yet, so the id is just removed.
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(segment->info.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    segment->info.readOnly = False;
    bool attached = false;
    {
        X11ErrorTrap trap;
        XSync(m_display, False); // errors still owed belong to others
        attached = XShmAttach(m_display, &segment->info) != 0;
        XSync(m_display, False);
        // A refused attach arrives as an asynchronous X error, so the second sync makes it reach
        // the trap before the trap closes.
        attached = attached && !trap.caught();
    }
    // Marked for removal now: it goes once both sides let go, even if we crash.
    shmctl(segment->info.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(address);
        // A server that refused once, such as one on another machine, is not asked again.
        m_refused = true;
        return nullptr;
    }
    segment->info.shmaddr = static_cast<char*>(address);
    segment->bytes = bytes;
    return segment;
}

void SharedImages::give_back(std::unique_ptr<SharedSegment> segment) {
    m_spare.push_back(std::move(segment));
    // The largest are the costliest to make again.
    std::ranges::sort(m_spare, [](const auto& a, const auto& b) { return a->bytes > b->bytes; });
    // Sorted largest first, so the resize drops the smallest, possibly the one just given back,
    // whose destructor then detaches it.
    if (m_spare.size() > kSpares) m_spare.resize(kSpares);
}

namespace {

std::size_t bytes_for(Size size) {
    // Negative sides count as zero; 4 bytes a pixel, so 1920 by 1080 needs 8,294,400 bytes.
    return std::size_t(std::max(0, size.width)) * std::size_t(std::max(0, size.height)) * 4;
}

} // namespace

void SharedImages::prepare(Size size) {
    const std::size_t bytes = bytes_for(size);
    // A spare that already serves this size is enough; nothing new is made.
    if (bytes == 0 || spare_for(bytes) != m_spare.end()) return;
    auto segment = take(bytes);
    if (!segment) return;
    // Touched and then kept as a spare, so that canvas() for a window of this size takes it.
    touch(*segment, size);
    give_back(std::move(segment));
}

void SharedImages::warm(Size size) {
    const std::size_t bytes = bytes_for(size);
    if (bytes == 0) return;
    // The spare is touched where it lies, without being taken out of the pool.
    if (const auto spare = spare_for(bytes); spare != m_spare.end()) touch(**spare, size);
}

void SharedImages::touch(SharedSegment& segment, Size size) {
    std::memset(segment.info.shmaddr, 0, bytes_for(size));
    // The server touches its side by writing into it: a picture of the root
    // window as large as the window will be, which the root always covers.
    Screen* screen = DefaultScreenOfDisplay(m_display);
    // Clamped to the screen, since the root window's picture cannot be larger than the root.
    const int width = std::min(size.width, WidthOfScreen(screen)),
              height = std::min(size.height, HeightOfScreen(screen));
    // Under another visual only our side of the segment is written.
    if (native_pixels(DefaultVisualOfScreen(screen), DefaultDepthOfScreen(screen))) {
        if (XImage* image =
                XShmCreateImage(m_display, DefaultVisualOfScreen(screen), 24, ZPixmap, segment.info.shmaddr,
                                &segment.info, unsigned(width), unsigned(height))) {
            XShmGetImage(m_display, RootWindowOfScreen(screen), image, 0, 0, AllPlanes);
            XSync(m_display, False);
            // The data points into the segment, so it is cleared before XDestroyImage frees the
            // image.
            image->data = nullptr;
            image->obdata = nullptr;
            XDestroyImage(image);
        }
    }
}

std::unique_ptr<SharedCanvas> SharedImages::canvas(unsigned long window, Size size) {
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(m_display, window, &attributes)) return nullptr;
    if (!native_pixels(attributes.visual, attributes.depth)) return nullptr;
    auto segment = take(std::size_t(size.width) * std::size_t(size.height) * 4);
    if (!segment) return nullptr;
    XImage* image =
        XShmCreateImage(m_display, attributes.visual, unsigned(attributes.depth), ZPixmap,
                        segment->info.shmaddr, &segment->info, unsigned(size.width), unsigned(size.height));
    // Rows must be unpadded 32-bit pixels, so the image fits exactly the width times height times
    // 4 bytes taken; otherwise the segment goes back as a spare.
    if (!image || image->bits_per_pixel != 32 || image->bytes_per_line != size.width * 4) {
        if (image) {
            image->data = nullptr;
            image->obdata = nullptr;
            XDestroyImage(image);
        }
        give_back(std::move(segment));
        return nullptr;
    }
    GC gc = XCreateGC(m_display, window, 0, nullptr);
    // The canvas keeps a reference to this SharedImages, so this SharedImages must outlive every
    // canvas it makes.
    return std::make_unique<SharedCanvas>(*this, m_display, window, size, image, gc, std::move(segment));
}

SharedCanvas::SharedCanvas(SharedImages& owner, Display* display, unsigned long window, Size size,
                           XImage* image, GC gc, std::unique_ptr<SharedSegment> segment)
    : m_owner(owner)
    , m_display(display)
    , m_window(window)
    , m_size(size)
    , m_image(image)
    , m_gc(gc)
    , m_segment(std::move(segment)) {}

SharedCanvas::~SharedCanvas() {
    XFreeGC(m_display, m_gc);
    // The memory is the segment's, not the image's.
    m_image->data = nullptr;
    m_image->obdata = nullptr;
    XDestroyImage(m_image);
    m_owner.give_back(std::move(m_segment));
}

unsigned char* SharedCanvas::pixels() const {
    return reinterpret_cast<unsigned char*>(m_segment->info.shmaddr);
}

int SharedCanvas::pitch() const {
    return m_image->bytes_per_line;
}

void SharedCanvas::put(std::span<const Rect> rects) {
    for (Rect r : rects) {
        // Each rectangle is clipped to the canvas and drawn at the same place it is read from.
        const Rect d = r.intersected({ 0, 0, m_size.width, m_size.height });
        if (d.empty()) continue;
        XShmPutImage(m_display, m_window, m_gc, m_image, d.x, d.y, d.x, d.y, unsigned(d.width),
                     unsigned(d.height), False);
    }
    XSync(m_display, False);
}

} // namespace gv
