#include "Engine/session/TimeSelectionModel.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/viewmodel/FreqViewMarker.h"

#include <algorithm>

TimeSelectionModel::TimeSelectionModel(FreqViewModelInput* frequencyModel_, ViewRange* waveRange_)
    : frequencyModel(frequencyModel_)
    , waveRange(waveRange_)
    , marker(std::make_unique<TimeRulerMarkers::FreqViewMarker>(frequencyModel_))
{
    marker->setPosition(FrameRange(0, 10000), true);
}

TimeSelectionModel::~TimeSelectionModel() = default;

void TimeSelectionModel::setVisibleRange(FrameRange range)
{
    if (range.start < 0)
        range.moveTo(0);
    visibleRange.setRange(range);
}

bool TimeSelectionModel::ensurePendingRangeVisible()
{
    FrameRange r = visibleRange.range;
    const int w = r.length();
    const int h = frequencyModel->hop;
    const int p0 = frequencyModel->pendingColumnRange.start * h;
    const int p1 = frequencyModel->pendingColumnRange.end * h;
    if (w <= p1 - p0)
        r = FrameRange(p0, p1);
    else if (p0 < r.start)
        r = FrameRange(p0, p0 + w);
    else if (p1 > r.end)
        r = p1 - w < 0 ? FrameRange(0, w) : FrameRange(p1 - w, p1);
    const bool changed = visibleRange.setRange(r);
    return changed || visibleRange.level < 2;
}

void TimeSelectionModel::setSampleRate(int rate)
{
    sampleRate = rate;
    secondsPerFrame = rate > 0 ? 1.0 / rate : 1.0;
    frequencyModel->secondsPerFrame = secondsPerFrame;
}

void TimeSelectionModel::setDisplayMode(int mode)
{
    if (!frequencyModel->setDisplayMode(mode, cursorFrame))
        return;
    waveRange->invalidate(0);
    visibleRange.invalidate(2);
    waveRange->hasSpectrogram = frequencyModel->getDisplayMode()->showsSpectrogram();
}

void TimeSelectionModel::setCursor(int frame, bool tag)
{
    cursorTag = tag;
    if (frame == cursorFrame)
        return;
    cursorFrame = frame;
    visibleRange.invalidate(ViewRange::Level::CursorOnly);
    frequencyModel->markDirty(FreqViewModelInput::DirtyLevel::Cursor);
    waveRange->invalidate(ViewRange::Level::CursorOnly);
}

void TimeSelectionModel::setSelection(FrameRange s, int followMode, int offset)
{
    if (s == selection)
        return;
    selection = s;
    frequencyModel->selection = s;
    frequencyModel->markDirty(FreqViewModelInput::DirtyLevel::Selection);
    waveRange->invalidate(ViewRange::Level::RangeOrSelection);
    visibleRange.invalidate(ViewRange::Level::RangeOrSelection);
    if (followMode == 0)
        return;

    const int h = frequencyModel->hop;
    const int left = frequencyModel->visibleColumnRange.start * h;
    const int right = frequencyModel->visibleColumnRange.end * h;
    const int w = right - left;
    int a = 0;
    int b = 0;
    switch (followMode) {
    case 1: // the selection end sits `offset` frames left of the right edge
        b = s.end + offset;
        a = b - w;
        break;
    case 2: // the end `offset` frames right of the left edge; the window never moves forward
        b = std::min(s.end + w - offset, right);
        a = b - w;
        break;
    case -1: // the start `offset` frames left of the right edge
        a = std::max(s.start + offset - w, 0);
        b = a + w;
        break;
    case -2: // the start `offset` frames right of the left edge
        a = std::max(s.start - offset, 0);
        b = a + w;
        break;
    default:
        break;
    }
    frequencyModel->setFrameRangeAndHop(FrameRange(a, b));
}

void TimeSelectionModel::followRecording(int totalFrames, bool moveCursor, bool syncReticule, int cursor)
{
    FreqViewModelInput& input = *frequencyModel;
    input.setTotalFrames(totalFrames);
    const int n = input.getAnalysisFrameCount() + 1;
    if (syncReticule)
        input.syncReticuleFrame(n);

    const int e = visibleRange.range.end;
    const int p = input.hop * input.pendingColumnRange.end;
    const int wc = input.hop * input.width;
    if (n >= e || p > e) {
        // While recording the window grows from frame 0: by a screen, to the pending end, or by a
        // fifth, whichever reaches furthest.
        const int end = std::max({e + wc, p, NoteMath::roundToInt(1.2 * e)});
        visibleRange.setRange(FrameRange(0, end));
    }
    if (moveCursor) {
        const int target = cursor == 0 ? totalFrames : cursor;
        cursorTag = false;
        if (target != cursorFrame)
            setCursor(target, false);
    }
    waveRange->invalidate(1);
    visibleRange.invalidate(1);
}

void TimeSelectionModel::freezeFrequencyRange()
{
    frequencyModel->freezeRange();
}

void TimeSelectionModel::synchronizeReticule()
{
    frequencyModel->synchronizeReticule();
}

bool TimeSelectionModel::previewSelection()
{
    if (selection.isEmpty())
        return false;
    frequencyModel->previewFrameRange(selection);
    frequencyModel->setRangeFrozen(true);
    return frequencyModel->getDirtyLevel() < FreqViewModelInput::nothingPending;
}

void TimeSelectionModel::snapshot(bool withSelection)
{
    visibleRange.set(visibleRange.range, visibleRange.extent);
    publishedCursor = cursorFrame;
    if (withSelection)
        publishedSelection = selection;
}

void TimeSelectionModel::invalidate(int level)
{
    visibleRange.invalidate(level);
    waveRange->invalidate(level);
}
