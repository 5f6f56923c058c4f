// Screen: [building] controls from a layout, [hit testing], [painting] and
// [repainting] what changed.
#include "Screen.h"

#include "Twips.h"

#include <algorithm>

namespace gv {

namespace {
// A result of hit_children meaning no control lies under the point, kept apart from kForm so that
// control_at can tell a miss from a hit and turn only a miss into the form.
constexpr int kNone = -2;

// Picks the variant alternative that matches the record's kind, so each as_picture, as_label or
// as_timer call later finds the right state; only a timer takes a value from the record, its
// enabled switch.
std::variant<PictureState, LabelState, TimerState> state_for(const ControlRecord& rec) {
    switch (rec.kind) {
    case ControlKind::PictureBox:
        return PictureState {};
    case ControlKind::Label:
        return LabelState {};
    case ControlKind::Timer:
        return TimerState { .enabled = rec.enabled };
    }
    // Reached only for a kind value outside the three enumerators.
    VERIFY(false && "a control of no known kind");
}
} // namespace

// Keeps a pointer to the record, so the layout's records must outlive the control.
Control::Control(const ControlRecord& rec)
    : record(&rec)
    , visible(rec.visible)
    , m_state(state_for(rec)) {}

// [building]

ErrorOr<std::unique_ptr<Screen>> Screen::build(const ScreenDefinition& definition, PictureSource& pictures,
                                               FontProvider& fonts) {
    auto screen = std::make_unique<Screen>(Key {});
    screen->m_definition = &definition;
    const auto records = definition.layout->controls;
    // One control is emplaced per record, timers included, so a control's index in m_controls
    // equals its record's index; the parent links, sibling lists and timer list all store those
    // indices. Reserving up front means no emplace_back reallocates the vector.
    screen->m_controls.reserve(records.size());
    if (!definition.layout->picture.empty()) {
        auto background = pictures.picture(definition.layout->picture);
        // A background that fails to load fails the whole build: no screen is returned.
        if (!background) return background.status();
        screen->m_background = background.value();
    }

    for (std::size_t i = 0; i < records.size(); ++i) {
        const ControlRecord& rec = records[i];
        Control& c = screen->m_controls.emplace_back(rec);
        if (!rec.parent.empty()) {
            c.parent = find_control(records, rec.parent);
            // find_control returns the first record with that name. Requiring an earlier record
            // means the parent's inner and visible_rect are already set when the child's
            // rectangles are worked out below, and it rules out a cycle of parents.
            if (c.parent < 0 || c.parent >= int(i))
                return Status::failure(std::string(rec.name) + ": its parent " + std::string(rec.parent) +
                                       " is not an earlier control");
            // Only a picture control holds child lists; as_picture on any other kind would stop
            // the program.
            if (records[std::size_t(c.parent)].kind != ControlKind::PictureBox)
                return Status::failure(std::string(rec.name) + ": its parent " + std::string(rec.parent) +
                                       " is not a picture control");
        }
        if (rec.kind == ControlKind::Timer) {
            // A timer gets no rectangle and no sibling list, so painting and hit testing never see
            // it.
            screen->m_timers.push_back(int(i));
            continue;
        }

        // Each container keeps its picture controls and its labels in two lists, each in layout
        // order; painting and hit testing walk both.
        auto& siblings_pictures = c.parent == kForm
                                      ? screen->m_top_pictures
                                      : screen->m_controls[c.parent].as_picture().child_pictures;
        auto& siblings_labels =
            c.parent == kForm ? screen->m_top_labels : screen->m_controls[c.parent].as_picture().child_labels;
        (rec.kind == ControlKind::PictureBox ? siblings_pictures : siblings_labels).push_back(int(i));

        const int border = rec.has_border() ? 1 : 0;
        c.rect = { twips_to_pixels(rec.left), twips_to_pixels(rec.top), twips_to_pixels(rec.width),
                   twips_to_pixels(rec.height) };

        if (rec.kind == ControlKind::PictureBox) {
            PictureState& p = c.as_picture();
            if (!rec.picture.empty()) {
                auto picture = pictures.picture(rec.picture);
                if (!picture) return Status::failure(picture.error() + " on " + std::string(rec.name));
                p.picture = picture.value();
            }
            // A picture with its border on both sides: a 100 by 50 picture with a border gives 102
            // by 52. AutoSize without a picture keeps the layout's size.
            if (rec.auto_size == AutoSize::On && p.picture) {
                c.rect.width = p.picture->width() + 2 * border;
                c.rect.height = p.picture->height() + 2 * border;
            }
        } else {
            LabelState& l = c.as_label();
            l.text = apply_mnemonics(rec.caption);
            // A label with an empty caption and AutoSize off gets no font, and paint_label then
            // draws only its back and border.
            if (!rec.caption.empty() || rec.auto_size == AutoSize::On) {
                auto font = fonts.font(rec.font);
                if (!font) return Status::failure(font.error() + " on " + std::string(rec.name));
                l.font = font.value();
                // What the first frame draws is rendered now; a hidden
                // label is only measured, its glyphs rendered when drawn.
                if (rec.visible) l.font->prepare(l.text.text);
                // One line holding the whole text, as wide as the text; the rectangle grows to fit
                // it.
                if (rec.auto_size == AutoSize::On) {
                    c.rect.width = l.font->text_width(l.text.text) + 2 * border;
                    c.rect.height = l.font->line_height() + 2 * border;
                    l.lines = { TextLine { 0, int(l.text.text.size()), l.font->text_width(l.text.text) } };
                } else {
                    // A label narrower than its two border pixels wraps at width 0.
                    l.lines = wrap_text(*l.font, l.text.text, std::max(0, c.rect.width - 2 * border));
                }
            }
        }

        Point origin {};
        // A top-level control is cut only to this very large rectangle, from -0x4000000 to
        // 0x4000000 on each axis.
        Rect parent_clip { -0x4000000, -0x4000000, 0x8000000, 0x8000000 };
        if (c.parent != kForm) {
            const Control& p = screen->m_controls[c.parent];
            // A child's layout coordinates count from its parent's inner area, and its clip is
            // that area cut to the parent's own visible_rect, so visible_rect ends up cut to every
            // ancestor.
            origin = p.inner.origin();
            parent_clip = p.inner.intersected(p.visible_rect);
        }
        c.screen_rect = c.rect.translated(origin.x, origin.y);
        c.visible_rect = c.screen_rect.intersected(parent_clip);
        c.inner = c.screen_rect.shrunk(border);
    }
    return screen;
}

// Linear search; with duplicate names the first control wins.
const Control* Screen::find(std::string_view name) const {
    for (const Control& c : m_controls)
        if (c.name() == name) return &c;
    return nullptr;
}

// The first handler with that control and event, or null.
const Handler* Screen::handler_for(int control, Event event) const {
    for (const Handler& h : m_definition->handlers)
        if (h.control == control && h.event == event) return &h;
    return nullptr;
}

// kForm picks the top-level lists; any other container must be a picture control.
std::span<const int> Screen::pictures_of(int container) const {
    return container == kForm ? std::span<const int>(m_top_pictures)
                              : m_controls[container].as_picture().child_pictures;
}

std::span<const int> Screen::labels_of(int container) const {
    return container == kForm ? std::span<const int>(m_top_labels)
                              : m_controls[container].as_picture().child_labels;
}

// [hit testing]: the same order as painting, read from the top: within a
// container its picture controls lie above its labels, earlier records above
// later ones, and each control only counts inside its ancestors' inner areas.

int Screen::hit_children(int container, Point p) const {
    // Picture controls are tested first and the first visible one containing the point wins; its
    // children are then searched, and the picture itself is the hit when none of them is.
    for (int i : pictures_of(container)) {
        const Control& c = m_controls[i];
        if (!c.visible || !c.visible_rect.contains(p)) continue;
        int inner = hit_children(i, p);
        return inner == kNone ? i : inner;
    }
    for (int i : labels_of(container)) {
        const Control& c = m_controls[i];
        if (c.visible && c.visible_rect.contains(p)) return i;
    }
    return kNone;
}

int Screen::control_at(Point p) const {
    // A point over no control belongs to the form.
    int hit = hit_children(kForm, p);
    return hit == kNone ? kForm : hit;
}

// [painting]

void Screen::paint(Painter& painter, Rect region) const {
    // The clip set here is restored when the saver goes out of scope.
    PainterStateSaver saver(painter);
    painter.clip_to(region);
    if (painter.clip_is_empty()) return;
    const ScreenLayout& l = layout();
    // The form's own colour and picture show only where no opaque control
    // lies over them: every picture control, and labels with a back colour.
    std::vector<Rect> opaque;
    // Only top-level controls are collected: a child is clipped to its parent's area, which a
    // top-level picture's rectangle already covers. Hidden controls never cover anything.
    for (const auto* list : { &m_top_pictures, &m_top_labels })
        for (int i : *list) {
            const Control& c = m_controls[i];
            if (c.visible &&
                (c.kind() == ControlKind::PictureBox || c.record->back_style == BackStyle::Opaque))
                opaque.push_back(c.visible_rect);
        }
    const Rgb back = resolve(l.back_color, m_scheme);
    // The background rectangle is used only when the layout names a picture and it loaded;
    // otherwise it stays empty and the colour fills everything.
    const Rect picture = !l.picture.empty() && m_background ? m_background->rect() : Rect {};
    for_each_uncovered(painter.clip_in_local(), opaque, [&](Rect piece) {
        PainterStateSaver piece_saver(painter);
        painter.clip_to(piece);
        // The colour only where the picture does not reach: a fresh window's
        // memory is written once, not twice.
        for_each_uncovered(piece, std::span(&picture, 1), [&](Rect rest) { painter.fill_rect(rest, back); });
        if (!picture.empty()) painter.draw_bitmap({ 0, 0 }, *m_background);
    });
    // The controls are painted after the form, over it.
    paint_children(painter, kForm);
}

void Screen::paint_children(Painter& painter, int container) const {
    const Rect clip = painter.clip_in_local();
    auto labels = labels_of(container);
    // Drawn last to first, labels before pictures, so earlier records and picture controls end up
    // on top, the order hit_children reads from the top.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        const Control& c = m_controls[*it];
        if (c.visible && c.visible_rect.intersects(clip)) paint_label(painter, c);
    }
    auto pictures = pictures_of(container);
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        const Control& c = m_controls[*it];
        if (c.visible && c.visible_rect.intersects(clip)) paint_picture_control(painter, c);
    }
}

