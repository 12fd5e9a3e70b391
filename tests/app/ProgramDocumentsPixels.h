#pragma once
// What the real program's document area shows, seen from outside on the test display: where its
// GPU window (the native child of the main window) lies, resizing the main window as a window
// manager would, and the pixel checks of a drawn document -- the signal band of a recording whose
// first half is silence and whose second half is a tone, and the ticks of the time scale.
#include "PrivateDisplay.h"
#include <xcb/xcb.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <vector>

class ProgramDocumentsPixels
{
public:
    ProgramDocumentsPixels() : m_connection((PrivateDisplay::ensure(), xcb_connect(nullptr, nullptr)))
    {
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }
    ~ProgramDocumentsPixels()
    {
        if (m_connection != nullptr)
            xcb_disconnect(m_connection);
    }
    ProgramDocumentsPixels(const ProgramDocumentsPixels&) = delete;
    ProgramDocumentsPixels& operator=(const ProgramDocumentsPixels&) = delete;

    /// The largest mapped child window of `topLevel` (the GPU window), in `topLevel`'s coordinates.
    std::optional<QRect> gpuWindow(xcb_window_t topLevel)
    {
        std::optional<QRect> best;
        if (m_connection == nullptr)
            return best;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, topLevel), nullptr);
        if (tree == nullptr)
            return best;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const std::vector<xcb_window_t> list(children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
        for (xcb_window_t child : list) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, child), nullptr);
            const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, child), nullptr);
            if (g == nullptr)
                continue;
            const QRect rect(g->x, g->y, g->width, g->height);
            std::free(g);
            if (viewable && (!best || rect.width() * rect.height() > best->width() * best->height()))
                best = rect;
        }
        return best;
    }

    /// Asks for a new size of the top-level window, as a window manager's resize does.
    void resize(xcb_window_t topLevel, int width, int height)
    {
        if (m_connection == nullptr)
            return;
        const uint32_t values[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
        xcb_configure_window(m_connection, topLevel, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(m_connection);
    }

    static int distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }

    /// Rows of the lower part of `area` (from `fromFraction` of its height down) where the left
    /// half (silence) shows one colour and the right half (the tone) another, evenly: the signal
    /// band of the waveform. Rows of labels, ticks and scales are uneven and never count.
    /// `toneEnd`: the percentage of the width up to which the tone's half is checked (a view that
    /// shows only part of the file draws the rest of the time ruler in another colour).
    static std::vector<int> signalBandRows(const QImage& shot, const QRect& area, double fromFraction = 0.55,
                                           int toneEnd = 90)
    {
        std::vector<int> rows;
        for (int y = area.top() + int(area.height() * fromFraction); y <= area.bottom(); ++y) {
            const QRgb left = shot.pixel(area.left() + area.width() * 15 / 100, y);
            const QRgb right = shot.pixel(area.left() + area.width() * 65 / 100, y);
            bool even = distance(left, right) > 60;
            for (int i = 15; even && i <= 40; i += 1)
                even = distance(shot.pixel(area.left() + area.width() * i / 100, y), left) <= 24 &&
                       (i + 50 > toneEnd ||
                        distance(shot.pixel(area.left() + area.width() * (i + 50) / 100, y), right) <= 24);
            if (even)
                rows.push_back(y);
        }
        return rows;
    }

    /// Rows of `area` from row `fromY` down with at least `changes` sharp colour changes along
    /// them: a time scale's ticks and labels.
    static int tickRows(const QImage& shot, const QRect& area, int fromY, int changes = 6)
    {
        int rows = 0;
        for (int y = std::max(fromY, area.top()); y <= area.bottom(); ++y) {
            int seen = 0;
            for (int x = area.left() + 1; x <= area.right(); ++x)
                seen += distance(shot.pixel(x, y), shot.pixel(x - 1, y)) > 90 ? 1 : 0;
            rows += seen >= changes ? 1 : 0;
        }
        return rows;
    }

private:
    xcb_connection_t* m_connection = nullptr;
};
