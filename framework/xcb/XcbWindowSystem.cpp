// XcbWindowSystem: [opening] the layer, and [windows] made and made ahead.
// Events are dispatched in XcbEvents.cpp, and the wait is in XcbWait.cpp.
#include "XcbWindowSystem.h"

#include "XcbAtoms.h"
#include "XcbConnection.h"
#include "XcbCreateWindow.h"
#include "XcbKeyboard.h"
#include "XcbMonitors.h"
#include "XcbReadyWindows.h"
#include "XcbReply.h"
#include "XcbSharedMemory.h"
#include "XcbStartup.h"
#include "XcbWindow.h"
#include "XcbWindowManager.h"

#include "framework/DesktopScale.h"
#include "framework/WindowView.h"

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace gv {

// [opening]

namespace {

// Pictures presented without shared memory pass through this many pixels.
constexpr std::size_t kStagingPixels = 64 * 1024;

// A 24-bit true-colour visual whose pixels are ours as they stand:
// 0x00RRGGBB, least significant byte first, 32 bits each.
std::optional<xcb_visualid_t> find_visual(const xcb_setup_t* setup, const xcb_screen_t* screen) {
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return std::nullopt;
    bool packed = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) packed = f.data->bits_per_pixel == 32;
    if (!packed) return std::nullopt;
    std::optional<xcb_visualid_t> found;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != 24) continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            const xcb_visualtype_t& t = *v.data;
            if (t._class != XCB_VISUAL_CLASS_TRUE_COLOR || t.red_mask != 0xff0000 || t.green_mask != 0xff00 ||
                t.blue_mask != 0xff)
                continue;
            if (t.visual_id == screen->root_visual) return t.visual_id;
            if (!found) found = t.visual_id;
        }
    }
    return found;
}

std::string property_text(xcb_connection_t* c, xcb_get_property_cookie_t asked) {
    const auto reply = await<xcb_get_property_reply_t>(c, asked);
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
}

} // namespace

ErrorOr<std::unique_ptr<XcbWindowSystem>> XcbWindowSystem::open(std::string_view program,
                                                                Size largest_artwork) {
    auto connected = connect_to_display(std::string(program));
    if (!connected) return connected.status();
    auto system = std::make_unique<XcbWindowSystem>(Private {}, connected.value().connection, program);
    if (Status ready = system->set_up(connected.value().screen_number, largest_artwork); !ready) return ready;
    return system;
}

XcbWindowSystem::XcbWindowSystem(Private, xcb_connection_t* connection, std::string_view program) {
    m_ctx.connection = connection;
    m_ctx.program = program;
    m_ctx.queue = &m_queue;
    m_ctx.stack = &m_windows;
    m_ctx.ours = &m_ours;
    m_ctx.log = &m_log;
    // Taken at once: every end from here on tells the launcher (end_launch).
    m_startup = std::make_unique<XcbStartup>(XcbStartup::from_environment());
    m_ctx.startup = m_startup.get();
    m_keyboard = std::make_unique<XcbKeyboard>(connection);
    m_ready = std::make_unique<XcbReadyWindows>(m_ctx);
}

XcbWindowSystem::~XcbWindowSystem() {
    end_launch();
    m_ready.reset();
    m_shared.reset();
    xcb_disconnect(m_ctx.connection);
}

Status XcbWindowSystem::set_up(int screen_number, Size largest_artwork) {
    // The start waits on the server throughout, xcb itself at places (the
    // extensions' presence, the largest request's length, which even its
    // prefetch waits for), so all of it has the waits' deadline.
    XcbServerWait waiting;
    xcb_connection_t* c = m_ctx.connection;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const char* display_variable = std::getenv("DISPLAY");
    const std::string display_name = display_variable ? display_variable : "";
    // The screen DISPLAY names; xcb has checked that it exists.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    m_ctx.root = screen->root;
    const auto visual = find_visual(setup, screen);
    if (!visual)
        return Status::failure("the display at DISPLAY=" + display_name +
                               " has no 24-bit true-colour visual");
    m_ctx.visual = *visual;
    if (m_ctx.visual != screen->root_visual) {
        m_ctx.colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, m_ctx.colormap, m_ctx.root, m_ctx.visual);
    }
    // Every question the start asks the server goes out before any answer
    // is awaited: two round trips in all, not one a question.
    xcb_prefetch_extension_data(c, &xcb_randr_id);
    xcb_prefetch_extension_data(c, &xcb_shm_id);
    xcb_prefetch_maximum_request_length(c);
    // ICCCM: a window manager owns WM_S<screen>, if it follows ICCCM.
    const std::string selection = "WM_S" + std::to_string(screen_number);
    const xcb_intern_atom_cookie_t selection_asked =
        xcb_intern_atom(c, 0, std::uint16_t(selection.size()), selection.c_str());
    const xcb_get_property_cookie_t resources_asked =
        xcb_get_property(c, 0, m_ctx.root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
    const unsigned keyboard_asked = m_keyboard->ask();
    auto atoms = XcbAtoms::intern(c);
    if (!atoms) return Status::failure("the X server at DISPLAY=" + display_name + " closed the connection");
    m_atoms = std::make_unique<XcbAtoms>(*atoms);
    m_ctx.atoms = m_atoms.get();
    std::uint32_t wm_selection = XCB_NONE;
    if (const auto reply = await<xcb_intern_atom_reply_t>(c, selection_asked)) wm_selection = reply->atom;
    m_monitors = std::make_unique<XcbMonitors>(c, m_ctx.root, *m_atoms);
    m_manager =
        std::make_unique<XcbWindowManager>(c, m_ctx.root, *m_atoms, wm_selection, m_monitors->root_events());
    m_ctx.manager = m_manager.get();
    // One graphics context serves every window: all are of one depth.
    const xcb_pixmap_t scratch = xcb_generate_id(c);
    xcb_create_pixmap(c, 24, scratch, m_ctx.root, 1, 1);
    m_ctx.gc = xcb_generate_id(c);
    xcb_create_gc(c, m_ctx.gc, scratch, 0, nullptr);
    xcb_free_pixmap(c, scratch);
    m_staging = std::make_unique_for_overwrite<Rgb[]>(kStagingPixels);
    m_ctx.staging = m_staging.get();
    m_ctx.staging_pixels = kStagingPixels;
    m_ctx.max_request_bytes = xcb_get_maximum_request_length(c) * 4;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (randr && randr->present) m_ctx.extensions.randr_major = randr->major_opcode;
    if (randr && randr->present) m_ctx.extensions.randr_first_error = randr->first_error;
    if (shm && shm->present) m_ctx.extensions.shm_major = shm->major_opcode;
    if (shm && shm->present) m_ctx.extensions.shm_first_error = shm->first_error;
    const XcbMonitors::Questions geometry_asked = m_monitors->start(randr && randr->present);
    m_ctx.geometry = m_monitors->answer_start(geometry_asked);
    m_keyboard->read(keyboard_asked);
    if (shm && shm->present)
        m_shared = std::make_unique<XcbSharedMemory>(c, m_ctx.root, m_ctx.visual == screen->root_visual,
                                                     shm->first_event);
    m_ctx.shared = m_shared.get();
    const char* gdk = std::getenv("GDK_SCALE");
    m_ctx.scale = desktop_scale(gdk ? gdk : "", xft_dpi(property_text(c, resources_asked)), m_ctx.geometry,
                                largest_artwork);
    if (xcb_connection_has_error(c))
        return Status::failure("the X server at DISPLAY=" + display_name + " closed the connection");
    return Status::ok();
}

