// XcbWindow: its [life], [showing] and withdrawal, [presenting], and the
// [events] the server sends about it.
#include "XcbWindow.h"

#include "XcbAtoms.h"
#include "XcbConnection.h"
#include "XcbContext.h"
#include "XcbCreateWindow.h"
#include "XcbEventQueue.h"
#include "XcbPlacement.h"
#include "XcbRequestLog.h"
#include "XcbWindowManager.h"
#include "XcbWindowStack.h"

#include "framework/Enlarge.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>

namespace gv {

namespace {

// How long a window manager is given to iconify a window, in ms: window
// managers answer within a few, even on a loaded machine.
constexpr int kMinimiseWait = 400;

} // namespace

// [life]

XcbWindow::XcbWindow(const XcbContext& ctx, std::uint32_t x_window, const WindowRequest& request,
                     WindowEvents& events, std::optional<unsigned> unconfirmed)
    : m_ctx(ctx)
    , m_x(x_window)
    , m_request(request)
    , m_events(events)
    , m_unconfirmed(unconfirmed) {
    m_frame = place_window(ctx.geometry, ctx.scale, request, ctx.default_places);
    m_maximised = request.initial_state == WindowState::Maximized;
    m_scaler = Scaler(request.client_size, ctx.scale);
    set_size(m_frame.size());
    m_ctx.stack->adopt(this);
}

XcbWindow::~XcbWindow() {
    if (m_focused) pass_focus_down();
    // Not waited for: errors about it still on their way are known as echoes
    // by the ids of ours.
    if (m_unconfirmed) xcb_discard_reply(m_ctx.connection, *m_unconfirmed);
    if (!m_gone) xcb_destroy_window(m_ctx.connection, m_x);
    m_ctx.stack->forget(this);
    m_ctx.queue->drop(this);
    if (m_ctx.shared) m_ctx.shared->give_back(std::move(m_segment));
}

Status XcbWindow::remake() {
    WindowRequest request = m_request;
    request.initial_state = m_maximised ? WindowState::Maximized : WindowState::Normal;
    auto made = make_x_window(m_ctx, request);
    if (!made) return made.status();
    m_x = made.value();
    m_gone = false;
    m_map_asked = false;
    m_iconic = false;
    m_initial_state = kNormalState;
    m_frame = place_window(m_ctx.geometry, m_ctx.scale, request, m_ctx.default_places);
    set_size(m_frame.size());
    return Status::ok();
}

// The server's word on the window's making, before the first request that
// shows it: by then a round trip for the memory its picture goes through has
// usually brought it, and the first frame waits for one round trip, not two.
Status XcbWindow::confirm() {
    if (!m_unconfirmed) return Status::ok();
    const XcbNewWindow made { m_x, *m_unconfirmed };
    m_unconfirmed.reset();
    if (Status confirmed = confirm_x_window(m_ctx, made); !confirmed) {
        // There is no window: the next show asks for one again.
        m_gone = true;
        return confirmed;
    }
    return Status::ok();
}

void XcbWindow::sent(unsigned sequence) {
    m_ctx.log->note(sequence, m_x);
}

// The picture is the artwork's size; a maximised one grows with its window
// where that leaves room beyond the artwork, never shrinking below it, so
// that the window shows it whole.
void XcbWindow::set_size(Size pixels) {
    const ScaleFactor s = m_ctx.scale;
    m_pixels = pixels;
    m_size = m_request.client_size;
    if (m_maximised) {
        const Size display = m_ctx.geometry.display();
        m_size = { std::max(m_size.width, s.floor_in_program(std::min(pixels.width, display.width))),
                   std::max(m_size.height, s.floor_in_program(std::min(pixels.height, display.height))) };
    }
    const WindowView view = WindowView::fit(m_size, m_pixels, s, m_ctx.geometry.display());
    if (view == m_view) return;
    if (view.scale() != m_scaler.scale() || view.picture() != m_view.picture())
        m_scaler = Scaler(view.picture(), view.scale());
    m_view = view;
    m_margins_due = true;
}

// The window manager's size, not the one asked for: a tiling one, a border
// taken out of the window, a full-screen policy. The whole picture is shown
// in it; the screen paints again, at a new size if the picture's changed.
void XcbWindow::configured(Size pixels) {
    if (pixels == m_pixels) return;
    const WindowView before = m_view;
    set_size(pixels);
    if (m_view == before) return;
    // A new picture size, or a window no longer its picture's own size (the
    // screen painted in place must paint elsewhere now), makes the screen
    // take a new surface; otherwise it paints the same again.
    const bool resized = m_view.picture() != before.picture() || m_view.one_to_one() != before.one_to_one();
    m_ctx.queue->push(
        [this, size = m_size, resized] {
            if (resized)
                m_events.window_resized(m_request.screen, size);
            else
                m_events.window_exposed(m_request.screen);
        },
        this);
}

// [showing]

Status XcbWindow::show(WindowState state) {
    xcb_connection_t* c = m_ctx.connection;
    if (Status confirmed = confirm(); !confirmed) return confirmed;
    if (m_gone)
        if (Status remade = remake(); !remade) return remade;
    if (state == WindowState::Maximized) {
        m_maximised = true;
        cover_display();
    }
    m_ctx.stack->raise(this);
    if (state == WindowState::Minimized) {
        // Mapped iconic, never on screen for a moment.
        if (!m_map_asked) {
            set_initial_state(kIconicState);
            sent(xcb_map_window(c, m_x).sequence);
            m_map_asked = true;
            expect_iconic();
            return Status::ok();
        }
        return minimize();
    }
    m_minimise_checked_at.reset();
    m_withdrawn = false;
    set_initial_state(kNormalState);
    // Mapping an iconic or withdrawn window is how a client restores it.
    sent(xcb_map_window(c, m_x).sequence);
    m_map_asked = true;
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    sent(xcb_configure_window(c, m_x, XCB_CONFIG_WINDOW_STACK_MODE, &above).sequence);
    activate();
    return Status::ok();
}

Status XcbWindow::minimize() {
    if (Status confirmed = confirm(); !confirmed) return confirmed;
    if (!m_map_asked || m_gone || m_withdrawn) return Status::ok();
    send_to_root(m_ctx.atoms->WM_CHANGE_STATE, { kIconicState, 0, 0, 0, 0 });
    expect_iconic();
    return Status::ok();
}

// Covers the display's maximised area, itself: a borderless window may
// meet no window manager that honours a maximise request. Tells the
// screen when its size changed.
void XcbWindow::cover_display() {
    const Rect cover = m_ctx.geometry.maximised();
    if (m_frame == cover) return;
    configure(cover, true);
    const Size before = m_size;
    set_size(cover.size());
    // Told from the next wait: this may run inside a show.
    if (m_size != before)
        m_ctx.queue->push([this, size = m_size] { m_events.window_resized(m_request.screen, size); }, this);
}

void XcbWindow::follow_display(std::optional<Point> at) {
    if (m_gone) return;
    if (m_maximised) {
        cover_display();
        return;
    }
    if (at) m_frame = { at->x, at->y, m_pixels.width, m_pixels.height };
    const Rect opened_now = place_window(m_ctx.geometry, m_ctx.scale, m_request, m_ctx.default_places);
    const Rect to = m_ctx.geometry.placed_after_change(m_frame, opened_now);
    if (to.origin() != m_frame.origin()) configure({ to.x, to.y, m_pixels.width, m_pixels.height }, false);
}

// Puts the window at `frame`, its size too when `sized`. First the hints:
// a window manager holds a window to them, and a place or size outside
// them would be refused.
void XcbWindow::configure(Rect frame, bool sized) {
    m_frame = frame;
    xcb_connection_t* c = m_ctx.connection;
    const auto hints = normal_hints(frame, true);
    sent(xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_x, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                             32, std::uint32_t(hints.size()), hints.data())
             .sequence);
    const std::uint32_t values[] { std::uint32_t(frame.x), std::uint32_t(frame.y), std::uint32_t(frame.width),
                                   std::uint32_t(frame.height) };
    const std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                               (sized ? XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT : 0);
    sent(xcb_configure_window(c, m_x, mask, values).sequence);
}

