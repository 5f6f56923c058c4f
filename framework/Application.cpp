// Application: [operations] on screens, [handlers] and [timers], the [event
// loop] with its preparation ahead, [window events].
#include "Application.h"

#include "Twips.h"
#include "Verify.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace gv {

Application::Application(std::span<const ScreenDefinition> registry, Platform platform)
    : m_registry(registry)
    , m_platform(platform)
    , m_screens(registry.size())
    , m_report([](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); })
    , m_prepare_cursor(registry.size(), 0)
    , m_last_asked_by(registry.size()) {}

Application::~Application() {
    // Windows go before the window system that made them.
    m_screens.clear();
}

std::optional<ScreenIndex> Application::find_screen(std::string_view name) const {
    for (std::size_t i = 0; i < m_registry.size(); ++i)
        if (m_registry[i].layout->name == name) return ScreenIndex(i);
    return std::nullopt;
}

namespace {

// An operation that runs out of memory fails like any other: its handler
// stops there and is reported, and the program goes on.
template <typename F> Status out_of_memory_is_failure(F&& operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return Status::failure("out of memory");
    }
}

} // namespace

Status Application::start(ScreenIndex first) {
    // Every step indexes what the registry names: proven once, here.
    if (Status valid = validate_registry(m_registry); !valid) return valid;
    if (first >= m_registry.size()) return Status::failure("no start-up screen " + std::to_string(first));
    m_started = true;
    ++m_running_handlers;
    Status status = out_of_memory_is_failure([&] { return show(first); });
    --m_running_handlers;
    flush(std::string(m_registry[first].layout->name) + "_Form_Load");
    return status;
}

// [operations]

namespace {

// The window a screen asks for, without its icon.
WindowRequest window_request(const ScreenLayout& layout, ScreenIndex i) {
    WindowRequest wanted;
    wanted.title = std::string(layout.caption);
    wanted.client_size = { twips_to_pixels(layout.client_width), twips_to_pixels(layout.client_height) };
    wanted.start_position = layout.start_position;
    wanted.show_in_taskbar = layout.show_in_taskbar;
    wanted.screen = i;
    wanted.initial_state = layout.window_state;
    return wanted;
}

} // namespace

Status Application::load(ScreenIndex i) {
    const ScreenDefinition& def = m_registry[i];
    const ScreenLayout& layout = *def.layout;

    WindowRequest wanted = window_request(layout, i);
    if (const std::string_view icon = icon_of(layout); !icon.empty()) {
        auto images = m_platform.pictures.icon(icon);
        if (!images) return images.status();
        wanted.icon = &images.value()->front();
    }
    auto window = m_platform.windows.create_window(wanted, *this);
    if (!window) return Status::failure("no window for " + std::string(layout.name) + ": " + window.error());
    auto built = Screen::build(def, m_platform.pictures, m_platform.fonts);
    if (!built) return built.status();
    std::unique_ptr<Screen> screen = built.release_value();
    // The surface is made when the screen is first shown: the minimise walk
    // loads every page hidden, and they would hold their pictures twice.
    screen->attach(window.release_value());
    for (int t : screen->timers())
        if (Control& c = screen->controls()[t]; c.as_timer().enabled) arm(c);

    m_screens[i] = std::move(screen);
    ++m_loaded_count;
    // Ready again for the next time a timer brings it up.
    m_prepare_cursor[i] = 0;
    if (const Handler* on_load = m_screens[i]->handler_for(kForm, Event::Load)) run_handler(i, *on_load);
    return Status::ok();
}

Status Application::show(ScreenIndex i) {
    if (!m_screens[i]) {
        if (Status loaded = load(i); !loaded) return loaded;
        // The Load handler may have unloaded its own screen.
        if (!m_screens[i]) return Status::ok();
    }
    return m_screens[i]->show();
}

Status Application::minimize(ScreenIndex i) {
    if (!m_screens[i]) {
        if (Status loaded = load(i); !loaded) return loaded;
        if (!m_screens[i]) return Status::ok();
    }
    return m_screens[i]->minimize();
}

