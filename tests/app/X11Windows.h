#pragma once
// A small X11 client for tests that drive the real program on the test display: find a top-level
// window by its title and close it as a window manager's close button does (WM_DELETE_WINDOW).
// The display is the test process's own (PrivateDisplay).
#include "PrivateDisplay.h"
#include "XcbAtom.h"
#include "XcbMapState.h"
#include "common/MissingService.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

class X11Windows
{
public:
    X11Windows()
    {
        // Without a display of its own the walk reaches none (and fails under CI=true) rather than
        // share the test script's display with every walk beside it.
        if (!PrivateDisplay::ensure() || std::getenv("DISPLAY") == nullptr)
            return;
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~X11Windows()
    {
        if (m_connection != nullptr)
            xcb_disconnect(m_connection);
    }
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool available() const { return m_connection != nullptr; }

    /// A mapped (viewable) top-level window with exactly this title, or with a document's name
    /// before it ("name - title", as the main window shows its document), whose owning process
    /// (its _NET_WM_PID) `ownsPid` accepts; tests running side by side thus never touch each
    /// other's windows.
    template <typename PidFilter>
    std::optional<xcb_window_t> findViewable(const QString& title, PidFilter ownsPid)
    {
        for (xcb_window_t window : topLevels()) {
            const QString shown = titleOf(window);
            if ((shown != title && !shown.endsWith(QStringLiteral(" - ") + title)) || !ownsPid(pidOf(window)))
                continue;
            if (viewable(window))
                return window;
        }
        return std::nullopt;
    }

    /// Whether `window` is mapped and on screen (its parents mapped as well). A program names its
    /// window before it maps it: until then the window takes no focus and no input.
    bool viewable(xcb_window_t window) { return xcbMapState(m_connection, window) == XCB_MAP_STATE_VIEWABLE; }

    /// A mapped popup (a menu or a drop-down list: an override-redirect top-level window, not a
    /// tooltip) of a process `ownsPid` accepts.
    template <typename PidFilter>
    std::optional<xcb_window_t> findPopup(PidFilter ownsPid)
    {
        const std::vector<xcb_window_t> shown = popups(ownsPid);
        return shown.empty() ? std::nullopt : std::optional<xcb_window_t>(shown.front());
    }

    /// Every mapped popup of a process `ownsPid` accepts (a menu and its open submenu are two; a
    /// drop-down list is one). Tooltips are override-redirect windows as well, but no popup: one
    /// shown by the pointer resting on a button would pass for the menu a walk waits for.
    template <typename PidFilter>
    std::vector<xcb_window_t> popups(PidFilter ownsPid)
    {
        std::vector<xcb_window_t> found;
        for (xcb_window_t window : overrideRedirects(ownsPid))
            if (!hasWindowType(window, "_NET_WM_WINDOW_TYPE_TOOLTIP"))
                found.push_back(window);
        return found;
    }

    /// Whether `window`'s _NET_WM_WINDOW_TYPE lists the type `name`.
    bool hasWindowType(xcb_window_t window, const char* name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 32), nullptr);
        bool listed = false;
        if (reply != nullptr) {
            const xcb_atom_t wanted = atom(name);
            const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < count && !listed; ++i)
                listed = types[i] == wanted;
        }
        std::free(reply);
        return listed;
    }

    /// Sends WM_DELETE_WINDOW, the request a close button makes.
    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof(event));
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

    long pidOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, false, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        long pid = -1;
        if (reply != nullptr && xcb_get_property_value_length(reply) >= 4)
            pid = static_cast<long>(*static_cast<const uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    std::vector<xcb_window_t> topLevels()
    {
        std::vector<xcb_window_t> result;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (tree == nullptr)
            return result;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        result.assign(children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
        return result;
    }

    /// True when a shown top-level window lies above `window` and overlaps it (a top-level
    /// `window` itself, or one of its ancestors among the top levels).
    bool covered(xcb_window_t window)
    {
        const std::optional<QRect> rect = rectOf(window);
        if (!rect)
            return false;
        const std::vector<xcb_window_t> stack = topLevels(); // bottom to top
        auto own = std::find(stack.begin(), stack.end(), window);
        if (own == stack.end())
            return true; // not a top level: raise its top level as before
        for (auto above = own + 1; above != stack.end(); ++above)
            if (viewable(*above)) {
                const std::optional<QRect> other = rectOf(*above);
                if (other && other->intersects(*rect))
                    return true;
            }
        return false;
    }

    /// What the window shows on screen now (its children included), as 32-bit RGB; null when the
    /// window is gone or not 24/32 bits deep. A covered window is raised first and given a moment
    /// to draw what was hidden: the programs of tests running beside each other open at the same
    /// place on the shared display, and without a window manager's backing store the screen holds
    /// only the top one. Two grabs of one window lie at least that moment apart, so that two
    /// alike grabs in a row mean the window stood still for it.
    QImage grab(xcb_window_t window)
    {
        constexpr qint64 moment = 150;
        qint64 wait = 0;
        if (covered(window)) {
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            xcb_flush(m_connection);
            wait = moment;
        } else if (const auto last = m_lastGrab.find(window); last != m_lastGrab.end()) {
            wait = moment - last->second.elapsed();
        }
        if (wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
        m_lastGrab[window].start();
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (geometry == nullptr)
            return QImage();
        const int width = geometry->width;
        const int height = geometry->height;
        std::free(geometry);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(width),
                          static_cast<uint16_t>(height), ~0u),
            nullptr);
        if (image == nullptr)
            return QImage();
        QImage result;
        if (xcb_get_image_data_length(image) >= width * height * 4)
            result = QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32).copy();
        std::free(image);
        return result;
    }

    /// The window's rectangle in screen coordinates, or nothing when it is gone.
    std::optional<QRect> rectOf(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (geometry == nullptr)
            return std::nullopt;
        const QSize size(geometry->width, geometry->height);
        std::free(geometry);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        if (origin == nullptr)
            return std::nullopt;
        const QRect rect(QPoint(origin->dst_x, origin->dst_y), size);
        std::free(origin);
        return rect;
    }

    QString titleOf(xcb_window_t window)
    {
        for (xcb_atom_t property : {atom("_NET_WM_NAME"), static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr);
            if (reply == nullptr)
                continue;
            const int length = xcb_get_property_value_length(reply);
            const QString title =
                QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)), length);
            std::free(reply);
            if (length > 0)
                return title;
        }
        return QString();
    }

private:
    xcb_atom_t atom(const char* name) { return xcbAtom(m_connection, name); }

    /// The mapped override-redirect windows (menus, lists, tooltips) of a process `ownsPid` accepts.
    template <typename PidFilter>
    std::vector<xcb_window_t> overrideRedirects(PidFilter ownsPid)
    {
        std::vector<xcb_window_t> found;
        for (xcb_window_t window : topLevels()) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            const bool popup = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                               attributes->override_redirect != 0;
            std::free(attributes);
            if (popup && ownsPid(pidOf(window)))
                found.push_back(window);
        }
        return found;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::map<xcb_window_t, QElapsedTimer> m_lastGrab;
};

/// Leaves the test when `windows` (an X11Windows) reached no display: skips it, or under CI=true
/// fails it, since the test script always starts one.
#define SKIP_OR_FAIL_WITHOUT_DISPLAY(windows)                                                          \
    if (!(windows).available())                                                                        \
    SKIP_OR_FAIL_WITHOUT(MissingService::display)                                                     \
        << "no test display (DISPLAY unset or not reachable, or Xvfb started no display of the test's own)"
