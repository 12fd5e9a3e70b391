#pragma once
// WindowLayoutManager: lays out the panes of a document view inside the client rectangle by
// successive splits -- each pane is cut off one side of an earlier split's half (or of the whole
// area) by a pixel size or a fraction -- hit-tests the splitter lines between them, and solves for
// the outer size at which a layout gives chosen panes a wanted size.
//
// Entry 0 is the root (the client rectangle). A split entry introduces a window id and hands its
// two halves (A: left or top, B: right or bottom) to two output items (the caller's pane slots).
// Half A ends and half B starts at the split line, so the halves tile their region when the
// client rectangle is given with exclusive right and bottom edges, as the document view does
// (its items then have exclusive edges too: width = right - left). A split line of kind 0
// is a splitter a pointer within grabDistance pixels hits; kinds 1 and 2 have no line and react to
// points inside half A or half B.
//
// Threads: main thread only.

#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class WindowLayoutManager
{
public:
    /// The laid-out rectangle of one pane slot and its state word: bit 0 laid out, bit 1 visible;
    /// bits 2 and 3 belong to the layouter.
    struct Item
    {
        QRect rect;
        std::uint32_t state = 0;
        /// Scale information the layouter leaves for the pane of the item: where its axis starts,
        /// a second offset, and the axis length (pixels).
        int axisOffset = 0;
        int secondValue = 0;
        int axisLength = 0;
        /// Whether the layouter decided the pane's orientation, and which.
        bool orientationGiven = false;
        bool vertical = false;
        /// An item whose rectangle joins this one in the pane's frame (0 none).
        int partner = 0;
        /// true: laid out and visible; false: laid out, not visible.
        void setVisible(bool on) { state = on ? (state | 3u) : ((state | 1u) & ~2u); }
    };

    struct SplitEntry
    {
        int windowId = 0;
        int itemA = -1;
        int itemB = -1;
        bool horizontalLine = true;
        int splitPos = 0;
        int splitOffset = 0;
        int splitterKey = -1;
        int kind = 0;
        int parentEntry = -1;
        int nextA = -1;
        int nextB = -1;
        QRect rectA;
        QRect rectB;
    };

    /// Lays a trial size out: (manager, width, height).
    using LayoutCallback = std::function<void(WindowLayoutManager&, int, int)>;

    /// Root entry, no ids, itemCount zeroed items; the screen scale is measured first.
    explicit WindowLayoutManager(int itemCount);

    /// Back to the root, with the client rectangle and itemCount zeroed items.
    void reset(const QRect& client, int itemCount);
    /// Cuts the region (the client rectangle, or half B / half A of parentId's split) by a line
    /// `size` pixels from its start (from its far side when negative).
    void splitOff(int windowId, bool verticalLine, int size, int splitterKey, int parentId, bool secondHalf, int itemA,
                  int itemB, int kind);
    /// splitOff at `fraction` of the region's extent (right - left or bottom - top), limited to
    /// ±(|extent| + 1) and rounded.
    void splitOffProportional(int windowId, bool verticalLine, double fraction, int splitterKey, int parentId,
                              bool secondHalf, int itemA, int itemB, int kind);
    /// The two halves of a window's split; false when the id was never split off.
    bool getWindowRects(int windowId, QRect* a, QRect* b) const;
    /// The splitter key under the point (-1 none; then *windowOut is the item under it, or -1).
    int splitterAt(const QPoint& point, int* windowOut) const;
    /// The travel of a splitter drag (see the implementation); false when no entry has the key.
    bool splitterBounds(int key, int windowId, QRect* out, bool* horizontal) const;
    /// The item spans the halves of every split with the key (A for kind 1, B for kind 2), less
    /// leadingMargin at its start, grown by trailingMargin, clamped to the client rectangle.
    void setItemFromSplits(int key, int itemIndex, int leadingMargin, int trailingMargin);

    /// The bounding rectangle of the non-empty items with the given indexes after the callback
    /// laid a temporary manager out at width × height.
    static QRect measureLayout(const LayoutCallback& layout, const std::vector<int>& items, int width, int height);
    /// The outer size at which those items reach the target size (see the implementation).
    static void solveOuterSize(const LayoutCallback& layout, const std::vector<int>& items, int targetWidth,
                               int targetHeight, int* outWidth, int* outHeight);

    Item& item(int index) { return items[static_cast<size_t>(index)]; }
    const Item& item(int index) const { return items[static_cast<size_t>(index)]; }
    int itemCount() const { return static_cast<int>(items.size()); }
    const SplitEntry& entry(int index) const { return entries[static_cast<size_t>(index)]; }
    int entryCount() const { return static_cast<int>(entries.size()); }
    const QRect& client() const { return clientRect; }
    /// Sets the hit-test offset of the line of a window's split (horizontal lines only).
    void setSplitOffset(int windowId, int offset);

    int grabDistance = 2;

private:
    int entryOf(int windowId) const;
    QRect regionFor(int parentEntry, bool secondHalf) const;

    QRect clientRect;
    std::vector<SplitEntry> entries;
    std::map<int, int> idToEntry;
    std::vector<Item> items;
};
