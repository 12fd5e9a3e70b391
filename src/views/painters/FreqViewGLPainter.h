#pragma once
// FreqViewGLPainter: the GPU painter of a spectrogram pane. It combines, in registration order:
// the spectrogram image (SpectrogramPainter), the frequency background lines (under everything
// when no spectrogram is shown), the selection edges with the host's cursor lines, the pitch track
// as a broken curve or, zoomed out, as points (optionally coloured by pitch class through a small
// colour texture, PitchColorImage), and the background lines over a spectrogram.
//
// Inputs per frame: the display slot of the session's spectrogram column store (acquired and
// released around the synchronisation), the session's frequency-view input (hop, visible
// columns), time selection and pitch cache, and the options. The painter tells the host the frame
// range it drew (GLPainterParent::setVisibleFrameRange) and remembers the slot's ring layout in the
// store when the slot brought new columns.
//
// Then the note sliders: their lines and the label overlay (SliderLayerRhi), with the grips and
// highlight lines of hovered sliders in the GPU window's handle overlay.
//
// Then the frequency filters: their frames (over the background lines, under the slider lines)
// and, with the sliders visible, their handles in the GPU window's handle overlay.
//
// Not drawn yet: the fallback play range.
//
// Threads: constructed on the main thread by the host pane; every other operation on the render
// thread while the main thread is blocked in the synchronisation.
#include "Engine/analysis/PitchRangeMapping.h"
#include "Engine/settings/LinLogConverter.h"
#include "core/FrameRange.h"
#include "rhi/LineSinkRhi.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiSinkResources.h"
#include "rhi/ThickFrameSinkRhi.h"
#include "views/painters/FreqViewGLPainterBase.h"
#include "views/painters/FrequencyBackgroundLines.h"
#include "views/painters/SliderLayerRhi.h"
#include "views/painters/SpectrogramPainter.h"

#include <cstdint>
#include <memory>

class ColumnSlot;
class DeviceContext;
class FileSession;
class GLPainterParent;
class LineNormalSinkWithBreaks;
class ParticleSinkRhi;
class SpectrogramColumnStore;

class FreqViewGLPainter : public FreqViewGLPainterBase
{
public:
    /// Colour-texture rows of the pitch line: the pitch track, the mean and the reference pitch.
    static constexpr int pitchColorRows = 3;

    /// None owned; displayStates is the session spectrogram model's column store.
    FreqViewGLPainter(GLPainterParent* parent, FileSession* session, DeviceContext* drawingContext,
                      SpectrogramColumnStore* displayStates);
    ~FreqViewGLPainter() override;

    void onResize(int width, int height, double devicePixelRatio) override;
    void initializeGraphics(RhiRenderContext& ctx) override;
    void synchronizeGraphics(RhiRenderContext& ctx) override;
    void registerDrawables(RhiRenderContext& ctx) override;
    bool isSpectrumPainter() const override { return false; }
    bool createdForSpectrogram() const override { return m_createdForSpectrogram; }
    bool hasPitchColorTexture() const override { return m_pitchColorTexture != nullptr; }
    void updateColors() override;
    bool isFrequencyVertical() const override { return m_frequencyVertical; }
    void setFrequencyLinePositions(const std::vector<int>* positions) override;
    /// Whether the background lines lie over a spectrogram (the current displaySpectrogram).
    bool isSpectrogramBackground() const;

    // ---- state, for the host and for tests ----
    const FrameRange& visibleFrames() const { return m_visibleFrames; }
    /// The analysis columns across the pane at the last synchronisation, and how many of them
    /// lie in the recording with their columns handed to the spectrogram image.
    int columnsAcross() const { return m_columnsAcross; }
    int columnsDrawn() const { return m_columnsDrawn; }
    int columnOffset() const { return m_columnOffset; }
    double pixelsPerFrame() const { return m_pixelsPerFrame; }
    double framesPerPixel() const { return m_framesPerPixel; }
    const PitchRangeMapping& pitchRange() const { return m_pitchRange; }
    /// The points of the pitch track the last synchronisation drew (none while it drew no line).
    const PaneFacts::PitchLine& pitchLineDrawn() const { return m_pitchLineDrawn; }
    SpectrogramPainter& spectrogram() { return m_spectrogram; }
    FrequencyBackgroundLines& backgroundLines() { return *m_backgroundLines; }
    LineSinkRhi& selectionLines() { return m_selectionLines; }
    LineNormalSinkWithBreaks* pitchLine() { return m_pitchLine.get(); }
    ParticleSinkRhi* pitchPoints() { return m_pitchPoints.get(); }
    SliderLayerRhi& sliderLayer() { return m_sliderLayer; }
    ThickFrameSinkRhi& filterFrames() { return m_filterFrames; }

private:
    void synchronizeState(ColumnSlot& state, RhiRenderContext& ctx);
    void drawSelectionLines(const ColumnSlot& state, RhiRenderContext& ctx);
    void drawPitchLayer(const ColumnSlot& state, RhiRenderContext& ctx);
    void updatePitchColorTexture(RhiRenderContext& ctx);
    void drawSliderLayer(RhiRenderContext& ctx);
    /// Selection frames to time-axis pixels (columns) of the state.
    double frameToColumn(int frame, const ColumnSlot& state) const;

    std::uint64_t m_graphicsGeneration = 0;
    bool m_prepared = false;
    GLPainterParent* m_parent;
    FileSession* m_session;
    DeviceContext* m_drawingContext;
    bool m_frequencyVertical;
    int m_width = 0;
    int m_height = 100;
    double m_devicePixelRatio = 1.0;
    bool m_createdForSpectrogram;
    SpectrogramPainter m_spectrogram;
    SpectrogramColumnStore* m_displayStates;

    std::uint32_t m_selectionColor = 0;
    float m_selectionWidth = 1.0f;
    std::uint32_t m_pitchColor = 0;
    float m_pitchWidth = 1.0f;
    std::uint32_t m_referencePitchColor = 0;
    float m_referencePitchWidth = 1.0f;
    std::uint32_t m_meanPitchColor = 0;
    float m_meanPitchWidth = 1.0f;

    RhiSinkResources::Owned<QRhiTexture> m_pitchColorTexture;
    bool m_pitchColorTextureUploaded = false;
    bool m_pitchDirty = false;
    int m_pitchMappingGeneration = -2;

    LineSinkRhi m_selectionLines{0};
    /// The selection lines were refilled this frame (the filters may add their lines to them).
    bool m_selectionLinesFresh = false;
    ThickFrameSinkRhi m_filterFrames;
    std::unique_ptr<LineNormalSinkWithBreaks> m_pitchLine;
    std::unique_ptr<ParticleSinkRhi> m_pitchPoints;
    std::unique_ptr<FrequencyBackgroundLines> m_backgroundLines;
    SliderLayerRhi m_sliderLayer;

    FrameRange m_visibleFrames;
    int m_columnsAcross = 0;
    int m_columnsDrawn = 0;
    int m_columnOffset = 0;
    double m_span = 1.0;
    double m_centre = 0.5;
    double m_pixelsPerFrame = 1.0;
    double m_framesPerPixel = 1.0;
    double m_halfLength = 0.5;
    PitchRangeMapping m_pitchRange;
    PaneFacts::PitchLine m_pitchLineDrawn;
    LinLogConverter m_frequencyConverter{1.0};
};
