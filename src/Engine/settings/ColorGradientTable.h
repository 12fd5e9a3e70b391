#pragma once
// A lookup table of packed colours filled from a colour map (ColorGradientModel::fillColorTable).
//
// Layout: entries 0 .. numFadeoutEntries - 1 fade in from a background colour; entries
// numFadeoutEntries .. numTableEntries - 1 hold the gradient from position 0 towards 1. Packed
// colours have red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
// Sizes: at most maxEntries entries; the usual size is 4096 (the spectrogram texture uses 4096
// with 96 fade-out entries). Sizes are clamped (with a logged error), never thrown.
// The colour vector is resized by the next fill, not by setNumEntries.
// Value mapping (setValueRange): the gradient part [numFadeoutEntries, numTableEntries] covers the
// values top - span .. top; valueCenter, indexCenter, indexPerValue and valuePerIndex describe it.
// Threads: one thread at a time (texture builders fill tables of their own).

#include <cstdint>
#include <vector>

class ColorGradientTable
{
public:
    static constexpr int maxEntries = 100000;

    /// Sizes as in setNumEntries; the table holds no colours until it is filled.
    ColorGradientTable(int numTableEntries, int numFadeoutEntries);

    /// Stores the sizes: numTableEntries below 0 becomes 0 and above maxEntries becomes
    /// maxEntries; numFadeoutEntries below 0 becomes 0 and above numTableEntries becomes
    /// numTableEntries. Each correction logs an error message.
    void setNumEntries(int numTableEntries, int numFadeoutEntries);
    int numTableEntries() const { return m_numTableEntries; }
    int numFadeoutEntries() const { return m_numFadeoutEntries; }

    /// Maps the gradient part onto the values top - span .. top: valueSpan = span,
    /// valueCenter = top - span / 2, indexCenter = (numTableEntries + numFadeoutEntries) / 2,
    /// indexPerValue = gradient entries / span, valuePerIndex = span / gradient entries (each 0
    /// when its divisor is 0).
    void setValueRange(double top, double span);
    double valueSpan() const { return m_valueSpan; }
    double valueCenter() const { return m_valueCenter; }
    double indexPerValue() const { return m_indexPerValue; }
    double valuePerIndex() const { return m_valuePerIndex; }
    double indexCenter() const { return m_indexCenter; }

    /// Raises every channel of the numTableEntries entries (as a fraction byte / 255) to the power
    /// gamma and stores the nearest byte (clamped to 0..255); every alpha byte becomes 0.
    void applyGamma(double gamma);

    /// Number of different packed values among the colours.
    int countDistinctColors() const;

    /// The colours, numTableEntries of them after a fill.
    const std::vector<std::uint32_t>& colors() const { return m_colors; }
    std::vector<std::uint32_t>& colors() { return m_colors; }
    const std::uint32_t* data() const { return m_colors.data(); }

private:
    int m_numTableEntries = 0;
    int m_numFadeoutEntries = 0;
    std::vector<std::uint32_t> m_colors;
    double m_valueSpan = 1.0;
    double m_valueCenter = 0.5;
    double m_indexPerValue = 1.0;
    double m_valuePerIndex = 1.0;
    double m_indexCenter = 0.5;
};