void Application::unload(ScreenIndex i) {
    if (!m_screens[i]) return;
    // Within a handler the window goes once the handler's picture is out:
    // the screen that follows shows without waiting on this one's end.
    if (m_running_handlers > 0)
        m_closing.push_back(std::move(m_screens[i]));
    else
        m_screens[i].reset();
    --m_loaded_count;
}

// [handlers]

void Application::run_handler(ScreenIndex own, const Handler& handler) {
    // The steps are constant data, so they outlive an unload of their own
    // screen within the run; each step looks its screen up afresh.
    ++m_running_handlers;
    const std::string_view outer = std::exchange(m_running_handler, handler.name);
    for (const Step& step : handler.steps) {
        if (Status status = out_of_memory_is_failure([&] { return perform(own, step); }); !status) {
            report(handler.name, status);
            break;
        }
    }
    m_running_handler = outer;
    --m_running_handlers;
    flush(handler.name);
}

void Application::report(std::string_view cause, const Status& status) {
    m_report(std::string(cause) + ": " + status.error());
}

std::string Application::form_event(ScreenIndex screen, std::string_view event) const {
    return std::string(m_registry[screen].layout->name) + "_Form_" + std::string(event);
}

Status Application::perform(ScreenIndex own, const Step& step) {
    if (is_control_step(step.kind)) {
        Screen* s = m_screens[own].get();
        if (!s) return Status::failure(std::string(m_registry[own].layout->name) + " is not loaded");
        VERIFY(step.target >= 0 && std::size_t(step.target) < s->controls().size());
        Control& c = s->controls()[step.target];
        switch (step.kind) {
        case StepKind::ShowControl:
            s->set_control_visible(step.target, true);
            break;
        case StepKind::HideControl:
            s->set_control_visible(step.target, false);
            break;
        case StepKind::EnableTimer:
            if (!c.as_timer().enabled) {
                c.as_timer().enabled = true;
                arm(c);
            }
            break;
        case StepKind::DisableTimer:
            c.as_timer().enabled = false;
            break;
        default:
            break;
        }
        return Status::ok();
    }
    VERIFY(step.target >= 0 && std::size_t(step.target) < m_registry.size());
    const auto target = ScreenIndex(step.target);
    m_last_asked_by[target] = m_running_handler;
    switch (step.kind) {
    case StepKind::ShowScreen:
        return show(target);
    case StepKind::MinimizeScreen:
        return minimize(target);
    case StepKind::UnloadScreen:
        unload(target);
        return Status::ok();
    default:
        return Status::ok();
    }
}

void Application::flush(std::string_view cause) {
    if (m_running_handlers > 0) return;
    // Asked at every paint, so that no screen mixes two schemes' colours.
    const ColorScheme scheme = m_platform.windows.color_scheme();
    for (auto& s : m_screens) {
        if (!s || !s->shown()) continue;
        s->set_color_scheme(scheme);
        auto changed = s->repaint();
        if (changed.empty()) continue;
        if (Status presented = s->window()->present(s->surface(), changed); !presented) {
            // Painted again in full by the next flush that gets through.
            s->invalidate_all();
            report(cause, presented);
        }
    }
    m_closing.clear();
}

// [timers]

void Application::arm(Control& timer) {
    TimerState& state = timer.as_timer();
    state.deadline = m_platform.clock.now_ms() + timer.record->interval;
    state.sequence = ++m_timer_sequence;
}

namespace {
// An interval of 0 means a timer that never ticks, as on the platform it imitates.
bool ticking(const Control& timer) {
    return timer.as_timer().enabled && timer.record->interval > 0;
}
} // namespace

std::optional<std::int64_t> Application::next_deadline() const {
    std::optional<std::int64_t> next;
    for (const auto& s : m_screens) {
        if (!s) continue;
        for (int t : s->timers())
            if (const Control& c = s->controls()[t]; ticking(c) && (!next || c.as_timer().deadline < *next))
                next = c.as_timer().deadline;
    }
    return next;
}