// Gives the window manager a moment to iconify the window, then looks.
void XcbWindow::expect_iconic() {
    if (m_request.show_in_taskbar || !m_ctx.manager->runs()) return;
    if (!allows_minimise(m_ctx, m_x)) {
        check_minimised();
        return;
    }
    m_minimise_checked_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMinimiseWait);
}

// A window manager that will not iconify the window (GNOME's, for a
// window without a task-bar button) leaves it on the desktop: withdraw it
// instead. Not one with a task-bar button, which nothing could bring back
// once withdrawn, nor where no window manager runs.
void XcbWindow::check_minimised() {
    m_minimise_checked_at.reset();
    if (m_iconic || m_gone || m_withdrawn || m_request.show_in_taskbar) return;
    m_withdrawn = true;
    sent(xcb_unmap_window(m_ctx.connection, m_x).sequence);
    // ICCCM: a withdrawal is announced to the window manager as well.
    xcb_unmap_notify_event_t unmap {};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = m_ctx.root;
    unmap.window = m_x;
    sent(xcb_send_event(m_ctx.connection, 0, m_ctx.root,
                        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                        reinterpret_cast<const char*>(&unmap))
             .sequence);
}

void XcbWindow::set_initial_state(std::uint32_t state) {
    if (state == m_initial_state) return;
    m_initial_state = state;
    const auto hints = wm_hints(state);
    sent(xcb_change_property(m_ctx.connection, XCB_PROP_MODE_REPLACE, m_x, XCB_ATOM_WM_HINTS,
                             XCB_ATOM_WM_HINTS, 32, std::uint32_t(hints.size()), hints.data())
             .sequence);
}

