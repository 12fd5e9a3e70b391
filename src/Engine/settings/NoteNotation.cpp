#include "Engine/settings/NoteNotation.h"

#include <array>

namespace NoteNotationNames {

// Per notation, the names of the twelve pitch classes; naturals stand in both tables.
using PitchClassNames = std::array<const char*, 12>;

#define LM_SHARP "\xE2\x99\xAF" // U+266F
#define LM_FLAT "\xE2\x99\xAD"  // U+266D

constexpr std::array<PitchClassNames, NoteNotation::count> sharpNames = {{
    {"C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H"},
    {"C", "C" LM_SHARP, "D", "D" LM_SHARP, "E", "F", "F" LM_SHARP, "G", "G" LM_SHARP, "A", "A" LM_SHARP, "B"},
    {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"},
    {"do", "do" LM_SHARP, "re", "re" LM_SHARP, "mi", "fa", "fa" LM_SHARP, "sol", "sol" LM_SHARP, "la",
     "la" LM_SHARP, "si"},
}};

constexpr std::array<PitchClassNames, NoteNotation::count> flatNames = {{
    {"C", "Des", "D", "Es", "E", "F", "Ges", "G", "As", "A", "B", "H"},
    {"C", "D" LM_FLAT, "D", "E" LM_FLAT, "E", "F", "G" LM_FLAT, "G", "A" LM_FLAT, "A", "B" LM_FLAT, "B"},
    {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"},
    {"do", "re" LM_FLAT, "re", "mi" LM_FLAT, "mi", "fa", "sol" LM_FLAT, "sol", "la" LM_FLAT, "la",
     "si" LM_FLAT, "si"},
}};

#undef LM_SHARP
#undef LM_FLAT

// The octave suffix; `present` false when the notation writes none for this index.
int octaveSuffix(int notation, int index, bool& present)
{
    present = true;
    switch (notation) {
    case NoteNotation::helmholtz:
        if (index < 12)
            return 2;
        if (index < 24)
            return 1;
        if (index < 48) {
            present = false;
            return 0;
        }
        return (index - 36) / 12;
    case NoteNotation::piano:
        if (index < 9) {
            present = false;
            return 0;
        }
        return index - 8;
    case NoteNotation::solfege:
        return index / 12 - 1;
    default:
        return index / 12;
    }
}

} // namespace NoteNotationNames

namespace NoteNotation {

bool isNaturalPitchClass(int pitchClass)
{
    switch (pitchClass) {
    case 0:
    case 2:
    case 4:
    case 5:
    case 7:
    case 9:
    case 11:
        return true;
    default:
        return false;
    }
}

std::string noteName(int notation, int index, bool sharp)
{
    using namespace NoteNotationNames;
    if (notation < 0 || notation >= count)
        notation = scientific;
    if (index < 0)
        index = 0;
    const int pitchClass = index % 12;
    std::string name = (sharp ? sharpNames : flatNames)[std::size_t(notation)][std::size_t(pitchClass)];
    if (notation == helmholtz && index >= 36) {
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
    }
    bool present = false;
    const int suffix = octaveSuffix(notation, index, present);
    if (present)
        name += std::to_string(suffix);
    return name;
}

} // namespace NoteNotation
