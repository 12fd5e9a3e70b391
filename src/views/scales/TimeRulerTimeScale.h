#pragma once
// TimeRulerTimeScale: the time axis under the time ruler. Its range is the time model's visible
// window (frames × seconds per frame) and its length the pixels the ruler draws that window over
// (its columns of whole frames, less than its width by the label margin and rounding); a drag or an
// automatic scroll moves that window rather than the frequency views' range, and the wheel zooms
// freely unless Ctrl is held (the opposite of the other time scales).
//
// Threads: main thread only.

#include "Engine/viewmodel/TimeRulerListener.h"
#include "views/scales/TimeScaleBase.h"

class TimeRulerTimeScale : public TimeScaleBase, public TimeRulerListener
{
    Q_OBJECT

public:
    static constexpr int menuId = 8;

    TimeRulerTimeScale(FileSession* session, RangedViewBase* followedView, MultiRhiWindow* parent, int paneId);
    ~TimeRulerTimeScale() override;

    int contextMenuId() override { return menuId; }
    void dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue) override;
    void autoScrollBy(int pixels) override;
    /// The frame (of the time model) under the press point.
    double dragStartValue() override;
    /// Free zoom unless Ctrl is held.
    bool freeZoomWith(Qt::KeyboardModifiers modifiers) const override { return !TimeScaleBase::freeZoomWith(modifiers); }
    void drawScale(QPainter* painter) override;

    void onTimeRulerRangeChanged() override { onTimeRulerChanged(); }
    /// Range from the time model's visible window; repaint.
    void onTimeRulerChanged() override;
    void onTimeRulerCursorMoved(double seconds) override { onCursorMovedTo(seconds); }

private:
    void moveVisibleRange(int shift);
};
