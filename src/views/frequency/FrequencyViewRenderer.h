#pragma once
// FrequencyViewRenderer: the part of a frequency pane that holds the axes (frequency converter,
// level and time mappings), the drawing context, the crosshair cursor with its readout, the
// colours, and the GPU painter that draws the pane (as the painter's GLPainterParent).
//
// Axes: with the drawing context's time-axis-horizontal flag (a vertical frequency converter)
// time (or, in a spectrum, the level) runs along x and the frequency along y, mirrored; otherwise
// the frequency runs along x and time along y. All pane coordinates are logical pixels.
//   level pixel  = (dB - levelCentre) × pixelsPerDb + levelPixelCentre
//   time pixel   = (s - timeCentre) × pixelsPerSecond + timeHalfExtent
// A mapping whose divisor is 0 has the factor 0.
//
// Threads: main thread, except the GLPainterParent operations, which the painter calls on the
// render thread while the main thread is blocked in the synchronisation.

#include "Engine/audio/UICursorListener.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "views/framework/DeviceContextQt.h"
#include "views/frequency/FrequencyViewBase.h"
#include "views/frequency/GLPainterParent.h"

#include <QRgb>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class AnalyzerDisplayMode;
class FreqViewGLPainterBase;
class FreqViewModelInput;
class LinLogConverter;
class PaneFacts;
class StatusbarInfo;
class TimeSelectionModel;
struct ScaleAxis;