void Application::tick(std::int64_t now) {
    while (true) {
        ScreenIndex due_screen = 0;
        Control* due = nullptr;
        for (std::size_t i = 0; i < m_screens.size(); ++i) {
            if (!m_screens[i]) continue;
            for (int t : m_screens[i]->timers()) {
                Control& c = m_screens[i]->controls()[t];
                if (!ticking(c)) continue;
                const TimerState& candidate = c.as_timer();
                if (candidate.deadline > now) continue;
                if (!due || candidate.deadline < due->as_timer().deadline ||
                    (candidate.deadline == due->as_timer().deadline &&
                     candidate.sequence < due->as_timer().sequence)) {
                    due = &c;
                    due_screen = ScreenIndex(i);
                }
            }
        }
        if (!due) return;
        // Ticks missed while the program was held up are not made up for.
        const int interval = due->record->interval;
        TimerState& timer = due->as_timer();
        timer.deadline += interval;
        if (timer.deadline <= now) timer.deadline += (now - timer.deadline) / interval * interval + interval;
        timer.sequence = ++m_timer_sequence;
        const int index = int(due - m_screens[due_screen]->controls().data());
        if (const Handler* h = m_screens[due_screen]->handler_for(index, Event::Timer))
            run_handler(due_screen, *h);
    }
}

// [plan] of what timers bring up, and the idle work for it

namespace {

// What a screen's load needs decoded or rendered, in layout order: its
// picture, its picture controls' and its labels' glyphs. False once `n`
// is past the last.
bool nth_need(const ScreenLayout& layout, std::size_t n, PictureSource& pictures, FontProvider& fonts) {
    if (!layout.picture.empty() && n-- == 0) {
        // One that cannot be had is reported when the screen loads.
        (void)pictures.picture(layout.picture);
        return true;
    }
    for (const ControlRecord& c : layout.controls) {
        const bool needs =
            (c.kind == ControlKind::PictureBox && !c.picture.empty()) || c.kind == ControlKind::Label;
        if (!needs || n-- != 0) continue;
        if (c.kind == ControlKind::Label) {
            // One that cannot be had is reported when the screen loads.
            if (auto font = fonts.font(c.font)) font.value()->prepare(c.caption);
        } else
            (void)pictures.picture(c.picture);
        return true;
    }
    return false;
}

} // namespace

std::vector<PlannedWindow> Application::plan() const {
    // The screens a timer of a loaded screen shows or minimises: a tick
    // brings them up with nobody's click to excuse the wait.
    std::vector<PlannedWindow> planned;
    for (const auto& s : m_screens) {
        if (!s) continue;
        for (int t : s->timers()) {
            const Control& timer = s->controls()[t];
            const Handler* h = s->handler_for(t, Event::Timer);
            if (!h || !ticking(timer)) continue;
            for (const Step& step : h->steps) {
                if (step.kind != StepKind::ShowScreen && step.kind != StepKind::MinimizeScreen) continue;
                const auto target = ScreenIndex(step.target);
                if (m_screens[std::size_t(target)]) continue;
                const ScreenLayout& layout = *m_registry[std::size_t(target)].layout;
                WindowRequest wanted = window_request(layout, target);
                if (const std::string_view icon = icon_of(layout); !icon.empty())
                    if (auto images = m_platform.pictures.icon(icon)) wanted.icon = &images.value()->front();
                planned.push_back({ std::move(wanted), timer.as_timer().deadline });
            }
        }
    }
    return planned;
}

bool Application::prepare_next(std::span<const PlannedWindow> planned) {
    for (const PlannedWindow& p : planned) {
        std::size_t& cursor = m_prepare_cursor[std::size_t(p.request.screen)];
        if (cursor == kPrepared) continue;
        if (nth_need(*m_registry[std::size_t(p.request.screen)].layout, cursor++, m_platform.pictures,
                     m_platform.fonts))
            return true;
        cursor = kPrepared;
    }
    return false;
}

void Application::warm(std::span<const PlannedWindow> planned, std::int64_t deadline) {
    for (const PlannedWindow& p : planned) {
        if (p.at != deadline || m_screens[std::size_t(p.request.screen)]) continue;
        const ScreenLayout& layout = *m_registry[std::size_t(p.request.screen)].layout;
        if (!layout.picture.empty())
            if (auto b = m_platform.pictures.picture(layout.picture)) b.value()->warm();
        for (const ControlRecord& c : layout.controls)
            if (c.kind == ControlKind::PictureBox && !c.picture.empty())
                if (auto b = m_platform.pictures.picture(c.picture)) b.value()->warm();
    }
}

