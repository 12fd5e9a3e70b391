#pragma once
// The clipboard of the test display read as text, as another program pastes it: the test asks the
// clipboard's owner (the program under test) for UTF8_STRING through the X server and reads the
// answer from a window of its own. Lets a test read what a field of the program shows by copying
// it (select all, copy), without calls into the program. copiedBy() reads what a copy puts there
// once the copy has landed: asked at once after the keys, the clipboard still had the owner and
// the text from before the program handled them (or none at all).
#include "PrivateDisplay.h"
#include "XcbAtom.h"
#include "XcbWaitFor.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <functional>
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
        xcb_atom_t answered = XCB_ATOM_NONE;
        const bool notified = xcbWaitFor(m_connection, ms, [&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            answered = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property;
            return true;
        });
        if (!notified || answered == XCB_ATOM_NONE)
            return std::nullopt;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, true, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxWords),
            nullptr);
        if (reply == nullptr)
            return std::nullopt;
        const QString value = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    /// What `copy` (the keys that copy, sent to the program) puts on the clipboard: read once the
    /// X server has seen the clipboard's owner set anew, which a program's every copy does, even
    /// when it owned the clipboard already and copies the same text again; nothing when no copy
    /// lands within `ms`.
    std::optional<QString> copiedBy(const std::function<void()>& copy, int ms = 5000)
    {
        if (m_connection == nullptr || !watchOwners())
            return std::nullopt;
        const xcb_atom_t clipboard = xcbAtom(m_connection, "CLIPBOARD");
        while (xcb_generic_event_t* stale = xcb_poll_for_event(m_connection))
            std::free(stale);
        copy();
        QElapsedTimer timer;
        timer.start();
        // An owner of none is a clipboard taken away, not a copy.
        const bool landed = xcbWaitFor(m_connection, ms, [&](xcb_generic_event_t* event) {
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            return (event->response_type & 0x7f) == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY &&
                   notify->selection == clipboard && notify->owner != XCB_NONE;
        });
        if (!landed)
            return std::nullopt;
        return text(int(std::max<qint64>(ms - timer.elapsed(), 1000)));
    }

private:
    /// Asks the server for a note of each new owner of the clipboard (XFixes); false without it.
    bool watchOwners()
    {
        if (m_xfixesEvent != 0)
            return true;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &xcb_xfixes_id);
        if (extension == nullptr || !extension->present)
            return false;
        // The client must say which version it speaks before the extension takes requests.
        std::free(xcb_xfixes_query_version_reply(m_connection, xcb_xfixes_query_version(m_connection, 5, 0), nullptr));
        xcb_xfixes_select_selection_input(m_connection, m_window, xcbAtom(m_connection, "CLIPBOARD"),
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        xcb_flush(m_connection);
        m_xfixesEvent = extension->first_event;
        return true;
    }

    /// Up to 4 MB in one answer (a long text such as a log, copied whole).
    static constexpr uint32_t maxWords = 1u << 20;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
    uint8_t m_xfixesEvent = 0;
};
