#pragma once

// Startup notification: whoever launched us (the desktop's launcher) shows a busy
// cursor until told, once, that the launch is complete.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct xcb_connection_t;

namespace gv {

struct XcbAtoms;

// "remove: ID=" and the id, with space, '"' and '\' each escaped by a
// backslash, cut into the 20-byte pieces of client messages, the
// terminating NUL included and the last piece padded with NULs.
std::vector<std::array<char, 20>> startup_complete_pieces(std::string_view id);

class XcbStartup {
public:
    // The launch's id from DESKTOP_STARTUP_ID, taken out of the environment
    // so that nothing the program starts reports it again.
    static XcbStartup from_environment();

    // The id until the launch is reported complete, then empty.
    const std::string& id() const { return m_id; }
    // Tells the launcher, from the first window on screen.
    void complete(xcb_connection_t*, const XcbAtoms&, std::uint32_t root, std::uint32_t window);

private:
    std::string m_id;
};

} // namespace gv
