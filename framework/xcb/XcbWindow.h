#pragma once

// One top-level X window: its life, showing and withdrawal, presenting, and
// the events the server sends about it. It knows its system only through
// the XcbContext.

#include "XcbProperties.h"
#include "XcbSharedMemory.h"

#include "framework/Enlarge.h"
#include "framework/WindowSystem.h"
#include "framework/WindowView.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace gv {

struct XcbContext;

class XcbWindow final : public Window {
public:
    // Takes `x_window`, made for `request` by make_x_window, or asked for
    // by request_x_window with its creation request `unconfirmed`.
    XcbWindow(const XcbContext&, std::uint32_t x_window, const WindowRequest& request, WindowEvents&,
              std::optional<unsigned> unconfirmed = std::nullopt);
    ~XcbWindow() override;

    Status show(WindowState) override;
    Status minimize() override;
    Size client_size() const override { return m_size; }
    Rgb* canvas(Size) override;
    void ready_canvas() override;
    Status present(const Bitmap&, std::span<const Rect> changed) override;

    // The display changed: a maximised window follows it, and one no monitor
    // shows any more at `at` (its top-left corner on the root, where known)
    // is placed again.
    void follow_display(std::optional<Point> at);
    // When the window manager should have iconified the window, if it will.
    std::optional<std::chrono::steady_clock::time_point> minimise_check() const {
        return m_minimise_checked_at;
    }
    void check_minimised();

    // Events from the server about this window.
    void exposed() {
        m_margins_due = true;
        m_events.window_exposed(m_request.screen);
    }
    // The server says what size the window has: the window manager's choice.
    void configured(Size pixels);
    void pointer_moved(int x, int y) { m_events.window_mouse_move(m_request.screen, to_model(x, y)); }
    void button(int x, int y, int which, bool pressed);
    void close_requested() { m_events.window_close_requested(m_request.screen); }
    void key(Key k) { m_events.window_key(m_request.screen, k); }
    void mapped();
    void focus_changed(bool in) { m_focused = in; }
    void wm_state_changed(std::uint32_t state);
    void destroyed_from_outside();
    // A request about it that the server refused after the call.
    void refused(const Status& error) { m_events.window_error(m_request.screen, error); }

    std::uint32_t x_window() const { return m_x; }
    bool on_screen() const { return m_map_asked && !m_iconic && !m_gone; }

private:
    void set_size(Size pixels);
    Point to_model(int x, int y) const { return m_view.to_program({ x, y }); }
    void paint_margins();
    void cover_display();
    void configure(Rect frame, bool sized);
    void expect_iconic();
    Status remake();
    Status confirm();
    void set_initial_state(std::uint32_t state);
    void activate();
    void send_to_root(std::uint32_t type, std::array<std::uint32_t, 5> data);
    void pass_focus_down();
    bool segment_for(Size);
    void put_shared(Rect out, Size whole);
    void put_plain(const Bitmap&, Rect);
    // A request about this window went out: an error it brings is this window's.
    void sent(unsigned sequence);

    const XcbContext& m_ctx;
    std::uint32_t m_x;
    WindowRequest m_request;
    WindowEvents& m_events;
    Rect m_frame;      // display pixels, where it was placed
    Size m_pixels;     // display pixels
    Size m_size;       // the program's pixels
    WindowView m_view; // where the picture lies in the window
    Scaler m_scaler;
    bool m_margins_due { true };           // the window outside the picture is to be painted black
    std::optional<unsigned> m_unconfirmed; // its CreateWindow, until the server's word is had
    std::uint32_t m_initial_state { kNormalState };
    bool m_map_asked { false };
    bool m_iconic { false };
    bool m_gone { false };
    bool m_focused { false };
    bool m_activate_on_map { false };
    bool m_maximised { false };
    bool m_withdrawn { false }; // minimised where the window manager would not iconify it
    std::optional<std::chrono::steady_clock::time_point> m_minimise_checked_at;
    std::unique_ptr<XcbSharedMemory::Segment> m_segment;
    Size m_segment_size;
};

} // namespace gv
