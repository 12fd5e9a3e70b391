#pragma once
// FrequencyViewBase: the operations every frequency pane (spectrogram or spectrum) offers the
// document view and its interaction states, on top of the ranged-view operations.
//
// Threads: main thread only.

#include "views/framework/RangedViewBase.h"

class DeviceContextQt;
class FrequencyView;
class SliderHit;
class Slider;

class FrequencyViewBase : public RangedViewBase
{
public:
    using RangedViewBase::RangedViewBase;

    virtual bool isSpectrumView() const { return false; }
    virtual bool isSpectrogramView() const { return false; }
    /// A pointer of the document view; kept, never read.
    virtual void setOwnerData(void* data) = 0;
    virtual void setConverterIndex(int index) = 0;
    virtual int getConverterIndex() const = 0;
    virtual DeviceContextQt* getDrawingContext() = 0;
    virtual void setGeometryAndInvalidate(const QRect& rect) = 0;
    /// The spectrum pane beside a spectrogram (not owned; null for none).
    virtual void setCompanionView(FrequencyViewBase* companion) = 0;
    virtual void setRulerLabelsShown(bool shown) = 0;
    virtual bool isFrequencyView() const = 0;
    virtual FrequencyView* asFrequencyView() { return nullptr; }
    virtual void applySliderTransparency() = 0;
    virtual void scheduleFrame() = 0;
    virtual void updateLayout(bool force) { (void)force; }
    virtual void refresh(bool full) = 0;
    virtual SliderHit* getSliderHit() = 0;
    virtual Slider* getHitSlider() = 0;
    virtual void applyOptions(bool force) = 0;
    virtual void updateLayoutIfHosted() = 0;
    /// The level axis from `top` down `range` dB.
    virtual void setLevelRange(double top, double range) = 0;
    virtual void requestRepaint() = 0;
    virtual void onAnalysisOptionsChanged() = 0;
    virtual void invalidate() = 0;
    virtual void toggleTranscribeTool() = 0;
    virtual bool isTranscribeToolActive() = 0;
    virtual void setPainterData(void* data) = 0;
};
