// FreqViewModelInput: zooming, scrolling and following the play cursor.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelInput.h"

#include <algorithm>
#include <cmath>

int FreqViewModelInput::setFrameRangeAndHop(const FrameRange& frames)
{
    setTimeRangeFromFramesSorted(frames.start, frames.end);
    int covered = 0;
    int newHop = hop;
    displayMode->computeHopAndSpan(*this, frames.end - frames.start, &covered, &newHop);
    if (newHop != hop)
        setHop(newHop);
    if (covered > 0) {
        const int start = ColumnArithmetic::mul(hop, ColumnArithmetic::roundToInt(double(frames.start) / hop));
        setFrameRange(start, ColumnArithmetic::add(start, covered));
    }
    return ColumnArithmetic::mul(hop, pendingColumnRange.start);
}

void FreqViewModelInput::zoomInAt(int frame)
{
    int covered = 0;
    int newHop = hop;
    displayMode->computeHopAndSpan(*this, ColumnArithmetic::roundToInt(double(visibleColumns) * hop * 0.5), &covered, &newHop);
    setFrameRangeAndHop(FrameRange(frame - covered / 2, frame + covered / 2));
}

void FreqViewModelInput::zoomOutAt(int frame)
{
    const int span = ColumnArithmetic::mul(visibleColumns, hop);
    if (totalFrames < span)
        return;
    int covered = 0;
    int newHop = hop;
    displayMode->computeHopAndSpan(*this, ColumnArithmetic::mul(span, 2), &covered, &newHop);
    setFrameRangeAndHop(FrameRange(frame - covered / 2, frame + covered / 2));
}

void FreqViewModelInput::centreAt(int frame)
{
    int covered = 0;
    int newHop = hop;
    displayMode->computeHopAndSpan(*this, ColumnArithmetic::mul(visibleColumns, hop), &covered, &newHop);
    setFrameRangeAndHop(FrameRange(frame - covered / 2, frame + covered / 2));
}

void FreqViewModelInput::zoomToSpanAt(int frame, int halfSpan)
{
    int covered = 0;
    int newHop = hop;
    displayMode->computeHopAndSpan(*this, ColumnArithmetic::mul(halfSpan, 2), &covered, &newHop);
    if (newHop != hop)
        setHop(newHop);
    const int startColumn = ColumnArithmetic::roundToInt((frame - covered / 2.0) / hop);
    const int start = ColumnArithmetic::mul(startColumn, hop);
    setFrameRange(start, ColumnArithmetic::add(start, covered));
}

void FreqViewModelInput::scrollByTenths(double steps)
{
    const int step = std::max(1, ColumnArithmetic::roundToInt(0.1 * visibleColumnRange.length()));
    const int delta = ColumnArithmetic::saturate(std::trunc(step * steps));
    const FrameRange moved(ColumnArithmetic::add(visibleColumnRange.start, delta),
                           ColumnArithmetic::add(visibleColumnRange.end, delta));
    pendingColumnRange = clampColumnRange(moved);
    markDirty(3);
    applyPendingRange();
}

void FreqViewModelInput::resetColumnRange()
{
    displayMode->resetColumnCount(*this);
    pendingColumnRange = clampColumnRange(FrameRange(0, visibleColumns));
    if (pendingColumnRange != visibleColumnRange)
        markDirty(3);
}

void FreqViewModelInput::followPage(int frame)
{
    followLock = 0;
    const std::int64_t first = std::int64_t(pendingColumnRange.start) * hop;
    const std::int64_t end = std::int64_t(pendingColumnRange.end) * hop;
    if (first <= frame && frame < end)
        return;
    const std::int64_t length = std::int64_t(visibleColumns) * hop;
    if (length <= 0)
        return;
    const std::int64_t k = ColumnArithmetic::floorDiv(frame, length);
    const int pageStart = ColumnArithmetic::saturate(k * length);
    const int pageEnd = ColumnArithmetic::saturate((k + 1) * length);
    setTimeRangeFromFramesSorted(pageStart, pageEnd);
    FrameRange columns(pageStart / hop, pageEnd / hop);
    columns.shiftToNonNegative();
    pendingColumnRange = columns;
    markDirty(3);
}

void FreqViewModelInput::followCursor(int frame)
{
    const int h = hop;
    const int c = frame / h;
    FrameRange& pending = pendingColumnRange;
    const int n = pending.length();
    const int half = std::max(1, n / 2);
    scrollFraction = 0.0f;

    const std::int64_t spanStart = std::int64_t(pending.start) * h;
    const std::int64_t spanEnd = std::int64_t(pending.end) * h;
    const bool selectionInSpan =
        !selection.isEmpty() && spanStart <= selection.start && selection.end <= spanEnd;

    if (!followContinuously || selectionInSpan) {
        followPage(frame);
    } else if (visibleColumnRange.end >= totalColumns && frame >= spanStart) {
        // The end of the file is in view: it stays there.
        followLock = 0;
    } else {
        const int centre = pending.start + half;
        const int previous = reticuleFrame / h;
        const bool snap = c == centre || (c >= centre && previous <= centre) || followLock != 0
            || c < pending.start || c >= pending.end;
        if (snap) {
            scrollFraction = static_cast<float>(double(frame) / h - c);
            pending = FrameRange(c - half, c - half + n);
            followLock = 1;
            if (pending.start < 0)
                pending = FrameRange(0, n);
        } else if (c > centre) {
            // Catch up with a cursor running ahead of the centre, faster the further ahead it is.
            const int advance = c - previous;
            const double factor = 1.1 + (c - centre) * 3.0 / half;
            int step = ColumnArithmetic::roundToInt(advance * factor);
            if (advance >= step)
                step += 1;
            pending = FrameRange(pending.start + step, pending.end + step);
            if (c <= pending.start + half) {
                followLock = 1;
                pending = FrameRange(c - half, c - half + n);
            }
        }

        // Keep the view inside a selection that holds the cursor and is longer than the view.
        if (selection.start <= frame && frame < selection.end && std::int64_t(selection.length()) > spanEnd - spanStart) {
            const int selectionFirst = selection.start / h;
            const int selectionLast = selection.end / h;
            if (pending.start < selectionFirst && pending.start < visibleColumnRange.start) {
                pending.moveTo(selectionFirst);
                followLock = 0;
            } else if (pending.end > selectionLast) {
                pending.moveEndTo(selectionLast);
                followLock = 0;
            }
        }
        // Keep the view inside the file when the file fills it.
        if (totalColumns >= n) {
            if (pending.end > totalColumns) {
                pending.moveEndTo(totalColumns);
                followLock = 0;
            }
            if (pending.start < 0) {
                pending.moveTo(0);
                followLock = 0;
            }
        }
    }

    reticuleFrame = frame;
    if (pendingColumnRange != visibleColumnRange) {
        markDirty(3);
        setTimeRangeFromFramesSorted(ColumnArithmetic::mul(pending.start, h), ColumnArithmetic::mul(pending.end, h));
    }
}
