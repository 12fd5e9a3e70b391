#pragma once
// WaveViewBase: what the waveform pane (WaveView) and the time ruler (TimeRulerView) share: the
// time and amplitude geometry of a lane, its amplitude layout, colours, hover readout and status
// text, the track buttons in the lane's top row, and the hookup of the GPU painter and the input.
//
// Lanes: `channel` -1 shows all channels, 0..3 one channel (from the pane's layout id).
// Amplitude layouts: symmetric (around a centre line) or skyline (magnitudes upward from the
// bottom), each linear (axis ±maxAmplitude or 0..maxAmplitude) or in decibels (dbFloor ..
// dbFloor + dbRange). In the decibel layouts dbAmplitudeTable maps a linear amplitude a >= [0]
// to [2] × ln a + [3] in normalised device units, with [1] (0 symmetric, -1 skyline) at the floor
// and 1 at the top.
//
// Track buttons (headerLayout): 1 listen to and analyse the channel, 2 listen to it alone, 3 hide
// the track, 4 show all hidden tracks, 5 more options, and a label area; inclusive rectangles in
// pane pixels.
//
// Units: time in seconds, pixels of the pane (x from the left, y from the top), frames of the
// session's audio.
// Threads: main thread, except registerDrawables, initializeGraphics and onResize's painter part,
// which run on the render thread while the main thread is blocked.

#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/AmplitudeChangeListener.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "rhi/WavePaneState.h"
#include "rhi/WaveViewPainter.h"
#include "views/framework/RangedViewBase.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <array>
#include <memory>

class GuiControllerQt;
struct ScaleAxis;
class StatusbarInfo;
class TimeRulerMarker;
class ViewRange;
class WaveViewModel;
class WaveViewModelOutput;

