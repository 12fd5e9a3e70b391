#pragma once
// The colour-table entries the frequency painters draw with.
namespace FreqColorEntries {
constexpr int selectionLine = 5;          ///< "Selection Line"
constexpr int background = 7;             ///< "Background"
constexpr int selectedBackground = 9;     ///< "Selected Background"
constexpr int backgroundLine = 10;        ///< "Background Line"
constexpr int spectrumLine = 11;          ///< "Spectrum Line"
constexpr int spectrumFill = 12;          ///< "Spectrum Fill"
constexpr int unfilteredSpectrumLine = 13; ///< "Unfiltered Spectrum Line"
constexpr int pitchLine = 15;             ///< "Pitch Line"
constexpr int referencePitchLine = 17;    ///< "Reference Pitch Line"
constexpr int meanPitchLine = 19;         ///< "Mean Pitch Line"
} // namespace FreqColorEntries
