#pragma once
// Note names in the four notations the user can choose.
//
//   0 Helmholtz  C D E F G A H, Cis ... / Des Es Ges As B; octave suffix 2 (indices 0..11),
//                1 (12..23), none (24..47), then (index - 36) / 12; lower case from index 36 on.
//   1 Scientific C D E F G A B with the sharp (U+266F) or flat (U+266D) sign; suffix index / 12.
//   2 Piano      C D E F G A B, C# ... / Db ...; no suffix for indices 0..8, then index - 8.
//   3 Solfège    do re mi fa sol la si with the sharp or flat sign; suffix index / 12 - 1.
// A sharp name is that of the natural below with the sign, a flat name that of the natural above.
// Note index: 12 × octave + pitch class, pitch class 0 = C ... 11 = B; index 57 is the concert A.
// Names are UTF-8. No state; safe from any thread.

#include <string>

namespace NoteNotation {

inline constexpr int helmholtz = 0;
inline constexpr int scientific = 1;
inline constexpr int piano = 2;
inline constexpr int solfege = 3;
inline constexpr int count = 4;

/// True for the pitch classes without accidental: 0, 2, 4, 5, 7, 9 and 11.
bool isNaturalPitchClass(int pitchClass);

/// The name of note `index` (any index >= 0) in `notation` with a sharp (true) or a flat.
/// A notation outside 0..3 names as the Scientific notation does.
std::string noteName(int notation, int index, bool sharp);

} // namespace NoteNotation
