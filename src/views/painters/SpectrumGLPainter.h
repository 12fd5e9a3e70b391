#pragma once
// SpectrumGLPainter: the GPU painter of a spectrum pane. It draws the current spectrum of the
// session's spectrum model as a curve and/or a filled area, the frequency and level background
// lines, the host's cursor lines (with the pitch at the cursor), the harmonic labels H1..H16, the
// note sliders and the frequency filters' frames and handles. Everything happens in
// registerDrawables; synchronizeGraphics does nothing.
//
// Spectrum types (the spectrumType2 option): 0 curve only, 1 fill only (one colour), 2 fill (one
// colour) and curve, 3 fill only (colour map), 4 and above fill (colour map) and curve, 4 with the
// whole column coloured by the curve's height.
//
// Drawing order, by registration: background and level lines, spectrum fill, spectrum curve,
// cursor lines, slider lines, slider labels, filter frames. Harmonic labels, slider grips and
// filter handles go to the GPU window's overlays.
//
// Level axis: top = 0 dB and range = normalizedSpectrumRange with normalizeSpectrum, else the
// model input's level range (top its maximum).
//
// Threads: constructed on the main thread by the host pane; every other operation on the render
// thread while the main thread is blocked in the synchronisation. The spectrum model's read
// buffer is read then (the main thread owns it and is blocked).
#include "rhi/LineSinkRhi.h"
#include "rhi/ThickFrameSinkRhi.h"
#include "views/painters/FreqViewGLPainterBase.h"
#include "views/painters/FrequencyBackgroundLines.h"
#include "views/painters/SliderLayerRhi.h"

#include <cstdint>
#include <memory>

class DeviceContext;
class FileSession;
class FreqViewModelSpectrum;
class GLPainterParent;
class LineNormalSinkWithBreaks;
class PolygonSinkRhiBase;
class SpectrumGeometry;
struct SpectrumResult;

class SpectrumGLPainter : public FreqViewGLPainterBase
{
public:
    /// None owned; spectrumData is the session's spectrum model (null: no spectrum is drawn).
    SpectrumGLPainter(GLPainterParent* parent, FileSession* session, DeviceContext* drawingContext,
                      FreqViewModelSpectrum* spectrumData);
    ~SpectrumGLPainter() override;

    void onResize(int width, int height, double devicePixelRatio) override;
    void initializeGraphics(RhiRenderContext& ctx) override;
    void synchronizeGraphics(RhiRenderContext& ctx) override { (void)ctx; }
    void registerDrawables(RhiRenderContext& ctx) override;
    bool isSpectrumPainter() const override { return true; }
    bool createdForSpectrogram() const override { return false; }
    bool hasPitchColorTexture() const override { return false; }
    void updateColors() override;
    bool isFrequencyVertical() const override { return m_frequencyVertical; }
    void setFrequencyLinePositions(const std::vector<int>* positions) override;

    // ---- state, for the host and for tests ----
    /// The fill sink of the current spectrum type (null before the first preparation).
    PolygonSinkRhiBase* fillSink() { return m_fillSink.get(); }
    LineNormalSinkWithBreaks& spectrumLine() { return *m_spectrumLine; }
    LineSinkRhi& cursorLines() { return m_cursorLines; }
    ThickFrameSinkRhi& filterFrames() { return m_filterFrames; }
    SliderLayerRhi& sliderLayer() { return m_sliderLayer; }
    FrequencyBackgroundLines& backgroundLines() { return m_backgroundLines; }
    /// Level axis top and range (dB) used by the last frame.
    double levelTop() const { return m_levelTop; }
    double levelRange() const { return m_levelRange; }

private:
    void prepare(RhiRenderContext& ctx);
    void computeLevelAxis();
    /// Curve and fill of a valid result; true when something of the spectrum was drawn.
    bool drawSpectrum(SpectrumResult& result, RhiRenderContext& ctx);
    void drawCurve(const SpectrumGeometry& geometry, const float* pixels, const float* levels, int count,
                   RhiRenderContext& ctx);
    void drawFill(const SpectrumGeometry& geometry, const float* pixels, const float* levels, int count,
                  RhiRenderContext& ctx);
    void drawCursorLines(const SpectrumResult* result, RhiRenderContext& ctx);
    void drawSliders(RhiRenderContext& ctx);
    void drawFilters(RhiRenderContext& ctx);
    void drawHarmonicLabels(const SpectrumResult& result, const SpectrumGeometry& geometry);

    GLPainterParent* m_parent;
    FileSession* m_session;
    DeviceContext* m_drawingContext;
    FreqViewModelSpectrum* m_spectrumData;
    std::uint64_t m_graphicsGeneration = 0;
    bool m_prepared = false;
    bool m_frequencyVertical;
    bool m_useTransparency = true;
    /// The kind of fill sink the last preparation built (see fillKindOf).
    int m_fillKind = -1;
    float m_ndcPerPixel[2] = {0.0f, 0.0f};
    int m_width = 100;
    int m_height = 100;
    double m_devicePixelRatio = 1.0;
    double m_levelTop = 0.0;
    double m_levelRange = 0.0;
    std::uint32_t m_lineColor = 0;
    float m_lineWidth = 1.0f;

    std::unique_ptr<PolygonSinkRhiBase> m_fillSink;
    std::unique_ptr<LineNormalSinkWithBreaks> m_spectrumLine;
    LineSinkRhi m_cursorLines{0};
    FrequencyBackgroundLines m_backgroundLines{false};
    ThickFrameSinkRhi m_filterFrames;
    SliderLayerRhi m_sliderLayer;
    /// Target of the filters' line drawing (strength ticks); not shown in this pane.
    LineSinkRhi m_filterLines{0};
};