// The launch is over however the program ends, once connected: a start that
// fails must not leave the launcher showing a busy cursor until its own
// time-out. Usually said already, at the first window on screen; otherwise
// from a window of its own, made for the message.
void XcbWindowSystem::end_launch() {
    xcb_connection_t* c = m_ctx.connection;
    if (m_startup->id().empty() || xcb_connection_has_error(c) || m_ctx.root == 0) return;
    XcbServerWait waiting;
    std::optional<XcbAtoms> interned;
    if (!m_atoms) interned = XcbAtoms::intern(c);
    const XcbAtoms* atoms = m_atoms ? m_atoms.get() : interned ? &*interned : nullptr;
    if (!atoms) return;
    const xcb_window_t sender = xcb_generate_id(c);
    if (sender == ~xcb_window_t(0)) return;
    xcb_create_window(c, 0, sender, m_ctx.root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    m_startup->complete(c, *atoms, m_ctx.root, sender);
    // Waited for: a server may drop what a client sent just before it hung up.
    await_processed(c, xcb_destroy_window(c, sender).sequence);
}

DesktopGeometry XcbWindowSystem::geometry() const {
    return in_program_pixels(m_ctx.geometry, m_ctx.scale);
}

// The display changed: placement follows, maximised windows cover what is
// now theirs, and a window no monitor shows any more is placed again. Where
// each window is now is asked of the server for all at once: a window
// manager or the user may have moved it.
void XcbWindowSystem::refresh_geometry() {
    m_geometry_stale = false;
    DesktopGeometry now = m_monitors->read();
    if (now == m_ctx.geometry) return;
    m_ctx.geometry = std::move(now);
    m_ready->display_changed();
    xcb_connection_t* c = m_ctx.connection;
    const std::vector<XcbWindow*> windows(m_windows.all().begin(), m_windows.all().end());
    std::vector<xcb_translate_coordinates_cookie_t> asked;
    for (XcbWindow* w : windows)
        asked.push_back(xcb_translate_coordinates(c, w->x_window(), m_ctx.root, 0, 0));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        std::optional<Point> at;
        // One destroyed meanwhile is followed when made again.
        if (const auto reply = await<xcb_translate_coordinates_reply_t>(c, asked[i]))
            at = Point { reply->dst_x, reply->dst_y };
        windows[i]->follow_display(at);
    }
}

// [windows]

ErrorOr<std::unique_ptr<Window>> XcbWindowSystem::create_window(const WindowRequest& wanted,
                                                                WindowEvents& events) {
    std::uint32_t x_window = 0;
    std::optional<unsigned> unconfirmed;
    if (const auto ready = m_ready->take(wanted)) {
        x_window = *ready;
    } else {
        // Confirmed when first shown: the server's answer then rides on
        // the round trip the window's picture memory takes anyway.
        auto made = request_x_window(m_ctx, wanted);
        if (!made) return made.status();
        x_window = made.value().id;
        unconfirmed = made.value().created;
    }
    auto window = std::make_unique<XcbWindow>(m_ctx, x_window, wanted, events, unconfirmed);
    if (wanted.start_position == StartPosition::WindowsDefault) ++m_ctx.default_places;
    return std::unique_ptr<Window>(std::move(window));
}

void XcbWindowSystem::plan(std::span<const PlannedWindow> planned) {
    m_ready->plan(planned);
}

bool XcbWindowSystem::prepare_next() {
    return m_ready->prepare_next();
}

void XcbWindowSystem::warm(std::int64_t at) {
    m_ready->warm(at);
}

} // namespace gv