class FrequencyViewRenderer : public FrequencyViewBase,
                              public UICursorListener,
                              public GLPainterParent,
                              public StatusbarSource
{
public:
    /// UI cursor broadcast bits.
    static constexpr unsigned frequencyGone = 1;
    static constexpr unsigned levelGone = 2;
    static constexpr unsigned hasFrequency = 4;
    static constexpr unsigned hasLevelPixel = 8;
    static constexpr unsigned hasLevel = 16;

    /// One readout line: where it goes (pane pixels) and its text.
    using ReadoutLine = std::pair<QPoint, QString>;

    FrequencyViewRenderer(FileSession* session, MultiRhiWindow* host, int converterIndex, bool isSideSpectrum,
                          int paneKind);
    ~FrequencyViewRenderer() override;

    // ---- FrequencyViewBase ----
    void setOwnerData(void* data) override { ownerData = data; }
    void setConverterIndex(int index) override;
    int getConverterIndex() const override { return converterIndex; }
    DeviceContextQt* getDrawingContext() override { return &drawingContext; }
    void setCompanionView(FrequencyViewBase* pane) override { companion = pane; }
    void setRulerLabelsShown(bool shown) override { showRulerLabels = shown; }
    void applySliderTransparency() override;
    void refresh(bool full) override;
    void setLevelRange(double top, double range) override;
    void invalidate() override;
    void setPainterData(void* data) override;

    // ---- RangedViewBase ----
    bool isTimeAxisHorizontal() const override { return drawingContext.frequencyVertical; }
    void endHover() override { clearHover(true); }
    void beginDrag() override { hoverActive = true; }
    /// Places the cursor at a pane point: the time part and the frequency part valid as told.
    void setUICursor(const QPoint& point, bool timeValid, bool frequencyValid, bool refreshState);
    void setUICursor(const int point[2], bool timeValid, bool frequencyValid, bool refreshState) override;
    void clearUICursor() override;
    void clearHover(bool refreshState) override;

    // ---- RhiChildWindow ----
    bool rendersWithDrawables() const override { return true; }
    bool getBackgroundColor(QRgb* out) override;
    void synchronizeGraphics(RhiRenderContext& ctx) override;
    void initializeGraphics(RhiRenderContext& ctx) override;
    void registerDrawables(RhiRenderContext& ctx) override;
    void onResize(int width, int height) override;

    // ---- cursor ----
    void traceCursorAt(const QPoint& point, bool refreshState, bool updateStatus);
    void setCursorAtFrequency(bool refreshState);
    void onUICursorMoved(unsigned flags, unsigned pixel, double frequency, double level) override;
    StatusbarInfo* getFileSession() override;
    void fillStatusbarInfo(StatusbarInfo* info) override;
    /// The readout lines addCursorLines would draw with texts (cursor or pitch readout).
    std::vector<ReadoutLine> readoutLines(float pitchFrequency, float pitchLevel);
    /// "<note>+<cents>ct" for a frequency, from the user's frequency converter.
    static QString noteText(double frequency);

    // ---- GLPainterParent ----
    bool drawSliderOverlay() override;
    void addCursorLines(LineSinkWriter* out, bool withTexts, float pitchFrequency, float pitchLevel) override;
    bool drawSliders(bool initial) override;
    bool slidersVisible() override { return sliderLayerShown; }
    void setVisibleFrameRange(const FrameRange& frames) override { visibleFrames = frames; }

    // ---- CustomUIListener ----
    void customUIChanged() override;

    /// Links the pane to a frequency scale's axis: with the custom background line type, the
    /// painter draws its frequency lines at that axis's major ticks. An expired or null link: none.
    void linkFrequencyAxis(std::weak_ptr<const ScaleAxis> axis) { frequencyAxis = std::move(axis); }
    std::shared_ptr<const ScaleAxis> linkedFrequencyAxis() const { return frequencyAxis.lock(); }

    virtual bool hasFrequencyAxis() const { return true; }
    virtual void createPainter() = 0;
    virtual bool cursorLinesEnabled() const { return true; }
    /// A readout text at a pane point; the renderer draws nothing.
    virtual void drawOverlayText(const QPoint& point, const QString& text) { (void)point, (void)text; }
    virtual int textLineHeight() const { return 0; }

    // ---- conversions ----
    /// The coordinate along the frequency axis of a pane point (y or x), before mirroring.
    int frequencyCoordinate(const QPoint& point) const;
    /// The coordinate along the second axis (time, or level in a spectrum).
    int timeCoordinate(const QPoint& point) const;
    /// The frequency (Hz) at a pane point.
    double frequencyAt(const QPoint& point) const;
    /// The pane coordinate of a frequency (mirrored for a vertical converter), unrounded.
    double frequencyPixelOf(double frequency) const;
    double levelToPixel(double level) const { return (level - levelCentre) * pixelsPerDb + levelPixelCentre; }
    double pixelToLevel(double pixel) const { return (pixel - levelPixelCentre) * dbPerPixel + levelCentre; }
    double pixelToSeconds(double pixel) const { return (pixel - timeHalfExtent) * secondsPerPixel + timeCentre; }
    /// The extent along the time axis (width with the time axis horizontal, else height).
    int timeExtent() const { return isTimeAxisHorizontal() ? width : height; }
    /// Side spectrum, or a display mode that shows only the spectrum.
    bool showsSpectrumCurve() const;
    bool takesPartInTimeSelections() const;
    const AnalyzerDisplayMode* getDisplayMode() const { return displayMode; }
    LinLogConverter* getFrequencyConverter() const { return frequencyConverter; }
    FreqViewModelInput* getModelInput() const { return modelInput; }
    bool isSide() const { return isSideSpectrum; }
    FreqViewGLPainterBase* getPainter() const { return painter.get(); }
    const FrameRange& getVisibleFrames() const { return visibleFrames; }

    // Cursor and readout state (main thread; read by the painter during the synchronisation).
    double frequencyPixel = -1.0;
    bool readoutValid = false;
    bool timeCursorValid = false;
    double timePixel = -1.0;
    bool cursorOffTimeline = false;
    double cursorFrequency = 0.0;
    float cursorLevel = 0.0f;
    bool cursorLevelValid = false;
    bool frequencyCursorValid = false;
    int peakCount = 0;
    int sessionId = -1;
    QString cursorTitle;
    bool hoverActive = false;
    bool sliderLayerShown = false;
    /// The frequency under the pointer as the pane last traced it, before the readout snaps it to
    /// a curve's peak; negative while no pointer is over the pane.
    double pointerFrequency = -1.0;

    // Axes.
    int width = 0;
    int height = 0;
    double pixelRatio = 1.0;
    double levelRange = 1.0;
    double levelCentre = 0.5;
    double pixelsPerDb = 1.0;
    double dbPerPixel = 1.0;
    double levelPixelCentre = 0.5;
    double timeSpan = 1.0;
    double timeCentre = 0.5;
    double pixelsPerSecond = 1.0;
    double secondsPerPixel = 1.0;
    double timeHalfExtent = 0.5;

protected:
    /// The frequency-axis facts of the pane's converter (the axis it draws with).
    void addFrequencyFacts(PaneFacts& facts) const;
    /// "pointer frequency: <Hz> Hz|none" (pointerFrequency).
    void addPointerFact(PaneFacts& facts) const;
    /// The level mapping for top and range (dB), normalised when the pane shows a spectrum curve
    /// and normalizeSpectrum is on.
    void computeLevelMapping(double top, double range);
    /// Replaces the painter (the old one is deleted on the render thread).
    void replacePainter(std::unique_ptr<FreqViewGLPainterBase> next);
    bool applyOptionsBase();

    LinLogConverter* frequencyConverter; // the session's, not owned
    DeviceContextQt drawingContext;
    std::unique_ptr<FreqViewGLPainterBase> painter;
    std::weak_ptr<const ScaleAxis> frequencyAxis;
    /// The linked axis's ticks as of the last synchronisation; the painter reads them on the
    /// render thread, so it gets this copy rather than the scale's own list.
    std::vector<int> frequencyLinePositions;
    void* painterData = nullptr;
    void* ownerData = nullptr;
    FreqViewModelInput* modelInput;      // the session's, not owned
    TimeSelectionModel* timeSelection;   // the session's, not owned
    FrequencyViewBase* companion = nullptr;
    const AnalyzerDisplayMode* displayMode;
    QRgb backgroundColour = 0;
    int converterIndex;
    bool isSideSpectrum;
    bool showRulerLabels = false;
    int pixelBounds[4] = {-1, -1, -1, -1};
    FrameRange visibleFrames;
    QString pitchTitle;
    QString cursorDefaultTitle;
};
