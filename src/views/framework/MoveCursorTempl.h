#pragma once
// MoveCursorTempl: dragging the play cursor. The cursor follows the pointer through the family's
// cursor placement; with `autoScroll` the view scrolls in the border regions (EdgeAutoScroll) and
// the cursor moves with it; without it every move and timer tick runs the family's own step. The
// release goes to the wait state, which places the cursor.
//
// Base: a family state base with the members listed in TimeAxisStateHooks.h.
// Threads: main thread only.

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/EdgeAutoScroll.h"
#include "views/framework/GuiControllerQt.h"
#include "views/framework/RangedViewBase.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

template <class Base, bool autoScroll>
class MoveCursorTempl : public Base
{
public:
    using Base::Base;

    bool enter() override
    {
        scroll = EdgeAutoScroll();
        RangedViewBase* pane = this->rangedPane();
        QPoint anchor = this->controller->anchor();
        const QPoint before = anchor;
        pane->adjustUICursorPoint(anchor);
        if (anchor != before)
            this->controller->setMousePosition(anchor);
        const int p[2] = {anchor.x(), anchor.y()};
        pane->setUICursor(p, true, true, true);
        return true;
    }
    bool exit(int) override
    {
        RangedViewBase* pane = this->rangedPane();
        pane->stopAutoScroll();
        pane->clearHover(false);
        return true;
    }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        const int t = this->timeCoordinate(point);
        if (autoScroll && scroll.update(this->rangedPane(), this->session(), t, this->timeExtent()))
            return true;
        const int p[2] = {point.x(), point.y()};
        this->rangedPane()->setUICursor(p, true, true, true);
        this->placeCursor(modifiers, t, false, true);
        if (!autoScroll)
            this->familyDragStep(modifiers, point);
        return true;
    }
    bool onTimer(int) override
    {
        if (!autoScroll)
            return this->familyTimer();
        if (!scroll.active) {
            this->rangedPane()->stopAutoScroll();
            return true;
        }
        int n = std::abs(scroll.distance);
        n = (n >= 16 && n < 100) ? 7 : std::max(n / 2, 1);
        FileSession* session = this->session();
        FileSessionViewData& view = session->getViewData();
        const int before = view.freqViewInput.hop * view.freqViewInput.pendingColumnRange.start;
        this->scrollColumns(scroll.towardsEnd ? -n : n);
        const int moved = view.freqViewInput.hop * view.freqViewInput.pendingColumnRange.start - before;
        if (moved != 0) {
            const int frame = std::clamp(view.timeSelection.cursorFrame + moved, 0,
                                         std::max(view.freqViewInput.totalFrames, 0));
            const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
            const bool clear = (modifiers & Qt::ControlModifier) || !session->getAppEngine()->getOptions().lockSelection2;
            AppEngine* engine = session->getAppEngine();
            engine->setCursorFrame(frame, clear, true, true);
            engine->finishSelection(true);
        }
        return true;
    }
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        this->controller->setState(0);
        GuiState* now = this->controller->currentState();
        return now ? now->onLeftButtonUp(modifiers, point) : true;
    }
    bool allowsFineDrag() override { return true; }

    EdgeAutoScroll scroll;
};
