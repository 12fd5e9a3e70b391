#pragma once
// MidiFileData: the content of a Standard MIDI File -- format, division and tracks of events -- as
// MidiFileReader fills it and MidiFileWriter writes it.
//
// Division: a positive value counts ticks per quarter note; a value with the top bit set is a
// time code (the high byte the negative frames per second, -24, -25, -29 for 29.97 or -30, the low
// byte ticks per frame). Division 0 is refused by the reader and never written.
//
// Threads: a plain value.

#include "platform/midi/MidiFileEvent.h"

#include <cstdint>
#include <vector>

struct MidiFileData
{
    int format = 1;
    uint16_t division = 96; ///< the header's 16-bit field
    std::vector<std::vector<MidiFileEvent>> tracks;

    /// Gives every event its time in seconds: tempo events of every track form one tempo map
    /// (500000 us per quarter note, that is 120 bpm, until the first); time-code divisions ignore
    /// tempo. Nothing happens for division 0.
    void computeSeconds();
    /// Seconds per tick at the given tempo (us per quarter note); 0 for division 0.
    double secondsPerTick(uint32_t tempo) const;
};
