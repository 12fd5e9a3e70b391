#pragma once
// Tone: one selected or playing tone of the tone selection hub, a small value record copied freely
// (five 32-bit fields in this order, 20 bytes).
//
// Within one list a tone is identified (and sorted) by `key`; key -1 means "no tone". Callers
// choose the key: a note index for keyboard and MIDI tones, slider number x 1000 + line id + 1000
// for slider tones, the note index for pitch tones.
//
// Note indices count semitones above C0 (A4 is 57); MIDI key = note index + 12.
//
// Threads: a plain value. setNote and the note queries read the process-wide frequency converters,
// whose tables the main thread rebuilds: call them on the main thread.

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

    /// key as given; frequency of the note index (the user's converter table up to index 156,
    /// above it A4 x 1.0594630943592953^(index - 57)); source -1, extra 0, flags 0.
    void setNote(int32_t key, int noteIndex);
    /// The nearest note index (0 to 156) with the user's converter.
    int getNoteIndex() const;
    /// The nearest note of the standard 440 Hz scale as a MIDI key (note index + 12; A4 is 69).
    int getMidiKey() const;
    /// The offset from that nearest standard note as a MIDI pitch bend: cents / 200 x 8191,
    /// rounded half away from zero, as a signed 16-bit value (+-200 cents span +-8191).
    int getPitchBend() const;

    friend bool operator==(const Tone&, const Tone&) = default;
};
