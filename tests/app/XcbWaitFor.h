// Waits on an X connection's events until a handler takes one, blocking on the connection's socket
// between events, so the wait ends as soon as the server's event arrives.
#pragma once

#include <xcb/xcb.h>

#include <QDeadlineTimer>

#include <cstdlib>

#include <poll.h>

/// Hands each event that arrives within `ms` to `handler` (which does not free it) until the
/// handler returns true; false when none did in time or the connection broke.
template <typename Handler>
bool xcbWaitFor(xcb_connection_t* connection, int ms, Handler handler)
{
    const QDeadlineTimer deadline(ms);
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool done = handler(event);
            std::free(event);
            if (done)
                return true;
        }
        if (xcb_connection_has_error(connection) || deadline.hasExpired())
            return false;
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&socket, 1, int(deadline.remainingTime()));
    }
}
