#include "views/framework/WindowLayoutManager.h"

#include "Engine/settings/NoteMath.h"
#include "views/framework/CDPI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace WindowLayoutManagerDetail {

// The largest size the solver doubles up to (it may pass it once).
constexpr int searchLimit = 0x800000;
constexpr int maxDoublings = 64;

// The smallest size s at which probe(s) reaches t, found by doubling and then bisecting; the
// last size tried when the probe never reaches it.
int search(const std::function<int(int)>& probe, int t)
{
    if (t < 1 || probe(0) >= t)
        return 0;
    int s = t;
    for (int i = 0; i < maxDoublings && s <= searchLimit && probe(s) < t; ++i)
        s *= 2;
    if (probe(s) < t || s < 2)
        return s;
    int lo = 0;
    int hi = s;
    while (lo + 1 < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (probe(mid) >= t)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

} // namespace WindowLayoutManagerDetail

WindowLayoutManager::WindowLayoutManager(int itemCount)
{
    static CDPI screenScale;
    (void)screenScale;
    reset(QRect(), itemCount);
}

void WindowLayoutManager::reset(const QRect& client, int itemCount)
{
    entries.assign(1, SplitEntry());
    clientRect = client;
    idToEntry.clear();
    items.assign(static_cast<size_t>(std::max(itemCount, 0)), Item());
}

int WindowLayoutManager::entryOf(int windowId) const
{
    const auto found = idToEntry.find(windowId);
    return found == idToEntry.end() ? -1 : found->second;
}

QRect WindowLayoutManager::regionFor(int parentEntry, bool secondHalf) const
{
    if (parentEntry < 0 || parentEntry >= entryCount())
        return clientRect;
    const SplitEntry& parent = entries[static_cast<size_t>(parentEntry)];
    return secondHalf ? parent.rectB : parent.rectA;
}

void WindowLayoutManager::splitOff(int windowId, bool verticalLine, int size, int splitterKey, int parentId,
                                   bool secondHalf, int itemA, int itemB, int kind)
{
    const int index = entryCount();
    const int parent = entryOf(parentId);
    idToEntry[windowId] = index;
    const QRect region = regionFor(parent, secondHalf);

    SplitEntry e;
    e.windowId = windowId;
    e.itemA = itemA;
    e.itemB = itemB;
    e.horizontalLine = !verticalLine;
    e.splitterKey = splitterKey;
    e.kind = kind;
    e.parentEntry = parent;
    e.rectA = region;
    e.rectB = region;
    const int first = verticalLine ? region.left() : region.top();
    const int last = verticalLine ? region.right() : region.bottom();
    const int line = size < 0 ? std::max(first, last + size) : std::min(last, first + size);
    if (verticalLine) {
        e.rectA.setRight(line);
        e.rectB.setLeft(line);
    } else {
        e.rectA.setBottom(line);
        e.rectB.setTop(line);
    }
    e.splitPos = line;
    if (size == 0) {
        e.rectA = QRect();
        e.splitterKey = -1;
    }
    if (line == last) {
        e.rectB = QRect();
        e.splitterKey = -1;
    }
    if (parent >= 0 && parent < index) {
        SplitEntry& p = entries[static_cast<size_t>(parent)];
        (secondHalf ? p.nextB : p.nextA) = index;
    }
    entries.push_back(e);
    if (itemA >= 0 && itemA < itemCount())
        items[static_cast<size_t>(itemA)].rect = e.rectA;
    if (itemB >= 0 && itemB < itemCount())
        items[static_cast<size_t>(itemB)].rect = e.rectB;
}

void WindowLayoutManager::splitOffProportional(int windowId, bool verticalLine, double fraction, int splitterKey,
                                               int parentId, bool secondHalf, int itemA, int itemB, int kind)
{
    const QRect region = regionFor(entryOf(parentId), secondHalf);
    const int extent = verticalLine ? region.right() - region.left() : region.bottom() - region.top();
    const double limit = std::abs(extent) + 1.0;
    const double size = std::clamp(fraction * extent, -limit, limit);
    splitOff(windowId, verticalLine, NoteMath::roundToInt(size), splitterKey, parentId, secondHalf, itemA, itemB, kind);
}

bool WindowLayoutManager::getWindowRects(int windowId, QRect* a, QRect* b) const
{
    const int index = entryOf(windowId);
    if (index < 0 || index >= entryCount())
        return false;
    const SplitEntry& e = entries[static_cast<size_t>(index)];
    if (a)
        *a = e.rectA;
    if (b)
        *b = e.rectB;
    return true;
}

void WindowLayoutManager::setSplitOffset(int windowId, int offset)
{
    const int index = entryOf(windowId);
    if (index > 0 && index < entryCount())
        entries[static_cast<size_t>(index)].splitOffset = offset;
}

int WindowLayoutManager::splitterAt(const QPoint& point, int* windowOut) const
{
    if (windowOut)
        *windowOut = -1;
    if (!clientRect.contains(point) || entryCount() <= 1)
        return -1;
    int index = 1;
    int last = -1;
    while (index > 0 && index < entryCount()) {
        const SplitEntry& e = entries[static_cast<size_t>(index)];
        last = index;
        const int c = e.horizontalLine ? point.y() : point.x();
        if (e.splitterKey >= 0) {
            if (e.kind == 0) {
                const int offset = e.horizontalLine ? e.splitOffset : 0;
                if (std::abs(c - e.splitPos - offset) <= grabDistance)
                    return e.splitterKey;
            } else if ((e.kind == 1 && e.rectA.contains(point)) || (e.kind == 2 && e.rectB.contains(point))) {
                return e.splitterKey;
            }
        }
        index = c >= e.splitPos ? e.nextB : e.nextA;
    }
    if (windowOut && last > 0) {
        const SplitEntry& e = entries[static_cast<size_t>(last)];
        if (e.rectA.contains(point))
            *windowOut = e.itemA;
        else if (e.rectB.contains(point))
            *windowOut = e.itemB;
    }
    return -1;
}

bool WindowLayoutManager::splitterBounds(int key, int windowId, QRect* out, bool* horizontal) const
{
    int matched = 0;
    QRect bounds;
    bool orientation = true;
    for (int i = 1; i < entryCount(); ++i) {
        const SplitEntry& e = entries[static_cast<size_t>(i)];
        if (e.splitterKey != key)
            continue;
        if (matched++ == 0)
            orientation = e.horizontalLine;
        bounds = bounds.united(e.rectA).united(e.rectB);
        if ((e.kind == 1 || e.kind == 2) && e.parentEntry > 0) {
            const SplitEntry& p = entries[static_cast<size_t>(e.parentEntry)];
            bounds = bounds.united(p.rectA).united(p.rectB);
        }
    }
    if (matched == 0)
        return false;
    const int own = entryOf(windowId);
    if (matched > 1 && own > 0 && own < entryCount() && entries[static_cast<size_t>(own)].horizontalLine == orientation) {
        // Several splits share the key: the drag travels only within this window's split.
        const SplitEntry& e = entries[static_cast<size_t>(own)];
        if (orientation) {
            bounds.setTop(e.rectA.top());
            bounds.setBottom(e.rectB.bottom());
        } else {
            bounds.setLeft(e.rectA.left());
            bounds.setRight(e.rectB.right());
        }
    }
    if (out)
        *out = bounds;
    if (horizontal)
        *horizontal = orientation;
    return true;
}

void WindowLayoutManager::setItemFromSplits(int key, int itemIndex, int leadingMargin, int trailingMargin)
{
    if (itemIndex < 0 || itemIndex >= itemCount())
        return;
    QRect span;
    bool horizontal = true;
    for (int i = 1; i < entryCount(); ++i) {
        const SplitEntry& e = entries[static_cast<size_t>(i)];
        if (e.splitterKey != key || (e.kind != 1 && e.kind != 2))
            continue;
        horizontal = e.horizontalLine;
        span = span.united(e.kind == 1 ? e.rectA : e.rectB);
    }
    // The margins apply along the split coordinate: top and bottom for horizontal lines.
    if (horizontal) {
        span.setTop(span.top() + leadingMargin);
        span.setBottom(span.bottom() + trailingMargin);
    } else {
        span.setLeft(span.left() + leadingMargin);
        span.setRight(span.right() + trailingMargin);
    }
    items[static_cast<size_t>(itemIndex)].rect = span.intersected(clientRect);
}

QRect WindowLayoutManager::measureLayout(const LayoutCallback& layout, const std::vector<int>& wanted, int width,
                                         int height)
{
    WindowLayoutManager trial(0);
    layout(trial, width, height);
    QRect bounds;
    for (int index : wanted)
        if (index >= 0 && index < trial.itemCount() && !trial.item(index).rect.isEmpty())
            bounds = bounds.united(trial.item(index).rect);
    return bounds;
}

void WindowLayoutManager::solveOuterSize(const LayoutCallback& layout, const std::vector<int>& wanted,
                                         int targetWidth, int targetHeight, int* outWidth, int* outHeight)
{
    using WindowLayoutManagerDetail::search;
    int width = 0;
    int height = targetHeight;
    for (int round = 0; round < 3; ++round) {
        const int h = height;
        width = search([&](int w) { return measureLayout(layout, wanted, w, h).width(); }, targetWidth);
        const int w = width;
        height = search([&](int hh) { return measureLayout(layout, wanted, w, hh).height(); }, targetHeight);
    }
    if (outWidth)
        *outWidth = width;
    if (outHeight)
        *outHeight = height;
}
