#pragma once
// Maps frequencies (Hz) to pixels of a frequency axis and back, linear or logarithmic, and
// scrolls and zooms the range. The engine keeps one as the frequency scale shared by all
// documents (persisted as the element "LinLog"); every view, scale, keyboard and chart holds its
// own copy with its own pixel extent.
//
// Mapping:
//   axis value v(f) = log2(f / workingMin) in logarithmic mode (0 for f <= 0), f in linear mode
//   pixel(f)        = (v(f) - centreValue) × pixelsPerValue + centrePixel
//   value(p)        = (p - centrePixel) × valuePerPixel + centreValue
//   frequency(p)    = 2^value(p) × workingMin (logarithmic), value(p) (linear)
// With countFromEnd (vertical axes with the low frequencies at the bottom) a view pixel p stands
// for pixelEnd - 1 - p + pixelOrigin (countedPixel).
//
// Range: requiredMin/requiredMax are the requested ends after the clamps of setRange and before
// snapping; workingMin (and the value ends) are what is in effect. With piano-key snapping (the
// user's FrequencyConverter) an end in 16..18000 Hz moves to a key edge: the lower end to the
// lower edge of its nearest note's key, the upper end to the upper edge of a white key
// (65..4186 Hz at 440 Hz becomes 63.807..4508.721 Hz).
//
// Limits: logarithmic ranges never start below lowestFrequency (constructor argument); scrolling
// keeps within 200000 Hz (logarithmic) or lowestFrequency..20000 Hz (linear); zooming stops short
// of 300 cents and, unless allowed, never beyond 200000 Hz.
//
// XML "LinLog": scaleMode (absent or empty gives linear), requiredMin, requiredMax,
// adjustPianoKeys; reading applies the range with setRange.
//
// Threads: no lock. Each view owns its converters; the engine's scale changes on the main thread.

#include "Engine/settings/FrequencyZoomState.h"
#include "Engine/settings/LoadableFromXML.h"

#include <string>

class LinLogConverter : public LoadableFromXML
{
public:
    static constexpr int linearMode = 0;
    static constexpr int logarithmicMode = 1;
    /// Highest frequency of a logarithmic axis when scrolling and zooming (Hz).
    static constexpr double maxLogFrequency = 200000.0;
    /// Highest frequency of a linear axis when scrolling (Hz).
    static constexpr double maxLinearFrequency = 20000.0;
    /// Ends outside this band (Hz) are never snapped to piano keys.
    static constexpr double snapLowest = 16.0;
    static constexpr double snapHighest = 18000.0;
    /// Zooming in is refused once the range would span this many cents or fewer.
    static constexpr double minZoomCents = 300.0;
    /// Wheel units of one notch and its zoom factor.
    static constexpr double wheelNotch = 120.0;
    static constexpr double wheelNotchFactor = 1.1;

    /// Logarithmic, 100 pixels, 16..4186 Hz unsnapped; lowestFrequency in Hz.
    explicit LinLogConverter(double lowestFrequency);
    LinLogConverter(const LinLogConverter&) = default;
    LinLogConverter& operator=(const LinLogConverter&) = default;
    ~LinLogConverter() override;

    /// Back to the constructor's defaults, keeping lowestFrequency.
    void setDefaults();
    /// Takes other's range and mode; when the pixel length or countFromEnd differ, keeps this
    /// converter's pixel count (setNumPixels) and countFromEnd.
    void assignKeepingPixels(const LinLogConverter& other);

    /// Sets the range (Hz): non-finite ends become 0; logarithmic ends below lowestFrequency are
    /// raised to it; a reversed range is swapped (when sortRanges); a span below 1 becomes 1;
    /// with snapToPianoKeys the ends are moved to key edges (see above). Sets changed.
    void setRange(bool snapToPianoKeys, double min, double max);
    /// 0 linear, 1 logarithmic. Nothing happens when unchanged; otherwise stores the mode, sets
    /// changed and, with reapply, applies the required range again snapped to piano keys.
    void setScaleMode(int mode, bool reapply);
    /// An axis of n pixels from 0 (n below 2 counts as 1).
    void setNumPixels(int n);
    /// An axis from pixel a to pixel b (ordered when sortRanges).
    void setPixelRange(double a, double b);

