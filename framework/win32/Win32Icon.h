#pragma once

// The window's icon, big and small, made from the program's ARGB image.

#include "Win32Api.h"

#include "framework/IconImage.h"

namespace gv {

struct Win32Icons {
    HICON big_icon { nullptr };
    HICON small_icon { nullptr };
};

// Icons the caller destroys (destroy_icons); none for an empty image or
// when the system refuses, since a window without an icon still works.
Win32Icons make_icons(const IconImage&);
void destroy_icons(Win32Icons&);

} // namespace gv
