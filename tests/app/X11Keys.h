#pragma once
// Key strokes for tests that drive the real program on the test display: key presses and releases
// sent to a window as the X server delivers them (the program routes them to its focused window),
// for hotkeys ("ctrl+shift+s") and for typing plain text into a focused field.
#include "PrivateDisplay.h"
#include "XcbMapState.h"
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

class X11Keys
{
public:
    X11Keys() : m_connection((PrivateDisplay::ensure(), xcb_connect(nullptr, nullptr)))
    {
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        loadMapping();
    }
    ~X11Keys()
    {
        if (m_connection != nullptr)
            xcb_disconnect(m_connection);
    }
    X11Keys(const X11Keys&) = delete;
    X11Keys& operator=(const X11Keys&) = delete;

    /// Gives `window` the keyboard focus, as a window manager does when the user clicks it: without
    /// one the program's window never becomes active and its hotkeys stay off. The server refuses
    /// the focus to a window that is not on screen yet, and a program names a new window before it
    /// maps it, so a window found by its title may not be able to take the focus yet: this waits up
    /// to `ms` for the window to show, gives it the focus and checks that the server holds the
    /// focus in it. Keys sent afterwards reach it: the server queues the focus change to the
    /// program before them, and the program takes its events in order. False when the window is
    /// gone or never showed.
    bool focus(xcb_window_t window, int ms = 15000)
    {
        if (m_connection == nullptr)
            return false;
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const std::optional<uint8_t> state = xcbMapState(m_connection, window);
            if (!state)
                return false;
            if (*state == XCB_MAP_STATE_VIEWABLE) {
                xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                if (focusIsIn(window))
                    return true;
            }
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
    }

    /// A hotkey such as "ctrl+shift+s", "ctrl+a", "shift+space", "Delete", "Return" or "F12"; false when a key is
    /// unknown.
    bool press(xcb_window_t window, const QString& combination)
    {
        uint16_t state = 0;
        const QStringList parts = combination.split(QLatin1Char('+'));
        for (int i = 0; i + 1 < parts.size(); ++i) {
            const QString modifier = parts.at(i).toLower();
            state |= modifier == QLatin1String("ctrl")    ? XCB_MOD_MASK_CONTROL
                     : modifier == QLatin1String("shift") ? XCB_MOD_MASK_SHIFT
                     : modifier == QLatin1String("alt")   ? XCB_MOD_MASK_1
                                                          : 0;
        }
        const QString key = parts.last();
        uint32_t keysym = 0;
        if (key == QLatin1String("Return"))
            keysym = 0xff0d;
        else if (key == QLatin1String("Delete"))
            keysym = 0xffff;
        else if (key == QLatin1String("Escape"))
            keysym = 0xff1b;
        else if (key == QLatin1String("Down"))
            keysym = 0xff54;
        else if (key == QLatin1String("Home"))
            keysym = 0xff50;
        else if (key == QLatin1String("space"))
            keysym = 0x20;
        else if (key.size() == 1)
            keysym = key.at(0).unicode();
        else if (const int function = key.startsWith(QLatin1Char('F')) ? key.mid(1).toInt() : 0;
                 function >= 1 && function <= 35)
            keysym = 0xffbe + uint32_t(function - 1); // XK_F1 onwards
        return stroke(window, keysym, state);
    }

    /// Types printable ASCII text, one stroke per character (shifted where the keyboard needs it).
    bool type(xcb_window_t window, const QString& text)
    {
        for (QChar c : text)
            if (!stroke(window, c.unicode(), 0))
                return false;
        return true;
    }

private:
    /// Whether the server's input focus is `window` or a window inside it (a program may pass
    /// the focus on to a native child window of its own).
    bool focusIsIn(xcb_window_t window)
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        if (reply == nullptr)
            return false;
        xcb_window_t at = reply->focus;
        std::free(reply);
        while (at != XCB_NONE && at != m_root) {
            if (at == window)
                return true;
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr);
            if (tree == nullptr)
                return false;
            at = tree->parent;
            std::free(tree);
        }
        return false;
    }

    /// Press and release of the key that gives `keysym` (with shift when only the shifted level
    /// has it), with the extra modifier `state`.
    bool stroke(xcb_window_t window, uint32_t keysym, uint16_t state)
    {
        if (m_connection == nullptr)
            return false;
        for (size_t i = 0; i < m_keysyms.size(); ++i) {
            const int level = static_cast<int>(i % size_t(m_perKeycode));
            if (m_keysyms[i] != keysym || level > 1)
                continue;
            const auto keycode = static_cast<xcb_keycode_t>(m_minKeycode + int(i / size_t(m_perKeycode)));
            const uint16_t full = static_cast<uint16_t>(state | (level == 1 ? XCB_MOD_MASK_SHIFT : 0));
            send(window, XCB_KEY_PRESS, keycode, full);
            send(window, XCB_KEY_RELEASE, keycode, full);
            return delivered();
        }
        return false;
    }

    /// Whether the server has taken every request sent so far (a round trip): the stroke's events
    /// then stand in the program's queue, after what came before them.
    bool delivered()
    {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        std::free(reply);
        return reply != nullptr;
    }

    void send(xcb_window_t window, uint8_t type, xcb_keycode_t keycode, uint16_t state)
    {
        xcb_key_press_event_t event;
        std::memset(&event, 0, sizeof(event));
        event.response_type = type;
        event.detail = keycode;
        event.time = XCB_CURRENT_TIME;
        event.root = m_root;
        event.event = window;
        event.child = XCB_NONE;
        event.state = state;
        event.same_screen = 1;
        xcb_send_event(m_connection, true, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
    }

    void loadMapping()
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        m_minKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr);
        if (reply == nullptr)
            return;
        m_perKeycode = std::max<int>(reply->keysyms_per_keycode, 1);
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
        m_keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply));
        std::free(reply);
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_minKeycode = 8;
    int m_perKeycode = 1;
    std::vector<xcb_keysym_t> m_keysyms;
};