class WaveViewBase : public RangedViewBase,
                     public Options::AmplitudeChangeListener,
                     public StatusbarSource
{
public:
    /// One track button or the label area.
    struct HeaderItem
    {
        bool present = false;
        QRect rect; ///< inclusive corners
    };
    /// Buttons 1..5 at [1]..[5]; [0] is the label area.
    using HeaderLayout = std::array<HeaderItem, 6>;

    /// The lane's channel for a pane layout id: 6 and 52 give 0; 53..55 and 57..59 give 1..3;
    /// any other id -1.
    static int channelOfPaneId(int paneId);

    /// For the session's lane `paneId` in `parent`; `viewRange` and `output` are the session's
    /// (not owned). Registers with the options' amplitude listeners.
    WaveViewBase(FileSession* session, MultiRhiWindow* parent, int paneId, ViewRange* viewRange,
                 WaveViewModelOutput* output, int rmsColorId, int minMaxColorId, int backgroundColorId);
    ~WaveViewBase() override;

    virtual void installStates(GuiControllerQt* controller) = 0;
    /// The session's status record, and the hover readout into it.
    StatusbarInfo* getFileSession() override;
    void fillStatusbarInfo(StatusbarInfo* info) override;
    /// Size, range width and amplitude axis from the pane rectangle.
    virtual void updateGeometry();
    /// Cursor pixel, the output's selection and selectionPixels (force: also while nothing changed).
    virtual void updateOutput(bool force, WaveViewModelOutput* output);
    void customUIChanged() override;
    void onAmplitudeScaleChanged() override;
    virtual bool takesPartInSelection() = 0;
    virtual int contextMenuKind() const { return 16; }

    // ---- RhiChildWindow ----
    bool rendersWithDrawables() const override { return true; }
    bool getBackgroundColor(QRgb* out) override;
    int gestureKind() const override;
    void scrollByPixels(double dx, double dy) override;
    void pinchZoomKinds(int* horizontal, int* vertical) const override;
    int choosePinchAxis(double dx, double dy) const override;
    void gestureHelpKinds(int* horizontal, int* vertical) const override;
    void initializeGraphics(RhiRenderContext& ctx) override;
    void registerDrawables(RhiRenderContext& ctx) override;
    RhiChildWindowInput* createInput() override;
    void onResize(int width, int height) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    /// Time axis (the time geometry the lane was drawn with) and amplitude axis.
    void accessibleFacts(PaneFacts& facts) const override;

    // ---- RangedViewBase ----
    Mapping getRangeInfo() const override;
    void endHover() override;
    void setCursorAtPixel(int x) override;
    void setUICursor(const int point[2], bool moveSpectrumMarker, bool hasSecondCoordinate, bool refresh) override;
    /// The same at a point (the form the drag states use).
    void setUICursor(const QPoint& point, bool moveSpectrumMarker, bool hasSecondCoordinate, bool refresh);
    void clearHover(bool refreshState) override;

    // ---- queries of the painter and the states ----
    int trackIndex() const;
    int outputChannel() const;
    bool isChannelActive() const;
    bool isChannelSolo() const;
    bool hasHiddenTracks() const;
    bool isFirstChannelOfTrack() const;
    bool showsLaneHeader() const;
    /// Icon state 1..5 of the listen buttons; 0 when the lane is not one channel of a two-channel
    /// track.
    int channelIcon() const;
    HeaderLayout headerLayout() const;
    /// The first present button (1..5) containing the point, else 0.
    int hitTestHeader(const QPoint& point) const;
    /// The hover readout at column x (show: the lines are drawn) and row y; snapping to the
    /// loudest nearby column when asked and the layout snaps. Answers the column used.
    int setHover(int x, bool show, int y, bool snap);
    bool takeButtonHandled();
    /// Tooltip of the button under the point; true when the hovered button changed.
    bool updateButtonHover(const QPoint& point);
    /// No hovered button; true when a tooltip was shown.
    bool clearButtonHover();
    void pressButton(int button);
    /// Zooms the time axis around the pointer when it lies over the wave area; true then.
    bool wheelZoom(Qt::KeyboardModifiers modifiers, int delta, const QPoint& point);
    /// Pointer shapes the states choose (cursor types of the application's cursor table).
    static constexpr int pointerDefault = 0;
    static constexpr int pointerResizeHorizontal = 2;
    static constexpr int pointerSplitHorizontal = 5;
    static constexpr int pointerOpenHand = 6;
    static constexpr int pointerClosedHand = 8;
    static constexpr int pointerPointingHand = 10;
    /// Stores the shape and shows it on the GPU window the pane lives in (when there is one).
    void setPointerShape(int type);
    /// The tooltip text of a button for this lane ("" for 0).
    QString buttonTooltip(int button) const;

    /// Pixel of a time and time of a pixel (seconds).
    double pixelOfTime(double seconds) const { return (seconds - centerTime) * pixelsPerSecond + centerPixel; }
    double timeOfPixel(double x) const { return (x - centerPixel) * secondsPerPixel + centerTime; }
    /// Time geometry from the wave area's pixel span and visibleTime.
    void updateTimeGeometry(double firstPixel, double lastPixel);

    /// The lane's link to the amplitude scale of its channel (set by the document view's layout
    /// pass; expired or null: the channel has no amplitude scale).
    void linkAmplitudeAxis(std::weak_ptr<const ScaleAxis> axis) { amplitudeAxis = std::move(axis); }
    std::shared_ptr<const ScaleAxis> linkedAmplitudeAxis() const { return amplitudeAxis.lock(); }

    ViewRange* getViewRange() const { return viewRange; }
    WaveViewModelOutput* getOutput() const { return output; }
    WaveViewPainter& getPainter() { return painter; }
    /// The state the painter drew last (render thread; tests read it after a frame).
    const WavePaneState& paneState() const { return lastState; }

    int channel;
    int leftOffset = 0;
    QRgb backgroundColor = 0;
    int rmsColorId;
    int minMaxColorId;
    int backgroundColorId;
    bool symmetric = false;
    bool useDb = true;
    double dbFloor = -35.0;
    double dbRange = 30.0;
    std::array<float, 4> dbAmplitudeTable{};
    float inverseMaxAmplitude = 1.0f;
    bool snapHover = false;
    double timeSpan = 1.0;
    double centerTime = 0.5;
    double pixelsPerSecond = 1.0;
    double secondsPerPixel = 1.0;
    double centerPixel = 0.5;
    /// The amplitude axis: axisTop at row 0, axisBottom at row `height` (values, or dB).
    double axisBottom = -35.0;
    double axisTop = -5.0;
    int width = 0;
    int height = 0;
    int hoverX = -1;
    double hoverTime = -1.0;
    bool levelReadout = true;
    int hoverY = -1;
    double hoverValue = 0.0;
    std::array<double, 2> selectionPixels{-1.0, -1.0};
    std::array<double, 2> visibleTime{0.0, 0.0};
    int frameLeft = -1;
    int frameRight = -1;
    /// The mark a time-ruler state drags (not owned); null otherwise.
    TimeRulerMarker* grabbedObject = nullptr;
    int hoveredButton = 0;
    bool buttonHandled = false;
    int pointerShape = pointerDefault;
    /// The tooltip shown for hoveredButton ("" none).
    QString shownTooltip;

protected:
    std::weak_ptr<const ScaleAxis> amplitudeAxis;

    /// The state the painter draws; the time ruler adds its frame.
    virtual WavePaneState makePaneState();
    /// The track buttons, their hover and the lane header texts into the painter's state.
    void fillLaneControls(WavePaneState& state) const;
    /// The pixel of the playback position `frame` (playbackFrame) when it lies in the pane, else -1.
    int playbackPixel(int frame) const;
    /// Row of an amplitude value on amplitudeAxis, and back.
    int rowOfValue(double value) const;
    double valueOfRow(int row) const;

    ViewRange* viewRange;         // not owned
    WaveViewModelOutput* output;  // not owned
    WaveViewPainter painter;
    WavePaneState lastState;
};
