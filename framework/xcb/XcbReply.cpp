// The waits for the server: xcb's own reply calls block in a poll of their
// own, with the quit signals held back; these poll the connection
// themselves, inside an XcbServerWait.
#include "XcbReply.h"

#include "XcbConnection.h"

// xcb_poll_for_reply is declared with the calls for extension authors.
#include <xcb/xcbext.h>

#include <poll.h>

namespace gv {

namespace {

// Sleeps until the server writes. The deadline and the quit signals end the
// program from inside the sleep; an interrupted sleep just looks again.
void sleep_for_server(xcb_connection_t* c) {
    pollfd x { xcb_get_file_descriptor(c), POLLIN, 0 };
    (void)poll(&x, 1, -1);
}

} // namespace

void* await_reply(xcb_connection_t* c, unsigned sequence, xcb_generic_error_t** error) {
    XcbServerWait waiting;
    xcb_flush(c);
    void* reply = nullptr;
    // It reads what has come; a lost connection answers at once, with nothing.
    while (!xcb_poll_for_reply(c, sequence, &reply, error)) sleep_for_server(c);
    return reply;
}

XcbOwned<xcb_generic_error_t> await_check(xcb_connection_t* c, xcb_void_cookie_t asked) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(c, asked.sequence, &reply, &error)) {
        // Nothing is said of a request that succeeds: the reply to a later
        // one tells, and the server answers in order.
        std::free(await_reply(c, xcb_get_input_focus(c).sequence));
        // Answered past it: it has its verdict now, or the connection is lost.
        (void)xcb_poll_for_reply(c, asked.sequence, &reply, &error);
    }
    std::free(reply);
    return XcbOwned<xcb_generic_error_t>(error);
}

void await_processed(xcb_connection_t* c, unsigned sequence) {
    // Without a reply of its own, "answered" means: something later was read.
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(c, sequence, &reply, &error))
        std::free(await_reply(c, xcb_get_input_focus(c).sequence));
    std::free(reply);
    std::free(error);
}

void flush_within_deadline(xcb_connection_t* c) {
    XcbServerWait waiting;
    xcb_flush(c);
}

} // namespace gv
