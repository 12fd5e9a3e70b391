#pragma once
// MoveCursorTempl: dragging the play cursor along the time axis; with `autoScroll` a pointer in a
// border region scrolls the view by repeat-timer steps and carries the cursor with it; without it
// each move ends with the family's ownDragStep and each repeat-timer tick goes to its
// ownDragTimer. The release is handed on to the wait state, which places the cursor frame.
//
// Base is the family's state base (see FreqViewStates::FreqViewState for the operations used).
// Threads: main thread only.

#include "views/framework/EdgeAutoScroll.h"
#include "views/framework/GuiControllerQt.h"
#include "views/framework/GuiState.h"

#include <QGuiApplication>

#include <algorithm>

template <typename Base, bool autoScroll>
class MoveCursorTempl : public Base
{
public:
    using Base::Base;

    bool allowsFineDrag() override { return true; }

    bool enter() override
    {
        scroll = EdgeAutoScroll();
        QPoint anchor = this->controller->anchor();
        const QPoint before = anchor;
        this->pane().adjustUICursorPoint(anchor);
        if (anchor != before)
            this->controller->setMousePosition(anchor);
        this->pane().setUICursor(anchor, true, true, true);
        return true;
    }

    bool exit(int) override
    {
        this->pane().stopAutoScroll();
        this->pane().clearHover(false);
        return true;
    }

    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        if constexpr (autoScroll) {
            if (scroll.update(this->timeCoordinate(point), this->timeExtent(), this->firstVisibleColumn(),
                              this->endVisibleColumn(), this->columnCount()))
                this->pane().startAutoScroll();
            if (scroll.active)
                return true;
        }
        this->pane().setUICursor(point, true, true, true);
        this->placeCursorAt(modifiers, this->timeCoordinate(point), false, true);
        if constexpr (!autoScroll)
            this->ownDragStep(modifiers, point);
        return true;
    }

    bool onTimer(int) override
    {
        if constexpr (!autoScroll) {
            return this->ownDragTimer();
        } else {
            if (!scroll.active) {
                this->pane().stopAutoScroll();
                return true;
            }
            const int n = scroll.cursorStep();
            const int moved = this->scrollTimeBy(scroll.towardsEnd ? n : -n);
            if (moved != 0) {
                const int cursor = this->cursorFrame();
                const int frame = std::clamp(cursor + moved, 0, std::max(0, this->totalFrames()));
                const bool clearing =
                    !this->lockSelection() || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
                this->setCursorFrame(frame, clearing, true, true);
                this->finishCursorDrag();
            }
            return true;
        }
    }

    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        this->controller->setState(0);
        if (GuiState* next = this->controller->currentState())
            next->onLeftButtonUp(modifiers, point);
        return true;
    }

    const EdgeAutoScroll& autoScrollState() const { return scroll; }

protected:
    EdgeAutoScroll scroll;
};
