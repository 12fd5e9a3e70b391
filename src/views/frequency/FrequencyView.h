#pragma once
// FrequencyView: a frequency pane as the user meets it. On top of the renderer it links the pane
// to the playback cursor, the tone selection (the note sliders' tones play through the engine's
// ToneDispatcher on channel 1) and the file markers, keeps the note-slider hover state and the
// slider layer, creates and replaces the GPU painter, and handles the wheel, the context menu,
// the selection hand-over and the ruler labels under a spectrum.
//
// Cursor types (setCursorType): 0 arrow, 1 vertical resize, 2 horizontal resize, 4 vertical
// split, 5 horizontal split, 10 pointing hand, 11 move-all, 12 transcribe (a cross).
//
// Threads: main thread; onUpdateFileMarkers may be called from any thread and re-posts itself.

#include "Engine/generator/MidiInputSource.h"
#include "Engine/session/FileMarkerListener.h"
#include "Engine/session/SliderHit.h"
#include "Engine/viewmodel/PlaybackCursorListener.h"
#include "views/frequency/FrequencyViewRenderer.h"

class FrequencyViewInput;
class QWheelEvent;
class ToneDispatcher;

class FrequencyView : public FrequencyViewRenderer,
                      public PlaybackCursorListener,
                      public MidiInputSource,
                      public FileMarkerListener
{
    Q_OBJECT

public:
    /// Channel of the note sliders' tones.
    static constexpr int sliderToneChannel = 1;
    /// Context menu kinds.
    static constexpr int spectrumMenu = 1;
    static constexpr int spectrogramMenu = 2;
    static constexpr int sliderInSpectrogramMenu = 10;
    static constexpr int sliderInSpectrumMenu = 11;

    FrequencyView(FileSession* session, ToneDispatcher* dispatcher, int converterIndex, bool isSideSpectrum,
                  MultiRhiWindow* host, int paneKind);
    ~FrequencyView() override;

    // ---- FrequencyViewBase ----
    void setGeometryAndInvalidate(const QRect& rect) override { setGeometry(rect); }
    bool isFrequencyView() const override { return true; }
    FrequencyView* asFrequencyView() override { return this; }
    void scheduleFrame() override;
    SliderHit* getSliderHit() override { return &sliderHit; }
    Slider* getHitSlider() override { return sliderHit.slider; }
    void applyOptions(bool force) override;
    void updateLayoutIfHosted() override;
    void requestRepaint() override { requestUpdate(); }
    void onAnalysisOptionsChanged() override {}
    void toggleTranscribeTool() override;
    bool isTranscribeToolActive() override;
    void beginSelectionDrag(const QPoint& point, int mode) override;

    // ---- painter ----
    void createPainter() override;
    void drawOverlayText(const QPoint& point, const QString& text) override;
    int textLineHeight() const override;
    const SliderSet& hoveredSliders() override { return hoveredSliderSet; }
    const QRect* paneRect() override { return &geometry(); }
    void registerDrawables(RhiRenderContext& ctx) override;

    // ---- interfaces ----
    void onTonesChanged(ToneSelectionOwner* owner, int channel, int kind) override;
    bool interceptTones(int channel, std::vector<Tone>& tones, ToneSelectionOwner* owner) override;
    Q_INVOKABLE void onUpdateFileMarkers();
    void onFileMarkersChanged() override { onUpdateFileMarkers(); }
    void onSingleMarkerChanged(FileMarker* marker) override;
    void onFileMarkersReset() override { scheduleFrame(); }
    void onPlaybackCursorMoved() override { requestUpdate(); }

    // ---- pointer (wheel, context menu, slider layer) ----
    virtual void onWheel(QWheelEvent* event, bool frequencyOnly);
    RhiChildWindowInput* createInput() override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// The context menu kind for a pane point; sets (or resets) sliderHit on the way.
    int contextMenuKind(const QPoint& localPoint);
    void setSliderLayerShown(bool show, bool restartTimer);
    void hideSliderLayer(bool clear);
    /// The 1000 ms slider timer expired.
    void onSliderTimer();
    void startSliderTone();
    /// The 2000 ms tone timer expired.
    void onToneTimer();
    void startDeferredTimer();
    void updateHoveredSliders(const QPoint& point);
    void clearHoveredSliders() { hoveredSliderSet.clear(); }
    /// Whether sliders are shown and hit-tested in this pane now.
    bool slidersActive() const;
    /// The note-slider facts of the pane as its last drawing placed them (PaneFacts.h).
    void addSliderFacts(PaneFacts& facts) const;
    /// The frequency filter bands' facts of the pane: its controls and their places (PaneFacts.h).
    void addFilterFacts(PaneFacts& facts) const;
    /// The pointer's position along the time axis as a fraction of the pane (mirrored in a
    /// spectrum with a vertical time axis).
    double relativeTimePosition(const QPoint& point) const;

    void setCursorType(int type);
    int getCursorType() const { return cursorType; }
    FrequencyViewInput* frequencyInput();
    ToneDispatcher* getToneDispatcher() const { return toneDispatcher; }

    SliderHit sliderHit;
    int sliderHitDistance = 10000;
    int rulerLabelOffset = 0;

protected:
    /// Makes the painter of the wanted kind: the spectrum's or the spectrogram's.
    virtual std::unique_ptr<FreqViewGLPainterBase> makePainter(bool spectrum);
    /// Draws the ruler labels under a spectrum pane (frequency along x).
    void drawRulerLabels();

    ToneDispatcher* toneDispatcher; // not owned
    SliderSet hoveredSliderSet;
    int cursorType = 0;
    MultiRhiWindow* hostWindow = nullptr;
};
