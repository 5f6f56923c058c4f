#include "HeadlessDesktop.h"

#include "framework/Painter.h"
#include "framework/Verify.h"

#include <algorithm>
#include <new>
#include <optional>

namespace gv {

class HeadlessWindow final : public Window {
public:
    HeadlessWindow(HeadlessDesktop& desktop, const WindowRequest& wanted, WindowEvents& events)
        : m_desktop(desktop)
        , m_request(wanted)
        , m_events(events)
        , m_frame { 0, 0, wanted.client_size.width, wanted.client_size.height }
        , m_has_icon(wanted.icon != nullptr)
        , m_serial(++desktop.m_windows_made) {
        const DesktopGeometry& g = desktop.m_geometry;
        m_frame = wanted.start_position == StartPosition::WindowsDefault
                      ? g.cascade(wanted.client_size, desktop.m_default_places++)
                      : g.centred(wanted.client_size);
        m_normal_frame = m_frame;
    }
    ~HeadlessWindow() override {
        m_desktop.m_journal.push_back("destroy " + m_request.title);
        m_desktop.remove(this);
    }

    Status show(WindowState state) override {
        if (m_desktop.take(m_desktop.m_fail_next_show))
            return Status::failure("the desktop refused to show " + m_request.title);
        if (m_gone) {
            if (m_shown) return Status::ok();
            // Destroyed while hidden: made again, as the X layer does.
            if (m_desktop.take(m_desktop.m_fail_next_create))
                return Status::failure("the desktop refused to make " + m_request.title + " again");
            m_gone = false;
            m_desktop.m_journal.push_back("create " + m_request.title);
            m_desktop.m_stack.push_back(this);
            m_desktop.m_created.push_back(this);
        }
        m_desktop.m_journal.push_back("show " + m_request.title);
        m_shown = true;
        set_state(state);
        m_desktop.raise(this);
        return Status::ok();
    }
    Status minimize() override {
        if (m_desktop.take(m_desktop.m_fail_next_minimize))
            return Status::failure("the desktop refused to minimise " + m_request.title);
        if (m_gone) return Status::ok();
        m_desktop.m_journal.push_back("minimize " + m_request.title);
        set_state(WindowState::Minimized);
        return Status::ok();
    }
    Size client_size() const override { return m_frame.size(); }
    // Memory of the window's own, as a layer that shares it with the window
    // system offers, when the desktop is told to offer it.
    Rgb* canvas(Size size) override {
        if (m_desktop.m_out_of_memory_at_next_canvas) {
            m_desktop.m_out_of_memory_at_next_canvas = false;
            throw std::bad_alloc();
        }
        if (!m_desktop.m_offer_canvases) return nullptr;
        done_reading();
        m_canvas.resize(std::size_t(size.width) * std::size_t(size.height));
        return m_canvas.data();
    }
    void ready_canvas() override { done_reading(); }
    // Copies the given rectangles alone, as the X layer does into its
    // window: a rectangle left off the list stays as it was.
    Status present(const Bitmap& surface, std::span<const Rect> changed) override {
        if (m_desktop.take(m_desktop.m_fail_next_present))
            return Status::failure("the desktop refused the picture of " + m_request.title);
        if (m_gone) return Status::ok();
        ++m_presents;
        const bool in_place = !m_canvas.empty() && surface.data() == m_canvas.data();
        if (in_place) done_reading();
        const Rect target = surface.rect().intersected(m_pixels.rect());
        for (Rect r : changed) {
            m_presented_pixels += std::int64_t(r.width) * r.height;
            const Rect d = r.intersected(target);
            for (int y = d.y; y < d.bottom(); ++y)
                std::copy_n(surface.row(y) + d.x, d.width, m_pixels.row(y) + d.x);
        }
        if (in_place) m_being_read = m_canvas;
        return Status::ok();
    }
    // The program may write the canvas again: had it done so already, the
    // picture read meanwhile would have been torn.
    void done_reading() {
        if (m_being_read && *m_being_read != m_canvas) ++m_desktop.m_torn_pictures;
        m_being_read.reset();
    }