// Asks for the focus the EWMH way, which a window manager grants or not;
// with none, takes it once the window is on screen.
void XcbWindow::activate() {
    send_to_root(m_ctx.atoms->_NET_ACTIVE_WINDOW, { 1, m_ctx.last_user_time, 0, 0, 0 });
    m_activate_on_map = true;
}

void XcbWindow::send_to_root(std::uint32_t type, std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_x;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    sent(xcb_send_event(m_ctx.connection, 0, m_ctx.root,
                        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                        reinterpret_cast<const char*>(&message))
             .sequence);
}

// A window manager that chooses for itself where focus goes when the
// focused window closes may pick a maximised window and lift it over every
// other. Hand focus to the window just below instead.
void XcbWindow::pass_focus_down() {
    if (const XcbWindow* below = m_ctx.stack->topmost_on_screen(this))
        xcb_set_input_focus(m_ctx.connection, XCB_INPUT_FOCUS_PARENT, below->m_x, XCB_CURRENT_TIME);
}

// [presenting]

Rgb* XcbWindow::canvas(Size size) {
    // Only where the window's pixels are the picture's own.
    if (!m_view.one_to_one() || size != m_pixels || !m_ctx.shared) return nullptr;
    if (!segment_for(size)) return nullptr;
    m_ctx.shared->await_idle(*m_segment);
    return m_segment->pixels();
}

void XcbWindow::ready_canvas() {
    if (m_segment) m_ctx.shared->await_idle(*m_segment);
}

Status XcbWindow::present(const Bitmap& picture, std::span<const Rect> changed) {
    if (Status confirmed = confirm(); !confirmed) return confirmed;
    // A picture of the size before the window's last change: the screen
    // is told in the next wait and paints it all again at the new size.
    if (m_gone || picture.size() != m_view.picture()) return Status::ok();
    const Rect target = picture.rect();
    // A picture painted in the window's segment is put as it is while the
    // window is its size; given another size since (the screen is told in
    // the next wait), it goes through the staging memory until the screen
    // paints elsewhere, as the segment it is painted in must stay.
    const bool in_segment = m_segment && picture.data() == m_segment->pixels();
    const bool painted_in_place = in_segment && m_view.one_to_one();
    // Plain pictures are written in requests, which a server that has
    // stopped reading lets fill the socket.
    XcbServerWait writing;
    // A picture painted elsewhere goes into a segment of the window's pixels,
    // once the server has read the last one put through it.
    if (!in_segment && m_ctx.shared && segment_for(m_pixels)) m_ctx.shared->await_idle(*m_segment);
    const bool through_segment = m_segment && !in_segment;
    if (m_margins_due) paint_margins();
    const Point at = m_view.shown().origin();
    for (Rect r : changed) {
        const Rect d = r.intersected(target);
        if (d.empty()) continue;
        const Rect out = m_view.to_display(d);
        if (out.empty()) continue;
        if (painted_in_place) {
            put_shared(out, picture.size());
        } else if (through_segment) {
            m_scaler.paint(picture, out.translated(-at.x, -at.y),
                           m_segment->pixels() + std::ptrdiff_t(out.y) * m_pixels.width +
                               std::ptrdiff_t(out.x),
                           m_pixels.width);
            put_shared(out, m_pixels);
        } else {
            put_plain(picture, out);
        }
    }
    // Not waited for: the segment's next writer waits until the server has
    // read it (XcbSharedMemory::await_idle).
    return Status::ok();
}

