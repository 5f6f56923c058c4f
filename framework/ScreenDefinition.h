#pragma once

// Sections: [definition] a screen of the program; [rules] the registry's
// check, constexpr so that a registry of constants is checked when compiling.
#include "Handler.h"
#include "Keys.h"
#include "Layout.h"
#include "Status.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace gv {

// ---- [definition]

// A screen of the program: its constant layout, the handlers bound to it,
// and the keys that raise its controls' events.
struct ScreenDefinition {
    const ScreenLayout* layout { nullptr };
    std::span<const Handler> handlers;
    std::span<const KeyBinding> keys {};
    const KeyGrid* key_grid { nullptr };
};

// ---- [rules]

// Checks a registry once: unique screen and control names, parents that exist
// and are picture controls, known colours, handlers named after what they
// handle, events a control of that kind raises, and steps whose targets exist
// and fit the step. A failure says what is wrong, naming the screen, control
// or handler.
Status validate_registry(std::span<const ScreenDefinition> registry);

namespace registry_rules {

// std::to_string is not constexpr.
constexpr std::string decimal(std::size_t n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}

// Whether `name` is <screen>_<control>_<event>, without building it.
constexpr bool named(std::string_view name, std::string_view screen, std::string_view control, Event event) {
    const std::string_view parts[] = { screen, "_", control, "_", event_name(event) };
    for (std::string_view part : parts) {
        if (!name.starts_with(part)) return false;
        name.remove_prefix(part.size());
    }
    return name.empty();
}

constexpr bool handled(const ScreenDefinition& def, int control, Event event) {
    return std::ranges::any_of(def.handlers,
                               [&](const Handler& h) { return h.control == control && h.event == event; });
}

constexpr bool raises(ControlKind kind, int control, Event event) {
    switch (event) {
    case Event::Click:
        return kind != ControlKind::Timer;
    case Event::MouseMove:
        return kind == ControlKind::PictureBox;
    case Event::Timer:
        return control != kForm && kind == ControlKind::Timer;
    case Event::Load:
    case Event::QueryUnload:
        return control == kForm;
    }
    return false;
}

constexpr std::string controls_problem(const ScreenLayout& layout) {
    const auto controls = layout.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRecord& c = controls[i];
        auto where = [&] { return std::string(layout.name) + "." + std::string(c.name); };
        const auto earlier = controls.first(i);
        if (c.name.empty() ||
            std::ranges::any_of(earlier, [&](const ControlRecord& e) { return e.name == c.name; }))
            return where() + ": empty or repeated control name";
        if (!is_valid_color(c.back_color) || !is_valid_color(c.fore_color))
            return where() + ": unknown colour";
        if (c.kind == ControlKind::Timer && c.interval <= 0) return where() + ": a timer needs an interval";
        if (c.parent.empty()) continue;
        const auto parent = std::ranges::find(earlier, c.parent, &ControlRecord::name);
        if (parent == earlier.end())
            return where() + ": parent " + std::string(c.parent) + " is not an earlier control";
        if (parent->kind != ControlKind::PictureBox)
            return where() + ": parent " + std::string(c.parent) + " is not a picture control";
    }
    return {};
}

constexpr std::string handlers_problem(const ScreenDefinition& def, std::size_t index,
                                       std::size_t screen_count) {
    const ScreenLayout& layout = *def.layout;
    const auto controls = layout.controls;
    for (std::size_t i = 0; i < def.handlers.size(); ++i) {
        const Handler& h = def.handlers[i];
        if (h.control != kForm && (h.control < 0 || std::size_t(h.control) >= controls.size()))
            return std::string(layout.name) + ": handler " + std::string(h.name) + " names no control";
        const std::string_view control = h.control == kForm ? "Form" : controls[std::size_t(h.control)].name;
        auto expected = [&] {
            return std::string(layout.name) + "_" + std::string(control) + "_" +
                   std::string(event_name(h.event));
        };
        if (!named(h.name, layout.name, control, h.event))
            return std::string(layout.name) + ": handler " + std::string(h.name) + " should be named " +
                   expected();
        if (std::ranges::any_of(def.handlers.first(i), [&](const Handler& e) {
                return e.control == h.control && e.event == h.event;
            }))
            return expected() + ": bound twice";
        const ControlKind kind =
            h.control == kForm ? ControlKind::PictureBox : controls[std::size_t(h.control)].kind;
        if (!raises(kind, h.control, h.event)) return expected() + ": that control raises no such event";

        bool own_unloaded = false;
        for (const Step& s : h.steps) {
            if (is_control_step(s.kind)) {
                if (s.target < 0 || std::size_t(s.target) >= controls.size())
                    return expected() + ": a step names no control";
                const bool is_timer = controls[std::size_t(s.target)].kind == ControlKind::Timer;
                const bool timer_step = s.kind == StepKind::EnableTimer || s.kind == StepKind::DisableTimer;
                if (is_timer != timer_step)
                    return expected() + ": step does not fit " +
                           std::string(controls[std::size_t(s.target)].name);
                // Its controls are gone with the screen.
                if (own_unloaded) return expected() + ": changes a control after unloading its own screen";
            } else {
                if (s.target < 0 || std::size_t(s.target) >= screen_count)
                    return expected() + ": a step names no screen";
                if (s.kind == StepKind::UnloadScreen && std::size_t(s.target) == index) own_unloaded = true;
            }
        }
    }
    return {};
}