    /// Moves the content dx pixels toward higher pixels, within the limits above; returns true.
    bool scrollByPixels(double dx);
    /// Zooms by `factor` (above 1 zooms in) around `pixel`; with anchorFrequency not 0 the axis is
    /// shifted so that frequency stays under the pixel. False when refused (nothing changes).
    bool zoomAtPixel(bool allowBeyondMax, double pixel, double anchorFrequency, double factor);
    /// One step of a wheel or pinch gesture: `delta` in wheel units (120 a notch), `key` the
    /// caller's gesture key. False when refused (nothing changes, the delta is not kept).
    bool wheelZoom(FrequencyZoomState& state, double pixel, double key, double delta);
    /// Scrolls so that f comes to the centre pixel (within one pixel).
    void centreOnFrequency(double f);

    /// Rows of requiredMin and requiredMax in the user converter's natural note list.
    int getMinNoteRow() const;
    int getMaxNoteRow() const;

    // ---- mapping (pixels in axis coordinates unless named "counted") ----
    bool isLogarithmic() const { return m_scaleMode == logarithmicMode; }
    double frequencyToValue(double f) const;
    double valueToFrequency(double value) const;
    double valueToPixel(double value) const { return (value - m_centreValue) * m_pixelsPerValue + m_centrePixel; }
    double pixelToValue(double pixel) const { return (pixel - m_centrePixel) * m_valuePerPixel + m_centreValue; }
    double frequencyToPixel(double f) const { return valueToPixel(frequencyToValue(f)); }
    double pixelToFrequency(double pixel) const { return valueToFrequency(pixelToValue(pixel)); }
    /// The pixel as the view counts it: from the end with countFromEnd, else unchanged.
    double countedPixel(double pixel) const
    {
        return m_countFromEnd ? m_pixelEnd - 1.0 - pixel + m_pixelOrigin : pixel;
    }

    // ---- fields ----
    int getScaleMode() const { return m_scaleMode; }
    double getRequiredMin() const { return m_requiredMin; }
    double getRequiredMax() const { return m_requiredMax; }
    double getMinValue() const { return m_minValue; }
    double getMaxValue() const { return m_maxValue; }
    double getPixelLength() const { return m_pixelLength; }
    double getPixelOrigin() const { return m_pixelOrigin; }
    double getPixelEnd() const { return m_pixelEnd; }
    double getValueSpan() const { return m_valueSpan; }
    double getCentrePixel() const { return m_centrePixel; }
    double getCentreValue() const { return m_centreValue; }
    double getValuePerPixel() const { return m_valuePerPixel; }
    double getPixelsPerValue() const { return m_pixelsPerValue; }
    double getLowestFrequency() const { return m_lowestFrequency; }
    /// Lower end in effect (Hz) and its reciprocal.
    double getWorkingMin() const { return m_workingMin; }
    double getInverseWorkingMin() const { return m_inverseWorkingMin; }
    /// Upper end in effect (Hz).
    double getWorkingMax() const { return valueToFrequency(m_maxValue); }
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool getAdjustPianoKeys() const { return m_adjustPianoKeys; }
    bool getCountFromEnd() const { return m_countFromEnd; }
    void setCountFromEnd(bool on) { m_countFromEnd = on; }
    bool getSortRanges() const { return m_sortRanges; }
    void setSortRanges(bool on) { m_sortRanges = on; }

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "LinLog"; }
    /// String-table text 75: e.g. "C2-C8 / 65-4186 Hz; log" (note names of the user converter).
    std::string getDescription() const override;

private:
    void recomputePixelFactors();

    int m_scaleMode = logarithmicMode;
    double m_requiredMin = 0.0;
    double m_requiredMax = 0.0;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    double m_pixelLength = 100.0;
    double m_pixelOrigin = 0.0;
    double m_pixelEnd = 100.0;
    double m_valueSpan = 1.0;
    double m_centrePixel = 50.0;
    double m_centreValue = 0.0;
    double m_valuePerPixel = 0.01;
    double m_pixelsPerValue = 100.0;
    double m_lowestFrequency;
    double m_workingMin = 1.0;
    double m_inverseWorkingMin = 1.0;
    bool m_changed = true;
    bool m_adjustPianoKeys = false;
    bool m_countFromEnd = false;
    bool m_sortRanges = true;
};
