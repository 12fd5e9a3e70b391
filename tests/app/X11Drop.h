#pragma once
// A drag-and-drop source for tests on the test display: drops a list of files on a window of the
// real program the way a file manager does, through the XDND protocol (version 5): enter with
// "text/uri-list", a position, the drop, then the file list handed over through the XdndSelection
// selection when the target asks for it.
#include "PrivateDisplay.h"
#include "XcbAtom.h"
#include "XcbWaitFor.h"

#include <xcb/xcb.h>

#include <QPoint>
#include <QStringList>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <optional>

class X11Drop
{
public:
    X11Drop()
    {
        PrivateDisplay::ensure();
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        m_source = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_source, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(m_connection);
    }
    ~X11Drop()
    {
        if (m_connection != nullptr)
            xcb_disconnect(m_connection);
    }
    X11Drop(const X11Drop&) = delete;
    X11Drop& operator=(const X11Drop&) = delete;

    /// Drops `files` (in this order) on `target` at a point inside it; true when the target took
    /// the list and finished the drop within `ms`. The point is `at` (in the target's coordinates)
    /// when given, else near the middle of its bottom edge (over its widgets, not the GPU window).
    bool drop(xcb_window_t target, const QStringList& files, int ms, std::optional<QPoint> at = std::nullopt)
    {
        if (m_connection == nullptr)
            return false;
        QByteArray list;
        for (const QString& file : files)
            list += QUrl::fromLocalFile(file).toEncoded() + "\r\n";
        const xcb_atom_t selection = atom("XdndSelection");
        const xcb_atom_t uriList = atom("text/uri-list");
        xcb_set_selection_owner(m_connection, m_source, selection, XCB_CURRENT_TIME);

        // The point in root coordinates.
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, target), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, target, m_root, 0, 0), nullptr);
        if (geometry == nullptr || origin == nullptr) {
            std::free(geometry);
            std::free(origin);
            return false;
        }
        const QPoint inTarget = at.value_or(QPoint(geometry->width / 2, geometry->height - 12));
        const uint32_t x = static_cast<uint32_t>(origin->dst_x + inTarget.x());
        const uint32_t y = static_cast<uint32_t>(origin->dst_y + inTarget.y());
        std::free(geometry);
        std::free(origin);

        send(target, "XdndEnter", {m_source, 5u << 24, uriList, 0, 0});
        send(target, "XdndPosition", {m_source, 0, (x << 16) | y, XCB_CURRENT_TIME, atom("XdndActionCopy")});
        bool accepted = false;
        // A target may read the list already while it decides (a window that takes only some
        // kinds of file looks at the names): the list is handed over whenever it is asked for.
        if (!waitFor(ms, [&](xcb_generic_event_t* event) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event), uriList, list);
                    return false;
                }
                if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                    return false;
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type != atom("XdndStatus"))
                    return false;
                accepted = (message->data.data32[1] & 1u) != 0;
                return true;
            }) || !accepted)
            return false;

        send(target, "XdndDrop", {m_source, 0, XCB_CURRENT_TIME, 0, 0});
        return waitFor(ms, [&](xcb_generic_event_t* event) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST) {
                answer(*reinterpret_cast<xcb_selection_request_event_t*>(event), uriList, list);
                return false;
            }
            return type == XCB_CLIENT_MESSAGE &&
                   reinterpret_cast<xcb_client_message_event_t*>(event)->type == atom("XdndFinished");
        });
    }

private:
    void send(xcb_window_t target, const char* type, std::initializer_list<uint32_t> data)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof(event));
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = atom(type);
        int i = 0;
        for (uint32_t value : data)
            event.data.data32[i++] = value;
        xcb_send_event(m_connection, false, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

    /// Hands the file list over (or refuses other formats) as the selection owner does.
    void answer(const xcb_selection_request_event_t& request, xcb_atom_t uriList, const QByteArray& list)
    {
        xcb_atom_t property = XCB_ATOM_NONE;
        if (request.target == uriList) {
            property = request.property != XCB_ATOM_NONE ? request.property : request.target;
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, uriList, 8,
                                static_cast<uint32_t>(list.size()), list.constData());
        }
        xcb_selection_notify_event_t notify;
        std::memset(&notify, 0, sizeof(notify));
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(m_connection, false, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
    }

    template <typename Handler>
    bool waitFor(int ms, Handler handler)
    {
        return xcbWaitFor(m_connection, ms, handler);
    }

    xcb_atom_t atom(const char* name) { return xcbAtom(m_connection, name); }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_source = 0;
};
