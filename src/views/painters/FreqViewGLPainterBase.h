#pragma once
// FreqViewGLPainterBase: the GPU painter of a frequency pane (spectrogram or spectrum). The pane
// owns one and forwards its GPU hooks to it; everything but construction runs on the render
// thread during the synchronisation (main thread blocked), under the engine's recursive mutex.

#include <vector>

struct RhiRenderContext;

class FreqViewGLPainterBase
{
public:
    virtual ~FreqViewGLPainterBase() = default;
    /// Pane size in pixels and the device pixel ratio (the pane passes 1.0).
    virtual void onResize(int width, int height, double devicePixelRatio) = 0;
    virtual void initializeGraphics(RhiRenderContext& ctx) = 0;
    virtual void synchronizeGraphics(RhiRenderContext& ctx) = 0;
    virtual void registerDrawables(RhiRenderContext& ctx) = 0;
    virtual bool isSpectrumPainter() const = 0;
    /// The displaySpectrogram setting the painter was built with.
    virtual bool createdForSpectrogram() const = 0;
    virtual bool hasPitchColorTexture() const = 0;
    virtual void updateColors() = 0;
    /// The drawing context's orientation at construction (true: frequency axis vertical).
    virtual bool isFrequencyVertical() const = 0;
    /// Custom background line positions (pixels, owned by the pane; may be null).
    virtual void setFrequencyLinePositions(const std::vector<int>* positions) = 0;
};
