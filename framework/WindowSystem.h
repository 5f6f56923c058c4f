#pragma once

// The window-system contract: the one page a platform layer is written from.
//
// A layer gives the core borderless top-level windows, the user's input to
// them, a wait for that input with a deadline, and the desktop's geometry.
// Every layer lives in its own folder beside the framework (headless/, xcb/,
// ...) with its own library, and one function, `open_window_system`
// (PlatformWindows.h), makes the layer the build was made for.
//
// When events arrive. WindowEvents are called only from inside `wait`, one at
// a time, each run to its end before the next. No other call of this
// contract calls them: not create_window, show, minimize, present, plan,
// prepare_next, warm or geometry. A layer whose platform calls it back at
// other moments (a size that changes inside a show, a message sent from
// inside a platform call) queues the event and delivers it from the next
// wait. A test desktop that takes input from the test's own calls stands in
// for a wait: the test calls it only while the loop is not running.
//
// Failures. An operation the platform can refuse returns a Status or an
// ErrorOr with a sentence saying what was refused: create_window, show,
// minimize and present. The core then stops the handler that asked and
// reports it under that handler's name. A failed show leaves the window
// hidden, and the core does not count it as shown. A request the platform
// refuses only later (X reports errors after the call that caused them) is
// delivered from a wait as `window_error` on the window it concerns, named
// after the request; one that concerns no window the layer says in one line
// on stderr. Nothing is retried in a loop: a refusal is an answer. A
// window system that stops answering while a call waits on it is no
// refusal: the layer bounds every such wait and, past its deadline, ends
// the program itself with one line and status 1; a request to end (SIGINT,
// SIGTERM) heard during such a wait ends it at once with status 0.
//
// Idle work. `plan`, `prepare_next` and `warm` are optional speed-ups, each
// with a default that does nothing. `prepare_next` makes one finite piece of
// the plan ready per call and returns false when nothing is left; a piece
// the platform refuses is dropped until the plan changes, never asked for
// again at once, so that the loop cannot spin on it. Whatever preparation
// skipped is made when the window is asked for, and a refusal then is
// reported by the handler that asked.
//
// The colour scheme. The system colours layouts name are resolved through
// `color_scheme`, asked each time the screens are painted; it cannot fail.
// Default: the standard scheme (Color.h), for a platform that has no user
// scheme; the headless desktop can be given another. A layer whose scheme
// changes while the program runs (a high-contrast scheme turned on) says so
// from a wait with `window_colors_changed` on its windows, and the core
// paints every shown screen whole again with the new colours.
//
// The layer's own time. A layer with work of its own to do at a moment (a
// window manager given a while to act) says when through `own_deadline`,
// and the loop wakes it then; `wait` never sleeps past the time-out it was
// given.
//
// Who owns what. The program owns the WindowSystem, which outlives every
// Window it made. A Window belongs to the screen it was made for; destroying
// it takes its platform window away. The WindowEvents given to create_window
// outlive the window. What a request points at (the icon) is read during the
// call alone: a layer copies what it keeps. The picture given to present is
// read during the call alone, but for canvas memory, which the window system
// may go on reading after present returns: it stays valid until the next
// call of canvas or the window's end, and is written only after canvas or
// ready_canvas has returned.

#include "Bitmap.h"
#include "Color.h"
#include "DesktopGeometry.h"
#include "Handler.h"
#include "IconImage.h"
#include "Keys.h"
#include "Layout.h"
#include "Status.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gv {

enum class MouseButton { Primary, Other };

