#pragma once

// What a window needs of its system, and all it may touch of it: the
// connection and what was learnt of the server at the start, the desktop
// as it is now, and the books the windows keep together (the queue, the
// stack, the ids of ours and the requests' log). The system fills it in and
// keeps it current; windows read it, and change only those books.

#include "XcbErrors.h"

#include "framework/Bitmap.h"
#include "framework/DesktopGeometry.h"
#include "framework/ScaleFactor.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace gv {

struct XcbAtoms;
class XcbEventQueue;
class XcbOwnWindows;
class XcbRequestLog;
class XcbSharedMemory;
class XcbStartup;
class XcbWindowManager;
class XcbWindowStack;

struct XcbContext {
    xcb_connection_t* connection { nullptr };
    const XcbAtoms* atoms { nullptr };
    std::uint32_t root { 0 };
    std::uint32_t visual { 0 };
    std::uint32_t colormap { 0 }; // ours, when the visual is not the root's
    std::uint32_t gc { 0 };       // one serves every window: all are of one depth
    XcbExtensionCodes extensions;
    std::string program;
    ScaleFactor scale; // display pixels per program pixel
    std::uint32_t max_request_bytes { 0 };
    // Pictures presented without shared memory pass through this, widened:
    // made at the start, so that a paint never allocates.
    Rgb* staging { nullptr };
    std::size_t staging_pixels { 0 };

    // Kept current by the system.
    DesktopGeometry geometry;              // display pixels
    int default_places { 0 };              // new windows placed by the cascade so far
    std::uint32_t last_user_time { 0 };    // of the last input, for activation requests
    const XcbStartup* startup { nullptr }; // the launch to report complete, until it is

    XcbSharedMemory* shared { nullptr }; // none when the server offers no shared memory
    XcbEventQueue* queue { nullptr };
    XcbWindowStack* stack { nullptr };
    XcbOwnWindows* ours { nullptr };
    XcbRequestLog* log { nullptr };
    XcbWindowManager* manager { nullptr }; // whether one runs, asked when needed
};

} // namespace gv
