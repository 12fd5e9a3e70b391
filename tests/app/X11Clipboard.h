#pragma once
// The clipboard of the test display read as text, as another program pastes it: the test asks the
// clipboard's owner (the program under test) for UTF8_STRING through the X server and reads the
// answer from a window of its own. Lets a test read what a field of the program shows by copying
// it (select all, copy), without calls into the program.
#include "PrivateDisplay.h"
#include "XcbAtom.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <cstdlib>
#include <optional>

class X11Clipboard
{
public:
    X11Clipboard() : m_connection((PrivateDisplay::ensure(), xcb_connect(nullptr, nullptr)))
    {
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection);
    }
    ~X11Clipboard()
    {
        if (m_connection == nullptr)
            return;
        xcb_destroy_window(m_connection, m_window);
        xcb_disconnect(m_connection);
    }
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    /// The clipboard's text, or nothing when no owner answers within `ms`. `selection` "PRIMARY"
    /// reads what is selected (by the mouse) instead.
    std::optional<QString> text(int ms = 5000, const char* selection = "CLIPBOARD")
    {
        if (m_connection == nullptr)
            return std::nullopt;
        const xcb_atom_t property = xcbAtom(m_connection, "LUMAREL_TEST_CLIPBOARD");
        const xcb_atom_t utf8 = xcbAtom(m_connection, "UTF8_STRING");
        xcb_convert_selection(m_connection, m_window, xcbAtom(m_connection, selection), utf8, property,
                              XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (event == nullptr) {
                QThread::msleep(20);
                continue;
            }
            const bool notify = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const xcb_atom_t answered =
                notify ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property : xcb_atom_t(XCB_ATOM_NONE);
            std::free(event);
            if (!notify)
                continue;
            if (answered == XCB_ATOM_NONE)
                return std::nullopt;
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, true, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxWords),
                nullptr);
            if (reply == nullptr)
                return std::nullopt;
            const QString value = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                    xcb_get_property_value_length(reply));
            std::free(reply);
            return value;
        }
        return std::nullopt;
    }

private:
    /// Up to 4 MB in one answer (a long text such as a log, copied whole).
    static constexpr uint32_t maxWords = 1u << 20;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
};
