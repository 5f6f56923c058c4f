#pragma once

// Real windows on an X server, spoken to through xcb.
//
// Implemented: borderless top-level windows (Motif decoration hint), fixed
// sizes (WM_NORMAL_HINTS), titles, icons and task-bar buttons (EWMH), the
// close request and the window manager's ping (ICCCM WM_PROTOCOLS),
// minimising and restoring (WM_CHANGE_STATE, WM_STATE), pictures put
// through memory shared with the server (MIT-SHM) or plain requests where it
// offers none, the desktop's whole-number scale, a wait on the connection
// and the next deadline to the millisecond, and SIGINT/SIGTERM as a request
// to end.
// Not implemented: text input (only the keys the screens bind are read),
// other visuals than 24-bit true colour.
//
// Nothing here waits on the window manager: mapping, iconifying and
// destroying are sent and not waited for, and what the window manager does
// comes back as events. The only round trips are to the server itself.

#include "framework/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace gv {

class XcbWindow;
class XcbSharedMemory;
struct XcbAtoms;

class XcbWindowSystem final : public WindowSystem {
    struct Private {};

public:
    // Connects to the display named by DISPLAY. A failure says in one
    // sentence what is wrong when there is no X server to serve us: none
    // named, none there, one that refuses us or never answers, or one with no
    // 24-bit true-colour visual. On a desktop that scales programs, every
    // window is enlarged by the desktop's whole-number factor, kept small
    // enough for `largest_artwork` to fit the display. `program` names the
    // windows' class (WM_CLASS) and the layer's own messages.
    static ErrorOr<std::unique_ptr<XcbWindowSystem>> open(std::string_view program,
                                                          Size largest_artwork = {});
    XcbWindowSystem(Private, xcb_connection_t*);
    ~XcbWindowSystem() override;
    XcbWindowSystem(const XcbWindowSystem&) = delete;
    XcbWindowSystem& operator=(const XcbWindowSystem&) = delete;

    ErrorOr<std::unique_ptr<Window>> create_window(const WindowRequest&, WindowEvents&) override;
    // Keeps each planned window ready, hidden, with the shared memory its
    // first picture goes through, and makes it again after each use.
    void plan(std::span<const PlannedWindow>) override;
    bool prepare_next() override;
    void warm(std::int64_t at) override;
    // In the program's pixels: the display's divided by the scale.
    DesktopGeometry geometry() const override;
    // Display pixels per program pixel.
    int scale() const { return m_scale; }
    // When a window the window manager was given a while to iconify is to be looked at.
    std::optional<std::int64_t> own_deadline() const override;
    WaitResult wait(std::optional<std::int64_t> timeout_ms) override;

private:
    // Events that arose outside a wait, delivered from the next one.
    void queue(std::function<void()> event, const XcbWindow* about);
    void unqueue(const XcbWindow* about);
    friend class XcbWindow;
    Status set_up(int screen_number, Size largest_artwork);
    // An X window for the request, hidden, with every property a window manager
    // reads before it maps a window.
    ErrorOr<std::uint32_t> make_x_window(const WindowRequest&);
    Rect place(const WindowRequest&);
    Size pixels_for(const WindowRequest&) const;
    // `event` is an xcb_generic_event_t, whose name xcb gives no declaration of its own.
    void dispatch(void* event);
    XcbWindow* window_of(std::uint32_t x_window) const;
    // The windows' own part in the system's books: each tells of its birth,
    // its raising and its end, and the system keeps the lists.
    void adopt(XcbWindow*);
    void forget(XcbWindow*);
    const XcbWindow* topmost_on_screen(const XcbWindow* besides) const;
    void raise_in_stack(XcbWindow*);
    void destroy_x_window(std::uint32_t);
    DesktopGeometry read_geometry();
    void refresh_geometry();
    // Round trips to the server, never to the window manager.
    bool window_manager_runs() const;
    bool allows_minimise(std::uint32_t x_window) const;
    void complete_startup(std::uint32_t x_window);
    void read_keyboard();
    void read_keyboard(unsigned int asked); // the answer to a question already sent
    std::optional<Key> key_of(std::uint8_t code) const;

    xcb_connection_t* m_connection;
    std::unique_ptr<XcbAtoms> m_atoms;
    std::unique_ptr<XcbSharedMemory> m_shared; // none when the server offers no shared memory
    std::uint32_t m_root { 0 };
    std::uint32_t m_visual { 0 };
    std::uint32_t m_colormap { 0 }; // ours, when the visual is not the root's
    std::uint32_t m_gc { 0 };
    DesktopGeometry m_geometry; // display pixels
    bool m_geometry_stale { false };
    bool m_randr_monitors { false }; // RandR 1.5 reports monitors
    std::uint8_t m_randr_first_event { 0 };
    std::uint32_t m_wm_selection { 0 };   // owned by the window manager, if one runs
    std::string m_startup_id;             // the launch to report complete, until it is
    std::vector<std::uint32_t> m_keysyms; // by key code from m_min_keycode, m_keysyms_per_code each
    std::uint8_t m_min_keycode { 0 };
    std::uint8_t m_keysyms_per_code { 0 };
    int m_scale { 1 };
    std::uint32_t m_max_request_bytes { 0 };
    // Pictures presented without shared memory pass through this, widened.
    static constexpr std::size_t kStagingPixels = 64 * 1024;
    std::unique_ptr<Rgb[]> m_staging;
    std::uint32_t m_last_user_time { 0 }; // of the last button event, for activation requests

    // Made ahead of their screens' loads, hidden, with what was asked of them.
    struct ReadyWindow {
        WindowRequest asked;
        std::uint32_t x_window;
    };
    std::vector<ReadyWindow> m_ready;
    std::vector<WindowRequest> m_refused; // refused in preparation, until the plan changes
    struct Queued {
        std::function<void()> event;
        const XcbWindow* about;
    };
    std::vector<Queued> m_queued;
    std::vector<PlannedWindow> m_plan;
    std::vector<XcbWindow*> m_windows; // every live window
    std::vector<XcbWindow*> m_stack;   // shown windows, the last raised last
    std::vector<std::uint32_t> m_ours; // every X window made, for telling echoes of their end from faults
    int m_default_places { 0 };        // new windows placed by the cascade so far
    std::string m_program;
};

} // namespace gv
