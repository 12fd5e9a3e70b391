#pragma once
// EnterDragSelectTempl: a press that may become a selection drag. It shows the time cursor at
// the press; a move of at least minSelectionSizePx along the time axis goes on to the family's
// drag-select state (not while lockSelection2 is on without Command), a release places the
// cursor frame there instead, as the family's wait state would (Base::clickMayAnimate: whether
// a click outside the frequency views' window carries the window there, animated).
//
// Base is the family's state base (pane(), timeCoordinate, lockSelection, minSelectionSizePx,
// placeCursorAt). Threads: main thread only.

#include "views/framework/GuiControllerQt.h"

#include <cstdlib>

template <typename Base>
class EnterDragSelectTempl : public Base
{
public:
    EnterDragSelectTempl(GuiControllerQt* controller, typename Base::Pane* pane, int next)
        : Base(controller, pane),
          nextState(next)
    {
    }

    bool allowsFineDrag() override { return true; }

    bool enter() override
    {
        QPoint anchor = this->controller->anchor();
        const QPoint before = anchor;
        this->pane().adjustUICursorPoint(anchor);
        if (anchor != before)
            this->controller->setMousePosition(anchor);
        this->pane().clearUICursor();
        this->pane().setUICursor(anchor, true, false, true);
        return true;
    }

    bool exit(int) override
    {
        this->pane().clearUICursor();
        return true;
    }

    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        this->pane().setUICursor(point, false, false, true);
        if (!(modifiers & Qt::ControlModifier) && this->lockSelection())
            return true;
        const int travelled = std::abs(this->timeCoordinate(point) - this->timeCoordinate(this->controller->anchor()));
        if (travelled < this->minSelectionSizePx())
            return true;
        this->controller->setState(unsigned(nextState));
        return true;
    }

    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        this->controller->setState(0);
        this->placeCursorAt(modifiers, this->timeCoordinate(point), Base::clickMayAnimate, false);
        return true;
    }

    int nextState;
};