void Screen::paint_picture_control(Painter& painter, const Control& c) const {
    PainterStateSaver saver(painter);
    painter.clip_to(c.screen_rect);
    {
        PainterStateSaver inner_saver(painter);
        painter.clip_to(c.inner);
        const Rgb back = resolve(c.record->back_color, m_scheme);
        if (const Bitmap* picture = c.as_picture().picture) {
            // The picture is drawn at its own size from the inner origin; only the part of the
            // inner area it does not reach is filled. With a 100 by 80 inner area and a 60 by 40
            // picture, the fill is the L-shaped rest.
            const Rect covered { c.inner.x, c.inner.y, picture->width(), picture->height() };
            for_each_uncovered(c.inner, std::span(&covered, 1),
                               [&](Rect piece) { painter.fill_rect(piece, back); });
            painter.draw_bitmap(c.inner.origin(), *picture);
        } else {
            painter.fill_rect(c.inner, back);
        }
        // The index comes from the control's address, so `c` must be an element of m_controls.
        paint_children(painter, int(&c - m_controls.data()));
    }
    // The border is drawn after the inner clip is dropped, outside the area the content and
    // children may touch.
    if (c.record->has_border()) painter.draw_border(c.screen_rect);
}

void Screen::paint_label(Painter& painter, const Control& c) const {
    const ControlRecord& rec = *c.record;
    const LabelState& label = c.as_label();
    PainterStateSaver saver(painter);
    painter.clip_to(c.screen_rect);
    // The back colour fills the whole rectangle, border area included; the border is then drawn
    // over it.
    if (rec.back_style == BackStyle::Opaque)
        painter.fill_rect(c.screen_rect, resolve(rec.back_color, m_scheme));
    if (rec.has_border()) painter.draw_border(c.screen_rect);
    // With no font or no text, only the back and border show.
    if (!label.font || label.text.text.empty()) return;
    painter.clip_to(c.inner);
    const Rgb color = resolve(rec.fore_color, m_scheme);
    int y = c.inner.y;
    std::vector<int> underlined;
    for (const TextLine& line : label.lines) {
        // Lines that begin below the inner area are skipped; one that begins inside is cut by the
        // clip.
        if (y >= c.inner.bottom()) break;
        int x = c.inner.x;
        if (rec.alignment == Alignment::Right)
            x = c.inner.right() - line.width;
        else if (rec.alignment == Alignment::Center)
            x = c.inner.x + (c.inner.width - line.width) / 2;
        underlined.clear();
        // Underlined positions index the whole text; each is kept only on its own line and made
        // relative to the line's start.
        for (int u : label.text.underlined)
            if (u >= line.start && u < line.start + line.length) underlined.push_back(u - line.start);
        label.font->draw(painter, { x, y }, std::string_view(label.text.text).substr(line.start, line.length),
                         color, underlined);
        y += label.font->line_height();
    }
}

