/*
 * Reports the launch complete once. from_environment takes the id from DESKTOP_STARTUP_ID;
 * complete escapes it, cuts it into 20-byte pieces and sends each to the root window as a client
 * message, with the first piece of a different type from the rest.
 */
#include "XcbStartup.h"

#include "XcbAtoms.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gv {

std::vector<std::array<char, 20>> startup_complete_pieces(std::string_view id) {
    std::string message = "remove: ID=";
    for (char ch : id) {
        if (ch == ' ' || ch == '"' || ch == '\\') message += '\\';
        message += ch;
    }
    // The count includes the NUL, so a 20-character message, with length 21, takes two pieces and
    // the second holds only the NUL; `piece {}` zero-fills the unused tail.
    const std::size_t length = message.size() + 1; // the NUL of c_str()
    std::vector<std::array<char, 20>> pieces;
    for (std::size_t at = 0; at < length; at += 20) {
        std::array<char, 20> piece {};
        std::memcpy(piece.data(), message.c_str() + at, std::min<std::size_t>(20, length - at));
        pieces.push_back(piece);
    }
    return pieces;
}

XcbStartup XcbStartup::from_environment() {
    XcbStartup startup;
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID"); id && *id) {
        startup.m_id = id;
        unsetenv("DESKTOP_STARTUP_ID");
    }
    return startup;
}

void XcbStartup::complete(xcb_connection_t* c, const XcbAtoms& atoms, std::uint32_t root,
                          std::uint32_t window) {
    if (m_id.empty()) return;
    const auto pieces = startup_complete_pieces(m_id);
    // Cleared before sending, so a later call returns at once.
    m_id.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        xcb_client_message_event_t piece {};
        piece.response_type = XCB_CLIENT_MESSAGE;
        piece.format = 8;
        piece.window = window;
        piece.type = i == 0 ? atoms._NET_STARTUP_INFO_BEGIN : atoms._NET_STARTUP_INFO;
        std::memcpy(piece.data.data8, pieces[i].data(), pieces[i].size());
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
    }
}

} // namespace gv
