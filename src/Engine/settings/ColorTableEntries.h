#pragma once
// The fixed description of the 106 colour-table entries: names, kinds and built-in values.
//
// The index of an entry is the program's colour identifier; views ask for colours by these numbers.
// The data is constant and shared by every table; it never changes at run time.
// Threads: read-only, safe from any thread.

#include <cstdint>

namespace ColorTableEntries {

/// Number of entries of every colour table.
inline constexpr int count = 106;

/// Entry kinds, kept per entry in the table's flags word.
enum Flag : unsigned {
    Heading = 1u << 0, ///< group title in the editors: no colour, never written
    Width = 1u << 1,   ///< has a line width ("width" attribute)
    Switch = 1u << 2,  ///< on/off setting held in the colour word (red byte not 0 is on)
    Alpha = 1u << 3,   ///< keeps its alpha byte; other entries store alpha 0 and report 255
};

struct Entry
{
    const char* shownName; ///< English name, translated with the context "ColorTable"
    const char* xmlName;   ///< key in XML; never changes with the language
    unsigned flags;        ///< Flag bits
    std::uint32_t color;   ///< built-in packed colour: red bits 0-7, green 8-15, blue 16-23, alpha 24-31
    float width;           ///< built-in line width in pixels before display scaling (2.0 where unused)
    bool customizable;     ///< offered by the colour editors
};

/// The entry at index (0 .. count - 1; callers never pass another).
const Entry& entry(int index);

} // namespace ColorTableEntries
