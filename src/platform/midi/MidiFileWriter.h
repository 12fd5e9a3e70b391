#pragma once
// MidiFileWriter: turns MidiFileData into the bytes of a Standard MIDI File.
//
// Each track's events are written in ascending order of their ticks; events with equal ticks keep
// their order. A track that does not end with an end-of-track meta event gets one at its last
// tick. Channel messages are written with their status byte every time (no running status).
//
// Threads: stateless; callable from any thread.

#include "platform/midi/MidiFileData.h"

#include <cstdint>
#include <vector>

class MidiFileWriter
{
public:
    /// The whole file: "MThd" (length 6, format, track count, division) and one "MTrk" per track.
    static std::vector<uint8_t> toBytes(const MidiFileData& data);
};
