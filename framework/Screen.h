#pragma once

#include "CaptionLayout.h"
#include "Handler.h"
#include "Painter.h"
#include "PictureSource.h"
#include "ScreenDefinition.h"
#include "Status.h"
#include "Verify.h"
#include "WindowSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace gv {

// What a picture control holds beyond the common fields.
struct PictureState {
    const Bitmap* picture { nullptr };
    std::vector<int> child_pictures; // layout order
    std::vector<int> child_labels;
};

// What a label holds: its caption laid out in its font.
struct LabelState {
    const Font* font { nullptr };
    DisplayText text;
    std::vector<TextLine> lines;
};

// What a timer holds: its switch and when it next ticks.
struct TimerState {
    bool enabled { false };
    std::int64_t deadline { 0 };
    std::uint64_t sequence { 0 }; // orders timers due at the same moment
};

// A control of a loaded screen: the layout record it was built from, where it
// lies, and the state of its kind. The state is made from the record's kind
// and reached only as that kind: asking a label for its timer stops the
// program rather than reading fields that mean nothing for it.
struct Control {
    explicit Control(const ControlRecord&);

    const ControlRecord* record { nullptr };
    int parent { kForm };
    Rect rect;         // pixels, relative to the parent's inner area, after AutoSize
    Rect screen_rect;  // the same, in client-area pixels
    Rect visible_rect; // screen_rect cut to every ancestor's inner area
    Rect inner;        // client-area pixels inside the border
    bool visible { true };

    ControlKind kind() const { return record->kind; }
    std::string_view name() const { return record->name; }

    PictureState& as_picture() { return state_as<PictureState>(*this); }
    const PictureState& as_picture() const { return state_as<PictureState>(*this); }
    LabelState& as_label() { return state_as<LabelState>(*this); }
    const LabelState& as_label() const { return state_as<LabelState>(*this); }
    TimerState& as_timer() { return state_as<TimerState>(*this); }
    const TimerState& as_timer() const { return state_as<TimerState>(*this); }

private:
    template <typename State, typename Self>
    static std::conditional_t<std::is_const_v<Self>, const State, State>& state_as(Self& self) {
        auto* state = std::get_if<State>(&self.m_state);
        VERIFY(state && "the control is of another kind");
        return *state;
    }

    std::variant<PictureState, LabelState, TimerState> m_state;
};

// One loaded screen: its window, its controls built from the layout, the
// picture it shows and what has changed in it since it was last put on screen.
class Screen {
    struct Key {};

public:
    // Made only by build(), which the key keeps private.
    explicit Screen(Key) {}

    // Builds the controls of a layout (step 2 of loading a screen).
    static ErrorOr<std::unique_ptr<Screen>> build(const ScreenDefinition&, PictureSource&, FontProvider&);

    const ScreenDefinition& definition() const { return *m_definition; }
    const ScreenLayout& layout() const { return *m_definition->layout; }
    std::string_view name() const { return layout().name; }

    std::span<Control> controls() { return m_controls; }
    std::span<const Control> controls() const { return m_controls; }
    const Control* find(std::string_view name) const;
    // The timers, in layout order: the event loop looks at these alone.
    std::span<const int> timers() const { return m_timers; }

    // Visibility of a picture control or label; the screen repaints what changed.
    void set_control_visible(int index, bool);
    // The control that receives the mouse at a client-area point, or kForm.
    int control_at(Point) const;

    // Paints the client area inside the region given, in client pixels.
    void paint(Painter&, Rect region) const;
    // Repaints what changed into the surface and returns the changed rectangles.
    std::span<const Rect> repaint();
    const Bitmap& surface() const { return m_surface; }
    void resize_surface(Size);
    void invalidate(Rect);
    void invalidate_all() { invalidate(m_surface.rect()); }
    // The scheme system colours are painted in; a new one repaints the whole screen.
    void set_color_scheme(const ColorScheme&);

    // The screen's window, in the state its layout gives, not shown yet.
    void attach(std::unique_ptr<Window>);
    Window* window() { return m_window.get(); }
    bool shown() const { return m_shown; }
    WindowState window_state() const { return m_state; }
    // Shows the window in the screen's state, with a picture of its size.
    // The screen counts as shown only once it has that picture's memory:
    // a show that ran out of it, or that the window system refused, is
    // tried again by the next.
    Status show();
    // Minimises the screen, remembering the state a restore goes back to.
    Status minimize();
    // The user minimised or restored the window through the window system.
    // True when the screen has a new picture to put on screen.
    ErrorOr<bool> user_changed_state(WindowState);

    // The cell of the screen's key grid the keys or the pointer are on, -1 for none.
    int key_cell() const { return m_key_cell; }
    void set_key_cell(int cell) { m_key_cell = cell; }

    // A primary button went down, or came up, at a client point: the
    // control clicked, when both were over the same one.
    void press(Point);
    std::optional<int> release(Point);

    const Handler* handler_for(int control, Event) const;

private:
    void paint_children(Painter&, int container) const;
    void paint_picture_control(Painter&, const Control&) const;
    void paint_label(Painter&, const Control&) const;
    int hit_children(int container, Point) const;
    std::span<const int> pictures_of(int container) const;
    std::span<const int> labels_of(int container) const;

    const ScreenDefinition* m_definition { nullptr };
    std::vector<Control> m_controls;
    std::vector<int> m_top_pictures;
    std::vector<int> m_top_labels;
    std::vector<int> m_timers;
    const Bitmap* m_background { nullptr };
    Bitmap m_surface;
    bool m_surface_shared { false }; // painted in the window's own memory
    ColorScheme m_scheme;
    std::vector<Rect> m_dirty;
    std::vector<Rect> m_presented;
    std::unique_ptr<Window> m_window;
    bool m_shown { false };
    WindowState m_state { WindowState::Normal };
    WindowState m_state_before_minimize { WindowState::Normal };
    std::optional<int> m_pressed; // the control a primary press went down on
    int m_key_cell { -1 };
};

} // namespace gv
