#pragma once
// DragSelectTempl: dragging a selection along the time axis. Without `modify` the selection runs
// from the press to the pointer; with it the edge nearer the press moves (Alt: the whole
// selection moves, keeping its length). Dragged frames stick to multiples of 256 frames near
// them. With `autoScroll` a pointer in a border region scrolls the view by repeat-timer steps and
// drags the moving edge with it; without it each move ends with the family's ownDragStep and
// each repeat-timer tick goes to its ownDragTimer (a family that scrolls its own way). The
// release moves the cursor (to the selection start, or to the release point when the drag
// changed nothing).
//
// Base is the family's state base (see FreqViewStates::FreqViewState for the operations used).
// Threads: main thread only.

#include "core/FrameRange.h"
#include "views/framework/EdgeAutoScroll.h"
#include "views/framework/GuiControllerQt.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

template <typename Base, bool autoScroll, bool modify>
class DragSelectTempl : public Base
{
public:
    using Base::Base;

    bool allowsFineDrag() override { return true; }

    bool enter() override
    {
        scroll = EdgeAutoScroll();
        this->pane().endHover();
        this->pane().clearUICursor();
        startSelection = this->sessionSelection();
        startLength = startSelection.end - startSelection.start;
        const double anchorPixel = this->timeCoordinate(this->controller->anchor());
        if constexpr (!modify) {
            anchorFrame = snapped(anchorPixel);
            endDragged = true;
        } else {
            const double f = this->frameAtPixel(anchorPixel);
            endDragged = std::abs(f - startSelection.end) <= std::abs(f - startSelection.start);
            anchorFrame = endDragged ? startSelection.start : startSelection.end;
        }
        return true;
    }

    bool exit(int) override
    {
        this->setDragMarker(0);
        this->pane().stopAutoScroll();
        return true;
    }

    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override
    {
        const int t = this->timeCoordinate(point);
        if constexpr (autoScroll) {
            if (scroll.update(t, this->timeExtent(), this->firstVisibleColumn(), this->endVisibleColumn(),
                              this->columnCount()))
                this->pane().startAutoScroll();
            if (scroll.active)
                return true;
        }
        if (this->usesHoverCursor())
            this->setDragMarker(3);
        this->pane().setUICursor(point, false, false, false);
        const int m = snapped(t);
        if constexpr (!modify) {
            this->requestSelection(anchorFrame, m);
        } else if (!(modifiers & Qt::AltModifier)) {
            this->requestSelection(std::min(anchorFrame, m), std::max(anchorFrame, m));
            startLength = std::abs(m - anchorFrame);
        } else {
            anchorFrame = endDragged ? m - startLength : m + startLength;
            this->requestSelection(std::min(anchorFrame, m), std::max(anchorFrame, m));
        }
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
            const double fpp = this->framesPerPixel();
            double move = scroll.selectionStep() * fpp;
            const bool alt = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
            if constexpr (modify)
                move *= 0.5;
            const FrameRange s = this->sessionSelection();
            const int shift = int(std::lround(scroll.towardsEnd ? move : -move));
            // The edge away from the anchor moves in the scroll direction.
            bool startMoves = s.start != anchorFrame;
            if (s.start != anchorFrame && s.end != anchorFrame)
                startMoves = !scroll.towardsEnd;
            int first = s.start;
            int end = s.end;
            if (modify && alt) {
                first += shift;
                end += shift;
            } else if (startMoves) {
                first += shift;
            } else {
                end += shift;
            }
            const int edge = scroll.towardsEnd ? (startMoves ? -1 : 1) : (startMoves ? -2 : 2);
            this->requestSelection(first, end, edge, int(std::lround(fpp * 15)));
            return true;
        }
    }

    bool onLeftButtonUp(Qt::KeyboardModifiers, const QPoint& point) override
    {
        this->controller->setState(0);
        const FrameRange s = this->sessionSelection();
        int frame = s.start;
        if (s.start == startSelection.start && s.end == startSelection.end)
            frame = snapped(this->timeCoordinate(point));
        frame = std::max(frame, 0);
        this->releaseAtFrame(frame);
        return true;
    }

    const EdgeAutoScroll& autoScrollState() const { return scroll; }

protected:
    int snapped(double pixel) const
    {
        return EdgeAutoScroll::snappedFrame(
            pixel, [this](double p) { return this->frameAtPixel(p); }, [this](double f) { return this->pixelOfFrame(f); });
    }

    EdgeAutoScroll scroll;
    bool endDragged = true;
    int anchorFrame = 0;
    int startLength = 0;
    FrameRange startSelection;
};