// Every key raises an event some handler answers: a key bound to nothing
// would look broken to the user.
constexpr std::string keys_problem(const ScreenDefinition& def) {
    const std::string_view screen = def.layout->name;
    for (const KeyBinding& k : def.keys)
        if (!handled(def, k.control, k.event))
            return std::string(screen) + ": a key raises an event no handler answers";
    if (const KeyGrid* g = def.key_grid) {
        if (g->columns <= 0 || g->cells.size() % std::size_t(g->columns) != 0 ||
            g->activators.size() != g->cells.size())
            return std::string(screen) + ": its key grid is not a whole number of rows";
        for (std::size_t c = 0; c < g->cells.size(); ++c) {
            if (g->cells[c] == KeyGrid::kNoCell) continue;
            if (!handled(def, g->cells[c], g->land) || !handled(def, g->activators[c], g->activate))
                return std::string(screen) + ": a cell of its key grid raises an event no handler answers";
        }
    }
    return {};
}

} // namespace registry_rules

// What is wrong with the screen at `index` of a registry of `screen_count`
// screens, by every rule but the uniqueness of screen names; empty when
// nothing is. Allocates only to say what is wrong. The layout is not
// compared with null: a sanitizing build lets a weak symbol's address be
// null, and such a comparison would stop being a constant expression.
constexpr std::string laid_out_screen_problem(const ScreenDefinition& def, std::size_t index,
                                              std::size_t screen_count) {
    using namespace registry_rules;
    if (!is_valid_color(def.layout->back_color)) return std::string(def.layout->name) + ": unknown BackColor";
    if (std::string problem = controls_problem(*def.layout); !problem.empty()) return problem;
    if (std::string problem = handlers_problem(def, index, screen_count); !problem.empty()) return problem;
    return keys_problem(def);
}

// What is wrong with a registry, by every rule; empty when nothing is.
constexpr std::string registry_problem(std::span<const ScreenDefinition> registry) {
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const ScreenDefinition& def = registry[i];
        if (!def.layout) return "screen " + registry_rules::decimal(i) + " has no layout";
        const std::string_view name = def.layout->name;
        if (name.empty() || std::ranges::any_of(registry.first(i), [&](const ScreenDefinition& e) {
                return e.layout->name == name;
            }))
            return "empty or repeated screen name " + std::string(name);
        if (std::string problem = laid_out_screen_problem(def, i, registry.size()); !problem.empty())
            return problem;
    }
    return {};
}

// A sentence held as a value a template takes, so that a check made when
// compiling shows it in the compiler's message: see ScreenIsSound.
struct CompiledSentence {
    static constexpr std::size_t kLength = 200; // a longer sentence is cut
    char text[kLength + 1] {};

    constexpr CompiledSentence(const std::string& s) {
        std::copy_n(s.begin(), std::min(s.size(), kLength), text);
    }
};

// `static_assert(ScreenIsSound<laid_out_screen_problem(...)>::value)`: on a broken
// screen the compiler names this type with the sentence spelled out.
template <CompiledSentence Problem> struct ScreenIsSound {
    static_assert(Problem.text[0] == '\0', "the screen breaks the rule in the sentence above");
    static constexpr bool value = true;
};

} // namespace gv
