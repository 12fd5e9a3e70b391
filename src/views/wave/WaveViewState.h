#pragma once
// WaveViewStates::WaveViewState: the base of the waveform pane's interaction states. It gives the
// shared time-axis templates (TimeAxisStateHooks.h) the pane, its time coordinate (x) and the
// pixel mapping of the pane's range, and gives every state of the family its release behaviour:
// back to the wait state, which then handles the same release.
//
// Threads: main thread only.

#include "core/FrameRange.h"
#include "views/framework/GuiState.h"

class FileSession;
class RangedViewBase;
class WaveViewBase;

namespace WaveViewStates {

class WaveViewState : public GuiState
{
public:
    WaveViewState(GuiControllerQt* controller, WaveViewBase* pane);

    bool exit(int nextIndex) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool allowsFineDrag() override { return true; }
    virtual int timeCoordinate(const QPoint& point) const { return point.x(); }

    // ---- what the shared templates use ----
    RangedViewBase* rangedPane() const;
    FileSession* session() const;
    int timeExtent() const;
    double frameAtPixel(double pixel) const;
    double pixelOfFrame(double frame) const;
    double framesPerPixel() const;
    void placeCursor(Qt::KeyboardModifiers modifiers, int x, bool mayAnimate, bool flag);
    void applySelection(FrameRange range, int followMode, int offset);
    void scrollColumns(int columns);
    void familyDragStep(Qt::KeyboardModifiers, const QPoint&) {}
    bool familyTimer() { return true; }

protected:
    WaveViewBase* pane; // not owned
};

} // namespace WaveViewStates
