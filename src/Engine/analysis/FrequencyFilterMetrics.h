#pragma once
// FrequencyFilterMetrics: the drawing metrics of the frequency-filter bands (line widths, marker
// sizes) and the layout of a band's control strip, including the strength slider's scale.
//
// Metrics, r = the display scale factor, w = the scaled line width of colour-table entry 53
// "Frequency Filter Frame Line": lineWidth w, markerLineWidth 1.3 r, markerInset 1.5 r,
// activeLineWidth 1.5 w, tickHalfLength 5 r, tickOffset 2 r, minSliderLength 10 r (pixels).
//
// Strength slider: a strength s shows as the value 1 + 16.3493515729 · s on a logarithmic scale
// over [1, 301]; since 17.3493515729² = 301, strength 1 sits in the middle and the top end is
// strength 300 / 16.3493515729 (about 18.35). Conversions stay on the slider: a strength beyond
// either end (a stored file may hold any number) shows at that end, and a pixel beyond either
// end reads as that end's strength, so a drag past the slider never gives a negative gain.
//
// Threads: defaultMetrics is built on first use (main thread, from the colour table and scale of
// that moment) and then only read, also by the render thread while the main thread is blocked.
class FilterControlLayout;

class FrequencyFilterMetrics
{
public:
    /// Value per unit of strength on the slider scale.
    static constexpr double strengthFactor = 16.3493515729;
    static constexpr double sliderLowest = 1.0;
    static constexpr double sliderHighest = 301.0;

    /// Metrics for display scale `ratio` and filter frame line width `frameLineWidth` (pixels).
    FrequencyFilterMetrics(double ratio, double frameLineWidth);

    /// The process-wide metrics, built on first use from the display scale factor and colour
    /// entry 53.
    static const FrequencyFilterMetrics& defaultMetrics();

    /// Fills `layout` for a band edge of `length` pixels; `frequencyVertical` as the view's
    /// orientation; `size` the handle size (0: round(15 r) made odd). Returns unityPixel.
    int layout(FilterControlLayout& layout, int length, bool frequencyVertical, int size) const;
    /// The slider pixel of a strength (sliderStart when there is no slider).
    static int strengthToPixel(const FilterControlLayout& layout, double strength);
    /// The strength at a slider pixel (1.0 when there is no slider).
    static double pixelToStrength(const FilterControlLayout& layout, double pixel);
    /// The handle size for size 0: round(15 r) with bit 0 set.
    int defaultHandleSize() const;

    double ratio;
    double lineWidth;
    double markerLineWidth;
    double markerInset;
    double activeLineWidth;
    double tickHalfLength;
    double tickOffset;
    double minSliderLength;
};
