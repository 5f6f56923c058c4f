// The floor for start-up: a bare xcb program that opens one borderless
// window of the splash's size, centred, puts one frame through memory shared
// with the server (plain requests where the server offers none), as the
// guide puts its pictures, and waits for events until it is ended. first_frame
// times it beside the guide, so that the comparison is of what the guide adds.
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>

namespace {

constexpr std::uint16_t kWidth = 584;
constexpr std::uint16_t kHeight = 264;
constexpr std::uint32_t kColour = 0x285aa0;

struct Frame {
    xcb_shm_seg_t segment = 0; // 0: the pixels go in plain requests
    std::uint32_t* pixels = nullptr;
};

// A shared segment the server has attached, or none.
Frame shared_frame(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return {};
    const int id = shmget(IPC_PRIVATE, std::size_t(kWidth) * kHeight * 4, IPC_CREAT | 0600);
    if (id < 0) return {};
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return {};
    }
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, std::uint32_t(id), 0));
    // Gone once both sides have let go of it.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(address);
        return {};
    }
    return { segment, static_cast<std::uint32_t*>(address) };
}

void put(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc, std::uint8_t depth,
         const Frame& frame) {
    if (frame.segment)
        xcb_shm_put_image(c, window, gc, kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 0, depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, frame.segment, 0);
    else
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kWidth, kHeight, 0, 0, 0, depth,
                      std::uint32_t(kWidth) * kHeight * 4,
                      reinterpret_cast<const std::uint8_t*>(frame.pixels));
    xcb_flush(c);
}

} // namespace

int main() {
    int screen_number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    static constexpr char kMotif[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t motif_cookie = xcb_intern_atom(c, 0, std::strlen(kMotif), kMotif);
    xcb_prefetch_extension_data(c, &xcb_shm_id);

    // No background: the window shows nothing of its own before the frame.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root,
                      std::int16_t((screen->width_in_pixels - kWidth) / 2),
                      std::int16_t((screen->height_in_pixels - kHeight) / 2), kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    static constexpr char kTitle[] = "floor";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::strlen(kTitle), kTitle);
    if (xcb_intern_atom_reply_t* motif = xcb_intern_atom_reply(c, motif_cookie, nullptr)) {
        // flags: decorations given; decorations: none.
        const std::uint32_t hints[5] = { 2, 0, 0, 0, 0 };
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, motif->atom, motif->atom, 32, 5, hints);
        std::free(motif);
    }
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const std::uint32_t no_exposures = 0;
    xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);

    Frame frame = shared_frame(c);
    std::vector<std::uint32_t> plain;
    if (!frame.segment) {
        plain.resize(std::size_t(kWidth) * kHeight);
        frame.pixels = plain.data();
    }
    std::fill_n(frame.pixels, std::size_t(kWidth) * kHeight, kColour);

    xcb_map_window(c, window);
    put(c, window, gc, screen->root_depth, frame);
    // A window manager may map the window later than asked: what it shows
    // then comes as an exposure.
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        if ((e->response_type & 0x7f) == XCB_EXPOSE) put(c, window, gc, screen->root_depth, frame);
        std::free(e);
    }
    xcb_disconnect(c);
    return 0;
}
