#pragma once

// The one way the layer waits for the server outside the loop's sleep: a
// reply, a checked request's verdict, a request known to be processed. Each
// wait sends what is queued first, and is an XcbServerWait: a server silent
// for 10 s ends the program with one line and status 1, SIGINT or SIGTERM
// end it at once with status 0. A caller never sees the server's silence.
// Never call xcb_wait_for_reply, xcb_request_check or an xcb_*_reply
// function: they block without limit, deaf to both.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace gv {

struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbOwned = std::unique_ptr<T, XcbFree>;

// The reply to request `sequence`; null when the server refused it (its
// error then in `error`, when asked for) or the connection is lost.
void* await_reply(xcb_connection_t*, unsigned sequence, xcb_generic_error_t** error = nullptr);

// Typed, for a request's cookie:
//   auto owner = await<xcb_get_selection_owner_reply_t>(c, xcb_get_selection_owner(c, selection));
template <typename Reply, typename Cookie>
XcbOwned<Reply> await(xcb_connection_t* c, Cookie asked, xcb_generic_error_t** error = nullptr) {
    return XcbOwned<Reply>(static_cast<Reply*>(await_reply(c, asked.sequence, error)));
}

// The server's verdict on a request sent with its _checked variant: the
// error it refused it with, or null. No round trip when an answer to a
// later request has brought the verdict already.
XcbOwned<xcb_generic_error_t> await_check(xcb_connection_t*, xcb_void_cookie_t);

// Returns once the server has processed request `sequence`, one without a
// reply of its own or one whose reply was discarded, and so every request
// before it. No round trip when an answer to a later one says so already.
void await_processed(xcb_connection_t*, unsigned sequence);

// Sends what is queued: bounded, since a server that no longer reads lets
// the socket fill.
void flush_within_deadline(xcb_connection_t*);

} // namespace gv