// What a window reports back. Each window carries the screen it was created with.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void window_mouse_move(ScreenIndex screen, Point) = 0;
    virtual void window_mouse_button(ScreenIndex screen, Point, MouseButton, bool pressed) = 0;
    // The window system asks the window to close (a key combination, the task bar).
    virtual void window_close_requested(ScreenIndex screen) = 0;
    // The user minimised or restored the window through the window system.
    virtual void window_state_changed(ScreenIndex screen, WindowState) = 0;
    // The picture the window shows changed size: a maximised window on a
    // display that changed or given another size, or one whose picture may
    // no longer be painted in the window's own memory (canvas). The screen
    // takes a new picture of this size and paints all of it.
    virtual void window_resized(ScreenIndex screen, Size) = 0;
    // A key went down while the window had the keyboard focus.
    virtual void window_key(ScreenIndex screen, Key) = 0;
    // The window system lost what the window showed; it needs all of it again.
    virtual void window_exposed(ScreenIndex screen) = 0;
    // The user's colour scheme changed: what the window shows is painted
    // whole again with the new colours.
    virtual void window_colors_changed(ScreenIndex screen) = 0;
    // A request about the window failed after the call that made it had
    // returned: the platform reports errors late.
    virtual void window_error(ScreenIndex screen, const Status&) = 0;
};

struct WindowRequest {
    std::string title;
    Size client_size;
    StartPosition start_position { StartPosition::CenterScreen };
    bool show_in_taskbar { false };
    const IconImage* icon { nullptr };
    ScreenIndex screen { 0 };
    // The state it is first shown in: a window to be maximised can be made
    // at the display's size at once.
    WindowState initial_state { WindowState::Normal };
};

// A window a timer will bring up, and when, on the program's clock.
struct PlannedWindow {
    WindowRequest request;
    std::int64_t at { 0 };
};

// A borderless top-level window, created hidden.
class Window {
public:
    virtual ~Window() = default;
    // Shows the window in the given state, in front of the others, active.
    // A failure leaves it hidden.
    virtual Status show(WindowState) = 0;
    // Minimises a shown window.
    virtual Status minimize() = 0;
    // The client area's size now: a maximised window covers the display.
    virtual Size client_size() const = 0;
    // Memory for a picture of this size that the window system reads
    // itself, so that the picture is painted in place instead of painted and
    // copied: rows packed, valid until the next call or the window's end.
    // Null (the default) when the layer has none; the screen then paints
    // into memory of its own.
    virtual Rgb* canvas(Size) { return nullptr; }
    // Returns once the canvas may be written again: the window system may
    // still be reading the picture last presented from it. Does nothing by
    // default, for a layer that reads it during present alone.
    virtual void ready_canvas() {}
    // Puts the changed rectangles of the window's picture on screen.
    virtual Status present(const Bitmap&, std::span<const Rect> changed) = 0;
};

// How a wait for the window system ended.
enum class WaitResult {
    Delivered, // input arrived and went to the events of its window
    TimedOut,
    Ended, // the process is asked to end, or nothing can arrive any more
    Lost,  // the connection to the window system broke
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // A hidden window for the request; input for it goes to `events`.
    virtual ErrorOr<std::unique_ptr<Window>> create_window(const WindowRequest&, WindowEvents&) = 0;
    // The windows timers will bring up, at moments when they should come
    // at once. A layer may keep ready what they will need, made again after
    // each use. Default: nothing.
    virtual void plan(std::span<const PlannedWindow>) {}
    // Makes one more piece of the plan ready, in idle time; false when
    // nothing is left. A piece the platform refuses is dropped until the
    // plan changes. Default: false.
    virtual bool prepare_next() { return false; }
    // The windows planned for `at` are asked for in a moment: touch again
    // what was made ready for them, which may have gone cold. Default: nothing.
    virtual void warm(std::int64_t /*at*/) {}
    // How long from now, in ms, until the layer has work of its own due in a
    // wait. Default: none.
    virtual std::optional<std::int64_t> own_deadline() const { return std::nullopt; }
    // Waits at most `timeout_ms` (none: for as long as it takes) for input
    // and delivers what arrived: queued events first, then the platform's.
    virtual WaitResult wait(std::optional<std::int64_t> timeout_ms) = 0;
    // The display's monitors and work areas, in the program's pixels.
    virtual DesktopGeometry geometry() const = 0;
    // The colours of the user's scheme now, for the system colours layouts
    // name. Default: the standard scheme.
    virtual ColorScheme color_scheme() const { return kStandardScheme; }
};

} // namespace gv
