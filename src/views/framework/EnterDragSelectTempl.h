#pragma once
// EnterDragSelectTempl: a press that may become a selection drag. The cursor is shown at the
// press; once the pointer has travelled the options' minSelectionSizePx along the time axis (and,
// with lockSelection2 on, only while Ctrl -- Command on macOS -- is held) the controller goes on
// to `nextState`; a release before that places the cursor instead.
//
// Base: a family state base with the members listed in TimeAxisStateHooks.h.
// Threads: main thread only.

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/GuiControllerQt.h"
#include "views/framework/RangedViewBase.h"
#include "views/framework/TimeAxisStateHooks.h"

#include <cstdlib>

template <class Base>
class EnterDragSelectTempl : public Base
{
public:
    template <class... Args>
    EnterDragSelectTempl(int next, Args&&... args) : Base(std::forward<Args>(args)...), nextState(next)
    {
    }

    bool enter() override
    {
        RangedViewBase* pane = this->rangedPane();
        QPoint anchor = this->controller->anchor();
        const QPoint before = anchor;
        pane->adjustUICursorPoint(anchor);
        if (anchor != before)
            this->controller->setMousePosition(anchor);
        pane->clearUICursor();
        const int p[2] = {anchor.x(), anchor.y()};
        pane->setUICursor(p, true, false, true);
        return true;
    }
    bool exit(int) override
    {
        this->rangedPane()->clearUICursor();
        return true;
    }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        const int p[2] = {point.x(), point.y()};
        this->rangedPane()->setUICursor(p, false, false, true);
        const Options::SkarnelOptions& options = this->session()->getAppEngine()->getOptions();
        if (!(modifiers & Qt::ControlModifier) && options.lockSelection2)
            return true;
        if (std::abs(this->timeCoordinate(point) - this->timeCoordinate(this->controller->anchor())) <
            options.minSelectionSizePx)
            return true;
        this->controller->setState(static_cast<unsigned>(nextState));
        return true;
    }
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        this->controller->setState(0);
        this->placeCursor(modifiers, this->timeCoordinate(point), false, false);
        return true;
    }
    bool allowsFineDrag() override { return true; }

    int nextState;
};
