#pragma once

#include "Bitmap.h"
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
    // The client area was resized by the window system: a maximised window
    // on a display that changed.
    virtual void window_resized(ScreenIndex screen, Size) = 0;
    // A key went down while the window had the keyboard focus.
    virtual void window_key(ScreenIndex screen, Key) = 0;
    // The window system lost what the window showed; it needs all of it again.
    virtual void window_exposed(ScreenIndex screen) = 0;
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
    virtual void show(WindowState) = 0;
    // Minimises a shown window.
    virtual void minimize() = 0;
    // The client area's size now: a maximised window covers the display.
    virtual Size client_size() const = 0;
    // Memory for a picture of this size that the window system reads
    // itself, so that the picture is painted in place instead of painted and
    // copied: rows packed, valid until the next call or the window's end.
    // Null (the default) when the layer has none; the screen then paints
    // into memory of its own.
    virtual Rgb* canvas(Size) { return nullptr; }
    // Puts the changed rectangles of the window's picture on screen.
    virtual void present(const Bitmap&, std::span<const Rect> changed) = 0;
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
    // Input for the window goes to the events given here.
    virtual ErrorOr<std::unique_ptr<Window>> create_window(const WindowRequest&, WindowEvents&) = 0;
    // The windows timers will bring up, at moments when they should come
    // at once. A layer may keep ready what they will need, made again after
    // each use: by default, nothing.
    virtual void plan(std::span<const PlannedWindow>) {}
    // Makes one more thing of the plan ready, in idle time; false when
    // nothing is left (the default).
    virtual bool prepare_next() { return false; }
    // The windows planned for `at` are asked for in a moment: touch again
    // what was made ready for them, which may have gone cold. By default, nothing.
    virtual void warm(std::int64_t /*at*/) {}
    // Waits at most `timeout_ms` (none: for as long as it takes) for input
    // and delivers the first that arrives.
    virtual WaitResult wait(std::optional<std::int64_t> timeout_ms) = 0;
    // The display's monitors and work areas, in the program's pixels.
    virtual DesktopGeometry geometry() const = 0;
};

} // namespace gv