// [repainting]

void Screen::set_control_visible(int index, bool visible) {
    Control& c = m_controls[index];
    if (c.visible == visible) return;
    c.visible = visible;
    // The same rectangle covers both showing and hiding, and a picture control's children lie
    // inside it.
    invalidate(c.visible_rect);
}

void Screen::invalidate(Rect r) {
    // Only the part on the surface is kept; a rectangle wholly outside it adds nothing.
    r = r.intersected(m_surface.rect());
    if (r.empty()) return;
    // Merge overlapping rectangles so no pixel is painted twice in one frame.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = m_dirty.begin(); it != m_dirty.end(); ++it) {
            if (it->intersects(r)) {
                r = r.united(*it);
                m_dirty.erase(it);
                merged = true;
                break;
            }
        }
    }
    m_dirty.push_back(r);
    // More than 16 pending rectangles are replaced by their bounding rectangle, which may cover
    // pixels that did not change.
    if (m_dirty.size() > 16) {
        Rect all;
        for (Rect d : m_dirty) all = all.united(d);
        m_dirty = { all };
    }
}

void Screen::set_color_scheme(const ColorScheme& scheme) {
    if (scheme == m_scheme) return;
    m_scheme = scheme;
    invalidate_all();
}

// [window state]

void Screen::attach(std::unique_ptr<Window> window) {
    m_window = std::move(window);
    // The current state and the one a restore goes back to both start from the layout.
    m_state = m_state_before_minimize = layout().window_state;
}

