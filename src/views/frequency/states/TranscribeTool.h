#pragma once
// FreqViewStates::TranscribeTool: the transcribe tool's selection drag. Each further press turns
// the current selection into a note slider and starts a new drag; the release keeps the
// selection; a left double-click or a right release leaves the tool, which ends with the
// selection from the start frame to the last position.
//
// Threads: main thread only.

#include "views/frequency/states/FreqViewDragStates.h"

namespace FreqViewStates {

class TranscribeTool : public DragSelect
{
public:
    using DragSelect::DragSelect;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool isTranscribing() const override { return true; }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onLeftButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onRightButtonDown(Qt::KeyboardModifiers, const QPoint&) override { return true; }
    bool onRightButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onKeyDown(int, int, Qt::KeyboardModifiers) override { return true; }

private:
    void startDrag();
    int startFrame = 0;
};

} // namespace FreqViewStates