// [window events]

void Application::window_mouse_move(ScreenIndex screen, Point p) {
    Screen* s = m_screens[screen].get();
    if (!s) return;
    const int under = s->control_at(p);
    // The keys go on from where the pointer is.
    if (const KeyGrid* grid = s->definition().key_grid) {
        int cell = -1;
        for (std::size_t c = 0; c < grid->cells.size(); ++c)
            if (grid->cells[c] != KeyGrid::kNoCell &&
                (grid->cells[c] == under || grid->activators[c] == under))
                cell = int(c);
        s->set_key_cell(cell);
    }
    if (const Handler* h = s->handler_for(under, Event::MouseMove)) run_handler(screen, *h);
}

// A key raises the event it is bound to, as the mouse would: the same
// handler runs, with nothing of its own.
void Application::window_key(ScreenIndex screen, Key key) {
    Screen* s = m_screens[screen].get();
    if (!s) return;
    const ScreenDefinition& def = s->definition();
    for (const KeyBinding& k : def.keys) {
        if (k.key != key) continue;
        if (const Handler* h = s->handler_for(k.control, k.event)) run_handler(screen, *h);
        return;
    }
    const KeyGrid* grid = def.key_grid;
    if (!grid) return;
    if (key == Key::Enter || key == Key::Space) {
        if (const int cell = s->key_cell(); cell >= 0)
            if (const Handler* h = s->handler_for(grid->activators[std::size_t(cell)], grid->activate))
                run_handler(screen, *h);
        return;
    }
    const int cell = grid->next(s->key_cell(), key);
    if (cell < 0) return;
    s->set_key_cell(cell);
    if (const Handler* h = s->handler_for(grid->cells[std::size_t(cell)], grid->land))
        run_handler(screen, *h);
}

void Application::window_mouse_button(ScreenIndex screen, Point p, MouseButton button, bool pressed) {
    Screen* s = m_screens[screen].get();
    if (!s || button != MouseButton::Primary) return;
    if (pressed) {
        s->press(p);
        return;
    }
    if (const std::optional<int> clicked = s->release(p))
        if (const Handler* h = s->handler_for(*clicked, Event::Click)) run_handler(screen, *h);
}

void Application::window_close_requested(ScreenIndex screen) {
    const Screen* s = m_screens[screen].get();
    if (!s) return;
    if (const Handler* h = s->handler_for(kForm, Event::QueryUnload))
        run_handler(screen, *h);
    else
        unload(screen);
}

void Application::window_state_changed(ScreenIndex screen, WindowState state) {
    Screen* s = m_screens[screen].get();
    if (!s) return;
    const std::string cause = form_event(screen, "Resize");
    auto changed = out_of_memory_is_failure([&]() -> Status {
        auto now = s->user_changed_state(state);
        if (!now) return now.status();
        if (now.value()) flush(cause);
        return Status::ok();
    });
    if (!changed) report(cause, changed);
}

void Application::window_resized(ScreenIndex screen, Size size) {
    if (Screen* s = m_screens[screen].get()) {
        const std::string cause = form_event(screen, "Resize");
        if (Status resized = out_of_memory_is_failure([&] {
                s->resize_surface(size);
                return Status::ok();
            });
            !resized)
            report(cause, resized);
        flush(cause);
    }
}

void Application::window_exposed(ScreenIndex screen) {
    // The picture is up to date; the window system only lost its copy of it.
    const std::string cause = form_event(screen, "Paint");
    flush(cause);
    if (Screen* s = m_screens[screen].get(); s && s->shown()) {
        const Rect all = s->surface().rect();
        if (Status presented = s->window()->present(s->surface(), { &all, 1 }); !presented)
            report(cause, presented);
    }
}

void Application::window_colors_changed(ScreenIndex screen) {
    // The flush finds the new scheme and paints every shown screen whole.
    flush(form_event(screen, "Paint"));
}

void Application::window_error(ScreenIndex screen, const Status& error) {
    const std::string_view asked = m_last_asked_by[screen];
    report(asked.empty() ? form_event(screen, "Load") : std::string(asked), error);
}

} // namespace gv
