#pragma once
// Tone: one selected or playing tone of the tone selection hub, a small value record copied freely.
//
// Within one list a tone is identified (and sorted) by `key`; key -1 means "no tone".
//
// Threads: a plain value; no contract of its own.

#include <cstdint>

struct Tone
{
    int32_t key = -1;        ///< identity and sort key within a list; -1: no tone
    float frequency = 0.0f;  ///< Hz
    int32_t source = -1;     ///< the MIDI channel that sounds the tone, -1 when none yet
    int32_t extra = 0;       ///< a value attached by the creator (slider tones: stereo side 1 or 2)
    int32_t flags = 0;       ///< 1 selects the second instrument of the MIDI tone player

    /// The empty tone: key -1, frequency 0, source -1, extra 0, flags 0.
    Tone() = default;
    /// The given values; source -1, flags 0.
    Tone(int32_t key, int32_t extra, float frequency) : key(key), frequency(frequency), extra(extra) {}

    friend bool operator==(const Tone&, const Tone&) = default;
};