    void set_state(WindowState state) {
        if (state == WindowState::Minimized && m_state != WindowState::Minimized) m_before_minimize = m_state;
        m_state = state;
        if (state == WindowState::Maximized)
            m_frame = m_desktop.m_geometry.maximised();
        else if (state == WindowState::Normal)
            m_frame = m_normal_frame;
        // A window shown for the first time or at a new size starts black, as
        // a window surface does.
        if (m_frame.size() != m_pixels.size()) m_pixels = Bitmap(m_frame.width, m_frame.height);
    }

    bool on_screen() const { return m_shown && m_state != WindowState::Minimized; }

    HeadlessDesktop& m_desktop;
    WindowRequest m_request;
    WindowEvents& m_events;
    Rect m_frame;
    Rect m_normal_frame;
    bool m_has_icon { false };
    int m_serial { 0 };
    bool m_shown { false };
    WindowState m_state { WindowState::Normal };
    WindowState m_before_minimize { WindowState::Normal };
    bool m_gone { false }; // destroyed from outside; the program still holds it
    Bitmap m_pixels;
    std::vector<Rgb> m_canvas;
    std::optional<std::vector<Rgb>> m_being_read; // the canvas as presented, until done reading
    int m_presents { 0 };
    std::int64_t m_presented_pixels { 0 };
};

HeadlessDesktop::HeadlessDesktop(Size display)
    : m_geometry(display) {}

HeadlessDesktop::HeadlessDesktop(DesktopGeometry geometry)
    : m_geometry(std::move(geometry)) {}

void HeadlessDesktop::set_geometry(DesktopGeometry geometry) {
    m_geometry = std::move(geometry);
    m_journal.push_back("display changed");
    // A maximised window follows; the others stay where they are while a
    // monitor shows them, and are placed again, as the X layer does, when none does.
    for (HeadlessWindow* w : std::vector(m_stack)) {
        const Rect opened_now = w->m_request.start_position == StartPosition::WindowsDefault
                                    ? m_geometry.cascade(w->m_request.client_size, m_default_places)
                                    : m_geometry.centred(w->m_request.client_size);
        w->m_normal_frame = m_geometry.placed_after_change(w->m_normal_frame, opened_now);
        if (w->m_state == WindowState::Normal) w->m_frame = w->m_normal_frame;
        if (w->m_state != WindowState::Maximized || w->m_frame == m_geometry.maximised()) continue;
        w->set_state(WindowState::Maximized);
        w->m_events.window_resized(w->m_request.screen, w->m_frame.size());
    }
}

HeadlessDesktop::~HeadlessDesktop() = default;

ErrorOr<std::unique_ptr<Window>> HeadlessDesktop::create_window(const WindowRequest& wanted,
                                                                WindowEvents& events) {
    if (m_fail_next_create) {
        m_fail_next_create = false;
        return Status::failure("the desktop refused the window");
    }
    if (m_out_of_memory_at_next_create) {
        m_out_of_memory_at_next_create = false;
        throw std::bad_alloc();
    }
    m_journal.push_back("create " + wanted.title);
    // Used up: made ready again when planned again.
    m_prepared_used += int(std::erase(m_ready, wanted.screen));
    auto w = std::make_unique<HeadlessWindow>(*this, wanted, events);
    m_stack.push_back(w.get());
    m_created.push_back(w.get());
    return std::unique_ptr<Window>(std::move(w));
}

void HeadlessDesktop::plan(std::span<const PlannedWindow> planned) {
    m_plan.assign(planned.begin(), planned.end());
    // What was refused may be granted now.
    m_refused.clear();
}

bool HeadlessDesktop::prepare_next() {
    // A loop that asks again and again while no time passes would spin for
    // ever on a real display; here it is stopped, and the test sees it.
    if (++m_asks_since_wait > kSpinningAsks) {
        m_spun = true;
        return false;
    }
    for (const PlannedWindow& p : m_plan) {
        if (std::ranges::find(m_ready, p.request.screen) != m_ready.end() ||
            std::ranges::find(m_refused, p.request.screen) != m_refused.end())
            continue;
        ++m_preparations_asked;
        if (m_refuse_preparation) {
            // Dropped until the plan changes: asked again, it would be refused again.
            m_refused.push_back(p.request.screen);
            m_journal.push_back("refused " + p.request.title);
            return true;
        }
        m_ready.push_back(p.request.screen);
        m_journal.push_back("prepare " + p.request.title);
        return true;
    }
    return false;
}

void HeadlessDesktop::warm(std::int64_t at) {
    for (const PlannedWindow& p : m_plan)
        if (p.at == at)
            m_journal.push_back(
                "warm " + p.request.title +
                (m_clock ? " at " + std::to_string(m_clock->now_ms()) + " ms" : std::string()));
}

void HeadlessDesktop::remove(HeadlessWindow* w) {
    std::erase(m_stack, w);
    std::erase(m_created, w);
    if (m_pressed_in == w) m_pressed_in = nullptr;
}

void HeadlessDesktop::raise(HeadlessWindow* w) {
    std::erase(m_stack, w);
    m_stack.push_back(w);
}

std::vector<HeadlessDesktop::WindowInfo> HeadlessDesktop::windows() const {
    std::vector<WindowInfo> out;
    for (const HeadlessWindow* w : m_stack)
        out.push_back({ w->m_request.title, w->m_frame, w->m_shown, w->m_state, w->m_request.show_in_taskbar,
                        w->m_has_icon, w->m_request.screen, w->m_presents, w->m_presented_pixels,
                        w->m_serial });
    return out;
}

std::optional<HeadlessDesktop::WindowInfo> HeadlessDesktop::window(ScreenIndex screen) const {
    for (const WindowInfo& info : windows())
        if (info.screen == screen) return info;
    return std::nullopt;
}

std::vector<std::string> HeadlessDesktop::taskbar() const {
    std::vector<std::string> out;
    for (const HeadlessWindow* w : m_created)
        if (w->m_request.show_in_taskbar && w->m_shown) out.push_back(w->m_request.title);
    return out;
}

HeadlessWindow* HeadlessDesktop::top_window_at(Point p) const {
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if ((*it)->on_screen() && (*it)->m_frame.contains(p)) return *it;
    return nullptr;
}

std::optional<ScreenIndex> HeadlessDesktop::window_at(Point p) const {
    if (const HeadlessWindow* w = top_window_at(p)) return w->m_request.screen;
    return std::nullopt;
}

void HeadlessDesktop::move_to(Point p) {
    if (HeadlessWindow* w = top_window_at(p))
        w->m_events.window_mouse_move(w->m_request.screen, { p.x - w->m_frame.x, p.y - w->m_frame.y });
}

void HeadlessDesktop::press(Point p) {
    // As a window manager does, a press brings its window to the front.
    m_pressed_in = top_window_at(p);
    if (m_pressed_in) raise(m_pressed_in);
    if (m_pressed_in)
        m_pressed_in->m_events.window_mouse_button(
            m_pressed_in->m_request.screen, { p.x - m_pressed_in->m_frame.x, p.y - m_pressed_in->m_frame.y },
            MouseButton::Primary, true);
}

void HeadlessDesktop::release(Point p) {
    // The window a press went down in keeps the mouse until the release.
    HeadlessWindow* w = m_pressed_in;
    m_pressed_in = nullptr;
    if (w)
        w->m_events.window_mouse_button(w->m_request.screen, { p.x - w->m_frame.x, p.y - w->m_frame.y },
                                        MouseButton::Primary, false);
}

HeadlessWindow* HeadlessDesktop::find(ScreenIndex screen) const {
    for (HeadlessWindow* w : m_stack)
        if (w->m_request.screen == screen) return w;
    return nullptr;
}

void HeadlessDesktop::press_key(Key key) {
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if ((*it)->on_screen()) {
            (*it)->m_events.window_key((*it)->m_request.screen, key);
            return;
        }
}

void HeadlessDesktop::restore_from_taskbar(ScreenIndex screen) {
    if (HeadlessWindow* w = find(screen); w && w->m_request.show_in_taskbar) restore_window(screen);
}

void HeadlessDesktop::minimize_window(ScreenIndex screen) {
    HeadlessWindow* w = find(screen);
    if (!w || !w->m_shown || w->m_state == WindowState::Minimized) return;
    m_journal.push_back("minimize " + w->m_request.title);
    w->set_state(WindowState::Minimized);
    w->m_events.window_state_changed(screen, WindowState::Minimized);
}

void HeadlessDesktop::restore_window(ScreenIndex screen) {
    HeadlessWindow* w = find(screen);
    if (!w || !w->m_shown || w->m_state != WindowState::Minimized) return;
    m_journal.push_back("restore " + w->m_request.title);
    w->set_state(w->m_before_minimize);
    raise(w);
    w->m_events.window_state_changed(screen, w->m_state);
}

void HeadlessDesktop::request_close(ScreenIndex screen) {
    if (HeadlessWindow* w = find(screen)) w->m_events.window_close_requested(screen);
}

void HeadlessDesktop::destroy_from_outside(ScreenIndex screen) {
    HeadlessWindow* w = find(screen);
    if (!w) return;
    m_journal.push_back("gone " + w->m_request.title);
    w->m_gone = true;
    remove(w);
    // One never shown was nobody's to see: it is made again when shown.
    if (w->m_shown) w->m_events.window_close_requested(screen);
}

void HeadlessDesktop::expose(ScreenIndex screen) {
    HeadlessWindow* w = find(screen);
    if (!w || !w->on_screen()) return;
    // What the window system shows of a window whose pixels it lost.
    w->m_pixels = Bitmap(w->m_pixels.width(), w->m_pixels.height(), rgb(255, 0, 255));
    w->m_events.window_exposed(screen);
}

void HeadlessDesktop::set_color_scheme(const ColorScheme& scheme) {
    m_scheme = scheme;
    // By screen, each window looked up again: what one hears may end others.
    std::vector<ScreenIndex> screens;
    for (const HeadlessWindow* w : m_created) screens.push_back(w->m_request.screen);
    for (ScreenIndex screen : screens)
        if (HeadlessWindow* w = find(screen)) w->m_events.window_colors_changed(screen);
}

Bitmap HeadlessDesktop::compose() const {
    Bitmap out(m_geometry.display().width, m_geometry.display().height, rgb(0, 64, 64));
    Painter painter(out);
    for (const HeadlessWindow* w : m_stack) {
        if (!w->on_screen()) continue;
        PainterStateSaver saver(painter);
        painter.clip_to(w->m_frame);
        painter.draw_bitmap(w->m_frame.origin(), w->m_pixels);
    }
    return out;
}

Rgb HeadlessDesktop::pixel(Point p) const {
    const HeadlessWindow* w = top_window_at(p);
    if (!w) return rgb(0, 64, 64);
    return w->m_pixels.pixel(p.x - w->m_frame.x, p.y - w->m_frame.y);
}

const Bitmap* HeadlessDesktop::presented(ScreenIndex screen) const {
    const HeadlessWindow* w = find(screen);
    return w ? &w->m_pixels : nullptr;
}

void HeadlessDesktop::script(std::int64_t at, std::function<void(HeadlessDesktop&)> input) {
    m_script.push_back({ at, WaitResult::Delivered, std::move(input) });
    std::ranges::stable_sort(m_script, {}, &Scripted::at);
}

void HeadlessDesktop::script_end(std::int64_t at, WaitResult how) {
    VERIFY(how == WaitResult::Ended || how == WaitResult::Lost);
    m_script.push_back({ at, how, nullptr });
    std::ranges::stable_sort(m_script, {}, &Scripted::at);
}

void HeadlessDesktop::deliver_error(ScreenIndex screen, std::string message) {
    if (HeadlessWindow* w = find(screen))
        w->m_events.window_error(screen, Status::failure(std::move(message)));
}

WaitResult HeadlessDesktop::wait(std::optional<std::int64_t> timeout_ms) {
    // A wait that lets time pass ends a run of asks.
    if (!timeout_ms || *timeout_ms > 0) m_asks_since_wait = 0;
    // What the script holds arrives at its moment, if the wait lasts that long.
    if (!m_script.empty()) {
        const std::int64_t now = m_clock ? m_clock->now_ms() : 0;
        const Scripted& next = m_script.front();
        if (!timeout_ms || next.at <= now + *timeout_ms) {
            VERIFY(m_clock || next.at <= now);
            if (m_clock && next.at > now) m_clock->set(next.at);
            Scripted entry = std::move(m_script.front());
            m_script.erase(m_script.begin());
            if (entry.input) entry.input(*this);
            return entry.result;
        }
    }
    if (!timeout_ms) return WaitResult::Ended;
    // A wait that moved no clock would be made again and again.
    VERIFY(m_clock || *timeout_ms == 0);
    if (m_clock) m_clock->set(m_clock->now_ms() + *timeout_ms);
    return WaitResult::TimedOut;
}

} // namespace gv
