#pragma once
// RangedViewBase: the base of every GPU pane that shows a stretch of time of one file session --
// the frequency views and the waveform and time-ruler panes. It keeps the session and the pixel of
// the play cursor, and declares the operations through which the interaction states and the time
// scales drive any of these panes alike: selection-edge hit tests, selection drags, the crosshair
// (UI cursor), the hover and automatic scrolling while dragging.
//
// The pixel metrics these panes and their states share are process-wide, logical values times the
// UI scale (CDPI), rounded; TimeRulerView::initMetrics computes them:
//   edgeGrabDistance     4 × scale: a point closer than this to a selection edge grabs it;
//   rulerMinBracketWidth 12 × scale: the time ruler draws the frequency views' window as a bracket
//                        only when it is at least this wide;
//   rulerMarkHalfWidth   6 × scale: half-width of the mark it draws otherwise.
//
// Every such pane follows the user's customisation: it is a CustomUIListener (registered while it
// exists) and asks for a frame when told; panes that read settings of their own override that.
//
// Units: pixels of the pane along its time axis; frames of the session's audio.
// Threads: main thread only.

#include "Engine/filestore/CustomUIListener.h"
#include "rhi/RhiChildWindow.h"

#include <optional>
#include <utility>

class FileSession;
class MultiRhiWindow;
class WaveViewModelOutput;
class QPoint;

class RangedViewBase : public RhiChildWindow, public CustomUIListener
{
public:
    /// The pixel mapping of a pane's time axis: pixel = (frame - centreFrame) × pixelsPerFrame +
    /// centrePixel.
    struct Mapping
    {
        double frameSpan = 1.0;
        double centreFrame = 0.5;
        double pixelsPerFrame = 1.0;
        double framesPerPixel = 1.0;
        double centrePixel = 0.5;
    };

    static int edgeGrabDistance;
    static int rulerMinBracketWidth;
    static int rulerMarkHalfWidth;

    /// For the session (not owned), inside the document's GPU window, with its pane id.
    RangedViewBase(FileSession* session, MultiRhiWindow* parent, int paneId);

    bool rendersWithDrawables() const override { return true; }
    /// CustomUIListener: the pane is drawn again with the new settings.
    void customUIChanged() override { requestUpdate(); }

    /// Whether the point lies closer than edgeGrabDistance to an end of a non-empty selection.
    virtual bool isNearSelectionEdge(const QPoint& point);
    /// Starts a selection drag at the point: 0 a new selection, 1 extends it, 2 drags the nearer
    /// edge.
    virtual void beginSelectionDrag(const QPoint& point, int mode) = 0;
    virtual bool isTimeAxisHorizontal() const { return true; }
    /// The session's frequency-view mapping (the time ruler answers its own).
    virtual Mapping getRangeInfo() const;
    virtual void endHover() {}
    /// setUICursor at (-1, -1), moving the marker, with a second coordinate, refreshing.
    virtual void clearUICursor();
    virtual int setDragAnchor(int first, bool moveSpectrumMarker, int second);
    virtual void beginDrag() {}
    /// Publishes the crosshair to the session's other panes; nothing in the base.
    virtual void broadcastUICursor() {}
    virtual void setCursorAtPixel(int pixel) { (void)pixel; }
    virtual void adjustUICursorPoint(QPoint& point) { (void)point; }
    /// The crosshair at point (first, second): the drag anchor, the frequency input's hover level
    /// (6), the broadcast when there is a second coordinate, the spectrum marker when asked.
    virtual void setUICursor(const int point[2], bool moveSpectrumMarker, bool hasSecondCoordinate, bool refresh);
    virtual void clearHover(bool refreshState) { (void)refreshState; }
    /// Starts and stops the 25 ms repeat timer of the pane's input.
    virtual void startAutoScroll();
    virtual void stopAutoScroll();
    virtual int reservedQuery() { return 0; }

    /// cursorPixel = floor(x).
    void setCursorPixel(double x);
    /// cursorPixel from the wave model's cursor frame through the output's mapping (the session's
    /// waveform output when none is given); -1 without a cursor.
    void updateCursorPixel(WaveViewModelOutput* output);

    FileSession* getSession() const { return session; }
    double getCursorPixel() const { return cursorPixel; }

    /// The session's cursor and selection in seconds as the panes' accessible facts give them
    /// (empty: none); shared with the time scales.
    static std::optional<double> cursorSeconds(const FileSession* session);
    static std::optional<std::pair<double, double>> selectionSeconds(const FileSession* session);
    /// The frame the session's panes draw the playback position at while the engine plays the
    /// session (the cursor the update pass published), else -1.
    static int playbackFrame(const FileSession* session);
    /// The playback position the pane's last frame was drawn with, in seconds (also when it lay
    /// outside the pane or its line was switched off); empty when no playback ran at that frame.
    std::optional<double> drawnPlayhead() const { return playhead; }

protected:
    /// Keeps `frame` (playbackFrame, -1 none) as the playback position of the frame being drawn.
    void notePlayhead(int frame);

    FileSession* session; // not owned
    double cursorPixel = -1.0;

private:
    std::optional<double> playhead;
};
