#pragma once

#include "Handler.h"
#include "Keys.h"
#include "Layout.h"
#include "Status.h"

#include <span>
#include <string_view>

namespace gv {

// A screen of the program: its constant layout, the handlers bound to it,
// and the keys that raise its controls' events.
struct ScreenDefinition {
    const ScreenLayout* layout { nullptr };
    std::span<const Handler> handlers;
    std::span<const KeyBinding> keys {};
    const KeyGrid* key_grid { nullptr };
};

// Checks a registry once: unique screen and control names, parents that exist
// and are picture controls, known colours, handlers named after what they
// handle, events a control of that kind raises, and steps whose targets exist
// and fit the step. A failure says what is wrong, naming the screen, control
// or handler.
Status validate_registry(std::span<const ScreenDefinition> registry);

} // namespace gv
