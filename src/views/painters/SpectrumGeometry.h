#pragma once
// SpectrumGeometry: where the spectrum pane draws a spectrum. One point per spectrum value, given
// as its pixel along the frequency axis (axis pixels: 0 at the axis' low end) and its level (dB).
//
// Level axis: top and range in dB (top = 0 dB with normalised spectra); centre = top - range / 2;
// a level L lies at NDC (L - centre) · 2 / range (0 when the range is 0), growing rightward with a
// vertical frequency axis and upward with a horizontal one.
//
// Curve points are NDC (x, y) of the pane: the frequency NDC is (pixel + 0.5) · 2 / extent - 1.
// Fill points are (frequency NDC, level NDC) with the frequency NDC pixel · 2 / extent - 1: the
// polygon sink fills from a point down to value -1, so the level must be its value; fillMatrix
// turns that upright picture for a vertical frequency axis.
//
// Harmonic label anchors are pane pixels (y down) beside the curve at k · f0, k = 1 .. 16.
//
// Threads: a value; used on the render thread by the spectrum painter.
#include <QMatrix4x4>
#include <QPoint>
#include <QPointF>

#include <vector>

class LinLogConverter;

class SpectrumGeometry
{
public:
    /// A harmonic label: its index k - 1 (0..15) and anchor (pane pixels).
    struct Harmonic
    {
        int index = 0;
        QPoint anchor;
    };
    static constexpr int maxHarmonics = 16;
    /// Levels below this (dB) get no harmonic label.
    static constexpr double quietestLabelledLevel = -100.0;

    /// width, height: pane pixels; top, range: the level axis (dB).
    SpectrumGeometry(bool frequencyVertical, int width, int height, double top, double range);

    double levelNdc(double level) const;
    /// The level's pixel across the frequency axis: x from the left with a vertical frequency
    /// axis, y from the top otherwise.
    double levelPixel(double level) const;
    QPointF curvePoint(double pixel, double level) const;
    QPointF fillPoint(double pixel, double level) const;
    /// Identity with a horizontal frequency axis; with a vertical one x and y swap (fill points'
    /// frequency goes up, their level to the right).
    QMatrix4x4 fillMatrix() const;
    /// Pixels along the frequency axis.
    int frequencyExtent() const { return frequencyVertical ? height : width; }

    /// Labels of the harmonics of f0 (Hz) over `count` levels, one per bin (binsPerHz bins per
    /// hertz), at the frequency axis' pixels (rows counted from the top with a vertical axis).
    /// Stops at the last bin; skips levels below quietestLabelledLevel.
    void harmonics(const float* levels, int count, double f0, double binsPerHz, const LinLogConverter& axis,
                   std::vector<Harmonic>& out) const;

private:
    bool frequencyVertical;
    int width;
    int height;
    double centre;
    double ndcPerDb;
};
