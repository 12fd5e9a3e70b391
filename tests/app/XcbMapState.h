#pragma once
// Whether a window of the test display is on screen, for the tests' X11 clients.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

/// The map state of `window` (XCB_MAP_STATE_VIEWABLE: mapped, its parents as well), or nothing
/// when the window is gone.
inline std::optional<uint8_t> xcbMapState(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (attributes == nullptr)
        return std::nullopt;
    const uint8_t state = attributes->map_state;
    std::free(attributes);
    return state;
}