// The window has no background, so that nothing flashes before the first
// picture: what the picture does not cover is painted black here, or it
// would show whatever was on screen before.
void XcbWindow::paint_margins() {
    m_margins_due = false;
    // Four at most: the window around one rectangle.
    std::array<xcb_rectangle_t, 4> margins {};
    std::uint32_t count = 0;
    m_view.for_each_margin([&](Rect r) {
        if (count < margins.size())
            margins[count++] = { std::int16_t(r.x), std::int16_t(r.y),
                                 std::uint16_t(std::min(r.width, 65535)),
                                 std::uint16_t(std::min(r.height, 65535)) };
    });
    if (count == 0) return;
    // The shared context's foreground is X's default, pixel 0: black.
    sent(xcb_poly_fill_rectangle(m_ctx.connection, m_x, m_ctx.gc, count, margins.data()).sequence);
}

bool XcbWindow::segment_for(Size size) {
    const std::size_t bytes = XcbSharedMemory::bytes_for(size);
    if (m_segment && m_segment_size == size) return true;
    m_ctx.shared->give_back(std::move(m_segment));
    m_segment = m_ctx.shared->take(bytes);
    m_segment_size = size;
    return m_segment != nullptr;
}

// `out`, in display pixels, from a segment holding a picture of `whole`.
// Sent with a completion event, which tells the segment's next writer,
// without a round trip, that the server has read it.
void XcbWindow::put_shared(Rect out, Size whole) {
    const unsigned put =
        xcb_shm_put_image(m_ctx.connection, m_x, m_ctx.gc, std::uint16_t(whole.width),
                          std::uint16_t(whole.height), std::uint16_t(out.x), std::uint16_t(out.y),
                          std::uint16_t(out.width), std::uint16_t(out.height), std::int16_t(out.x),
                          std::int16_t(out.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, m_segment->id, 0)
            .sequence;
    sent(put);
    m_ctx.shared->used(*m_segment, put);
}

// Without shared memory: `out`, display pixels of the window, through the
// system's staging memory, in strips of columns and rows that fit it and the
// server's largest request.
void XcbWindow::put_plain(const Bitmap& picture, Rect out) {
    const std::size_t room = std::min(m_ctx.staging_pixels, std::size_t(m_ctx.max_request_bytes - 64) / 4);
    const int f = std::max(1, m_view.scale().ceil_of(1));
    // Whole blocks of f pixels a strip, so that the whole-number path stays exact blocks.
    const int columns = std::clamp(int(room / std::size_t(f * f)), 1, std::max(1, out.width / f)) * f;
    const int rows = std::max(1, int(room / std::size_t(columns * f))) * f;
    const Point at = m_view.shown().origin();
    Rgb* staging = m_ctx.staging;
    for (int x = out.x; x < out.right(); x += columns) {
        const int width = std::min(columns, out.right() - x);
        for (int y = out.y; y < out.bottom(); y += rows) {
            const int height = std::min(rows, out.bottom() - y);
            m_scaler.paint(picture, Rect { x, y, width, height }.translated(-at.x, -at.y), staging, width);
            sent(xcb_put_image(m_ctx.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_x, m_ctx.gc,
                               std::uint16_t(width), std::uint16_t(height), std::int16_t(x), std::int16_t(y),
                               0, 24, std::uint32_t(width * height * 4),
                               reinterpret_cast<const std::uint8_t*>(staging))
                     .sequence);
        }
    }
}

// [events]

void XcbWindow::button(int x, int y, int which, bool pressed) {
    m_events.window_mouse_button(m_request.screen, to_model(x, y),
                                 which == 1 ? MouseButton::Primary : MouseButton::Other, pressed);
}

void XcbWindow::mapped() {
    // Without a window manager nobody gives a new window the focus; with
    // one, the focus is its to give, and taking it behind its back leaves
    // it believing another window has it.
    if (m_activate_on_map && !m_ctx.manager->runs()) {
        sent(xcb_set_input_focus(m_ctx.connection, XCB_INPUT_FOCUS_PARENT, m_x, XCB_CURRENT_TIME).sequence);
    }
    m_activate_on_map = false;
}

void XcbWindow::wm_state_changed(std::uint32_t state) {
    if (state == kIconicState && !m_iconic) {
        m_iconic = true;
        m_events.window_state_changed(m_request.screen, WindowState::Minimized);
    } else if (state == kNormalState && m_iconic) {
        m_iconic = false;
        m_events.window_state_changed(m_request.screen, WindowState::Normal);
    }
}

// Another client destroyed the window. One on screen was the user's to
// see: it goes as if closed. One kept hidden is made again when shown.
void XcbWindow::destroyed_from_outside() {
    m_gone = true;
    m_focused = false;
    if (m_map_asked) m_events.window_close_requested(m_request.screen);
}

} // namespace gv
