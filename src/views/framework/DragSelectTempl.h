#pragma once
// DragSelectTempl: dragging a selection. Without `modify` a new selection runs from the press to
// the pointer; with `modify` one edge of the existing selection follows the pointer (the one
// nearer the press), and with Alt the whole selection moves, keeping its length. Frames snap to
// multiples of 256 near them (TimeAxisSnap). With `autoScroll` the view scrolls while the pointer
// stays in a border region (EdgeAutoScroll); without it every move runs the family's own drag
// step instead. The release moves the cursor to the selection's start (or, when the drag changed
// nothing, to the release point) and finishes the selection.
//
// Base: a family state base with the members listed in TimeAxisStateHooks.h.
// Units: frames; pixels along the time axis. Threads: main thread only.

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "core/FrameRange.h"
#include "views/framework/EdgeAutoScroll.h"
#include "views/framework/GuiControllerQt.h"
#include "views/framework/RangedViewBase.h"
#include "views/framework/TimeAxisStateHooks.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

template <class Base, bool autoScroll, bool modify>
class DragSelectTempl : public Base
{
public:
    template <class... Args>
    explicit DragSelectTempl(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    bool enter() override
    {
        scroll = EdgeAutoScroll();
        RangedViewBase* pane = this->rangedPane();
        pane->endHover();
        pane->clearUICursor();
        startSelection = this->session()->getViewData().timeSelection.selection;
        startLength = startSelection.length();
        const int a = TimeAxisSnap::snappedFrame(*this, this->timeCoordinate(this->controller->anchor()));
        if (!modify) {
            anchorFrame = a;
        } else {
            endMoves = std::abs(a - startSelection.end) <= std::abs(a - startSelection.start);
            anchorFrame = endMoves ? startSelection.start : startSelection.end;
        }
        return true;
    }
    bool exit(int) override
    {
        this->rangedPane()->stopAutoScroll();
        return true;
    }
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        const int t = this->timeCoordinate(point);
        if (autoScroll && scroll.update(this->rangedPane(), this->session(), t, this->timeExtent()))
            return true;
        const int p[2] = {point.x(), point.y()};
        this->rangedPane()->setUICursor(p, false, false, false);
        const int m = TimeAxisSnap::snappedFrame(*this, t);
        if (!modify) {
            this->applySelection(FrameRange(anchorFrame, m), 0, 0);
        } else if (!(modifiers & Qt::AltModifier)) {
            this->applySelection(FrameRange(std::min(anchorFrame, m), std::max(anchorFrame, m)), 0, 0);
            startLength = std::abs(m - anchorFrame);
        } else {
            anchorFrame = endMoves ? m - startLength : m + startLength;
            this->applySelection(FrameRange(std::min(anchorFrame, m), std::max(anchorFrame, m)), 0, 0);
        }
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
        if (n >= 16 && n < 100)
            n = 15;
        double amount = n * this->framesPerPixel();
        if (modify)
            amount /= 2.0;
        const int step = NoteMath::roundToInt(scroll.towardsEnd ? amount : -amount);
        FrameRange s = this->session()->getViewData().timeSelection.selection;
        const bool moveEnd = scroll.towardsEnd ? s.end != anchorFrame || s.start == anchorFrame : s.start == anchorFrame;
        const bool both = modify && (QGuiApplication::keyboardModifiers() & Qt::AltModifier);
        if (both || moveEnd)
            s.end += step;
        if (both || !moveEnd)
            s.start += step;
        const int edge = (moveEnd ? 1 : -1) * (scroll.towardsEnd ? 1 : 2);
        this->applySelection(s, edge, NoteMath::roundToInt(this->framesPerPixel() * 15));
        return true;
    }
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        this->controller->setState(0);
        FileSession* session = this->session();
        const FrameRange s = session->getViewData().timeSelection.selection;
        int frame = s.start;
        if (s == startSelection)
            frame = TimeAxisSnap::snappedFrame(*this, this->timeCoordinate(point));
        frame = std::max(frame, 0);
        (void)modifiers;
        if (frame > session->getViewData().timeSelection.getVisibleRange().end)
            return true;
        AppEngine* engine = session->getAppEngine();
        engine->setCursorFrame(frame, false, true, false);
        engine->finishSelection(false);
        return true;
    }
    bool allowsFineDrag() override { return true; }

    EdgeAutoScroll scroll;
    int anchorFrame = 0;
    int startLength = 0;
    FrameRange startSelection;
    /// Which edge the drag moves (modify only): the end, else the start.
    bool endMoves = true;
};
