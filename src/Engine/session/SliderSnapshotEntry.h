#pragma once
// SliderSnapshotEntry: the compact copy of one note slider kept for undo (see SliderSnapshot).
//
// Counts are 16-bit (a slider never has more than Slider::maxLineCount overtone or undertone
// lines), and so are the selected line numbers, which lie within those counts.
//
// Threads: a plain value.

#include <cstdint>
#include <vector>

struct SliderSnapshotEntry
{
    float fundamental = 220.0f; ///< Hz
    float begin = 0.0f;         ///< seconds (timeline mode) or slot units (screen mode)
    float end = 0.0f;
    std::uint32_t labelOverrides = 0;
    std::int16_t numOvertones = 0;
    std::int16_t numUndertones = 0;
    std::vector<std::int16_t> selectedLines; ///< in order

    friend bool operator==(const SliderSnapshotEntry&, const SliderSnapshotEntry&) = default;
};
