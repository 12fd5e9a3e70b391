#pragma once
// MidiFileEvent: one event of a Standard MIDI File track -- its time in ticks and its bytes as they
// stand in the file once running status is expanded: a channel message with its status byte, a meta
// event as FF, type and data (no length), a system-exclusive event as F0 or F7 and its data.
//
// Threads: a plain value.

#include <cstdint>
#include <vector>

struct MidiFileEvent
{
    uint64_t tick = 0;          ///< absolute time in ticks from the start of the track
    double seconds = 0.0;       ///< filled by MidiFileData::computeSeconds
    std::vector<uint8_t> bytes; ///< the message

    bool isMeta() const { return bytes.size() >= 2 && bytes[0] == 0xFF; }
    /// Three bytes, status 0x90..0x9F, velocity above 0.
    bool isNoteOn() const { return bytes.size() == 3 && (bytes[0] & 0xF0) == 0x90 && bytes[2] > 0; }
    /// Three bytes, status 0x80..0x8F, or 0x90..0x9F with velocity 0.
    bool isNoteOff() const
    {
        return bytes.size() == 3 && ((bytes[0] & 0xF0) == 0x80 || ((bytes[0] & 0xF0) == 0x90 && bytes[2] == 0));
    }
    /// A tempo meta event (FF 51 with three data bytes).
    bool isTempo() const { return bytes.size() == 5 && bytes[0] == 0xFF && bytes[1] == 0x51; }
    /// Microseconds per quarter note of a tempo event.
    uint32_t tempo() const { return (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 8) | bytes[4]; }
    int channel() const { return bytes.empty() ? 0 : bytes[0] & 0x0F; }
    int key() const { return bytes.size() > 1 ? bytes[1] : 0; }
};
