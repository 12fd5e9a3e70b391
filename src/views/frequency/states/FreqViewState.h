#pragma once
// FreqViewStates::FreqViewState: the base of the interaction states of a frequency pane. It
// supplies what the shared state templates need of a pane family (time coordinate, extent,
// pixel-to-frame mapping, cursor placement, selection, auto-scroll columns), the hit test every
// state uses (which also sets the pointer's cursor shape), and the slider double-click.
//
// Hit parts: the note-slider codes of SliderHit (2 a line's label box, which plays the line; 3 near
// a line, which moves the slider in frequency; 4 and 5 the start and end edge; 6 the reposition
// box; 7 and 8 the overtone and undertone limit) and the pane's own: 9 a selection edge, 10 a
// frequency filter band's control (its code in filterPart), 11 a tone ruler, 13 a label hit point
// of the spectrogram.
//
// Threads: main thread only.

#include "core/FrameRange.h"
#include "Engine/session/SliderHit.h"
#include "views/framework/GuiState.h"

class FrequencyView;

namespace FreqViewStates {

enum StateIndex : unsigned {
    waitState = 0,
    moveState = 1,
    moveOvertoneLimitState = 2,
    moveUndertoneLimitState = 3,
    playFocusFrequencyState = 4,
    enterDragSelectState = 5,
    dragSelectState = 6,
    modifyDragSelectState = 7,
    resizeSliderState = 8,
    repositionSliderState = 9,
    modifyFrequencyFilterState = 10,
    filterStrengthSliderState = 11,
    enterTranscribeToolState = 12,
    transcribeToolState = 13,
    traceSpectrumState = 14,
    moveCursorState = 15,
    moveRulerState = 16,
};

enum HitPart : int {
    partNone = 0,
    partLabel = 2,
    partLine = 3,
    partStartEdge = 4,
    partEndEdge = 5,
    partReposition = 6,
    partOvertoneLimit = 7,
    partUndertoneLimit = 8,
    partSelectionEdge = 9,
    partFilter = 10,
    partRuler = 11,
    partUnhandled = 12,
    partLabelPoint = 13,
};

/// The parts that count as a note slider for the context menu.
bool isNoteSliderPart(int part);
/// Which cursor lines a hover over the part asks for: bit 0 time, bit 1 frequency.
int cursorLinesForPart(int part);
/// The snap mode in effect: the options' snapMode, with Alt its partner (0<->2, 1<->3).
int effectiveSnapMode(Qt::KeyboardModifiers modifiers);

/// Moves the cursor frame to a time coordinate of the pane (see the implementation).
void placeCursor(FrequencyView& view, Qt::KeyboardModifiers modifiers, int coordinate, bool animate, bool flag);

class FreqViewState : public GuiState
{
public:
    using Pane = FrequencyView;

    FreqViewState(GuiControllerQt* controller, FrequencyView* view);

    bool enter() override { return true; }
    bool exit(int nextIndex) override
    {
        (void)nextIndex;
        return true;
    }
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onLeftButtonDoubleClick(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool allowsFineDrag() override { return true; }

    virtual int timeCoordinate(const QPoint& point) const;
    virtual void enterTranscribeTool();
    virtual bool isTranscribing() const { return false; }

    /// Hit-tests a pane point and sets the pointer's cursor shape.
    SliderHit hitTest(const QPoint& point, Qt::KeyboardModifiers modifiers);
    /// A frequency filter band's control under the point: part 10 with the band and its control
    /// code (FilterControlLayout) in `hit`, and the cursor for it.
    bool hitTestFilters(const QPoint& point, SliderHit& hit);

    // ---- what the shared templates use ----
    FrequencyView& pane() const { return *view; }
    int timeExtent() const;
    /// The frame at a pixel along the time axis (unrounded) and back.
    double frameAtPixel(double pixel) const;
    double pixelOfFrame(double frame) const;
    double framesPerPixel() const;
    void placeCursorAt(Qt::KeyboardModifiers modifiers, int coordinate, bool animate, bool flag);
    /// A click lies in the frequency views' own window: nothing to scroll to.
    static constexpr bool clickMayAnimate = false;
    bool lockSelection() const;
    int minSelectionSizePx() const;
    FrameRange sessionSelection() const;
    /// The selection of the pane's document (FileSession::selectFrames).
    void requestSelection(int first, int end, int edge = 0, int scrollFrames = 0);
    int firstVisibleColumn() const;
    int endVisibleColumn() const;
    int columnCount() const;
    bool usesHoverCursor() const;
    void setDragMarker(int marker);
    /// The frame a drag released at, handed to the session: the follow position, the cursor and
    /// the end of the selection drag. False (nothing done) beyond the visible range.
    bool releaseAtFrame(int frame);
    /// Scrolls the time axis by n pixels; answers the frames the visible range moved by.
    int scrollTimeBy(int pixels);
    /// The cursor of the pane's document (FileSession::placeCursor).
    void setCursorFrame(int frame, bool clearSelection, bool seek, bool tag);
    int totalFrames() const;
    /// The session's cursor frame as last published.
    int cursorFrame() const;
    /// The end of a cursor move on the pane's document (FileSession::finishTimeGesture).
    void finishCursorDrag();

protected:
    FrequencyView* view; // not owned
};

} // namespace FreqViewStates
