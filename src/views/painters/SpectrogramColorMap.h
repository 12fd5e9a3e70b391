#pragma once
// SpectrogramColorMap: the colour-map image of the spectrogram, two rows of `entries` texels
// (RGBA8888, red in the first byte). Row 0 is the gradient over the background colour, row 1 the
// same gradient over the selected background (the time selection). Each row is a colour table of
// `entries` entries with `fadeoutEntries` fade-out entries whose lower half ramps alpha up.
// Threads: any; the gradient is copied.

#include <QImage>

#include <cstdint>

class ColorGradientModel;

class SpectrogramColorMap
{
public:
    static constexpr int entries = 4096;
    static constexpr int fadeoutEntries = 96;
    static constexpr float fadeFraction = 0.5f;

    /// Colours are packed with red in bits 0-7 (colour-table form).
    static QImage build(const ColorGradientModel& gradient, std::uint32_t background, std::uint32_t selectedBackground);
};