Status Screen::show() {
    if (m_shown) return Status::ok();
    // The memory to paint in first: short of it, the step fails with the
    // window still hidden, rather than a window on screen with no picture.
    resize_surface(m_window->client_size());
    if (Status shown = m_window->show(m_state); !shown) return shown;
    // Resized again once shown, since the window's client size may differ then; resize_surface
    // does nothing when the size and memory are unchanged.
    resize_surface(m_window->client_size());
    m_shown = true;
    invalidate_all();
    return Status::ok();
}

Status Screen::minimize() {
    if (m_state == WindowState::Minimized) return Status::ok();
    // A screen not yet shown only records the state, which show() later uses. A refusal from the
    // window system leaves the state as it was.
    if (m_shown)
        if (Status minimized = m_window->minimize(); !minimized) return minimized;
    m_state_before_minimize = m_state;
    m_state = WindowState::Minimized;
    return Status::ok();
}

ErrorOr<bool> Screen::user_changed_state(WindowState state) {
    if (state == WindowState::Minimized) {
        if (m_state != WindowState::Minimized) {
            m_state_before_minimize = m_state;
            m_state = WindowState::Minimized;
        }
        // A minimised window has no new picture to put on screen.
        return false;
    }
    // Restored: back to the state it had before, maximised for a screen
    // that was maximised.
    if (m_state != WindowState::Minimized) return false;
    m_state = m_state_before_minimize;
    // Before the first show only the state changes; show() uses it.
    if (!m_shown) return false;
    if (Status shown = m_window->show(m_state); !shown) return shown;
    resize_surface(m_window->client_size());
    invalidate_all();
    return true;
}

void Screen::press(Point p) {
    // The form counts too, so a press and a release both on the form return kForm.
    m_pressed = control_at(p);
}

std::optional<int> Screen::release(Point p) {
    const int under = control_at(p);
    // A release with no press before it, or over another control, is no click.
    const bool same = m_pressed && *m_pressed == under;
    m_pressed.reset();
    if (!same) return std::nullopt;
    return under;
}

void Screen::resize_surface(Size size) {
    // A non-null canvas means painting happens in the window's own memory; the surface is remade
    // when the size or that memory changes.
    Rgb* shared = m_window ? m_window->canvas(size) : nullptr;
    if (size == m_surface.size() && (shared ? m_surface.data() == shared : !m_surface_shared)) return;
    m_surface = shared ? Bitmap::over(shared, size) : Bitmap(size.width, size.height);
    m_surface_shared = shared != nullptr;
    // Pending rectangles describe the old surface, so they are dropped and the whole new one is
    // marked.
    m_dirty.clear();
    invalidate_all();
}

std::span<const Rect> Screen::repaint() {
    // The swap reuses the old vector's storage for the next frame; the span returned stays valid
    // until the next repaint.
    m_presented.swap(m_dirty);
    m_dirty.clear();
    if (m_presented.empty()) return {};
    // Painted in place: not over a picture the window system still reads.
    if (m_surface_shared && m_window) m_window->ready_canvas();
    Painter painter(m_surface);
    // Merged in invalidate, the rectangles do not overlap, so each pixel is painted once.
    for (Rect r : m_presented) paint(painter, r);
    return m_presented;
}

} // namespace gv
