#pragma once
// The label text of a frequency line, shared by the note sliders, the frequency scales and the
// status-bar readout.
//
// formatNoteLabel writes into a buffer of noteLabelBufferSize bytes (always zero-terminated) and
// returns the length written. The note is the user converter's nearest note of the frequency
// (FrequencyConverter::getInstance, no snapping) with its deviation in whole cents (rounded half
// away from zero), shown only when the deviation is at least 1 cent; with `sample` the note is
// "G#3" with 99 cents, for measuring the widest label. Frequencies have no decimals.
//   without prefix: " A4 ", " A4+20ct ", " 440Hz ", " A4 (440Hz) ", " A4+20ct (440Hz) ", or
//                   nothing (0) when neither the note nor the frequency is shown;
//   with prefix:    the harmonic number first: harmonic + 1 for harmonic >= 0 ("2" for the first
//                   overtone), "1/" and 1 - harmonic for undertones ("1/3" for -2):
//                   " 2: A4 ", " 2: A4+20ct ", " 1/3: 440Hz ", " 2: A4 (440Hz) ", ..., or "2" alone;
//                   with rangeIndex not -1, "- <range name><+cents>ct  " follows (rangeCents
//                   rounded), the name being that of the range of the current voice-range profile.
//
// The voice-range profile supplies its range names through setRangeNameLookup; until one is
// installed (and for an index it does not know) the name is empty.
// Threads: main thread (it reads the user converter and the installed lookup).

#include <string>

namespace NoteLabelFormat {

/// Answers the display name of range `index` of the current voice-range profile, or an empty
/// text for an index it does not hold.
using RangeNameLookup = std::string (*)(int index);

/// Installs the lookup (nullptr removes it).
void setRangeNameLookup(RangeNameLookup lookup);
/// The name of range `index` through the installed lookup; empty without one.
std::string rangeName(int index);

} // namespace NoteLabelFormat

inline constexpr int noteLabelBufferSize = 150;

/// See above. `buffer` must hold noteLabelBufferSize bytes.
int formatNoteLabel(bool withPrefix, bool showNote, bool showHz, int harmonic, char* buffer, bool sample,
                    float frequency, float rangeCents, int rangeIndex);
