#pragma once
// PitchColorImage: the colour texture the pitch track is drawn through when it is coloured by
// frequency: n texels along the pane's frequency axis, 3 rows (RGBA8888, red in the first byte).
//   row 0: the colour of each pixel's pitch class: the pixel's frequency folded by octaves into
//          [110, 220] Hz (doubling below, halving above; 220 stays 220) picks an entry of a
//          4096-entry table of the colour map, 110 Hz the first, 220 Hz the last. Without a colour
//          map (unknown name) the whole row is the pitch line colour, and so is every pixel whose
//          frequency is not a positive finite number (the low end of a linear axis).
//   row 1: the mean pitch line colour; row 2: the reference pitch line colour.
// Threads: any (the colour map is copied by the caller).

#include <QImage>

#include <cstdint>

class ColorGradientModel;
class LinLogConverter;

class PitchColorImage
{
public:
    static constexpr int tableEntries = 4096;
    static constexpr int rows = 3;
    static constexpr double foldLow = 110.0;
    static constexpr double foldHigh = 220.0;

    /// Colours packed with red in bits 0-7 (colour-table form); alpha is set to 255.
    struct Colors
    {
        std::uint32_t pitchLine = 0;
        std::uint32_t meanPitchLine = 0;
        std::uint32_t referencePitchLine = 0;
        std::uint32_t background = 0;
    };

    /// n texels (nothing for n <= 0); axis maps pixels to frequencies; gradient may be null.
    static QImage build(int n, const LinLogConverter& axis, const ColorGradientModel* gradient, const Colors& colors);

    /// The table entry of a frequency (folded by octaves), -1 when it has none.
    static int entryFor(double frequency);
};
