#pragma once
// MidiFileReader: reads a Standard MIDI File (formats 0, 1 and 2) into MidiFileData.
//
// Damaged files are refused or mended, never read past their end:
//  - no "MThd" header, a header shorter than 6 bytes or division 0: refused (read answers false
//    with the reason in error());
//  - a track chunk whose length runs past the end of the file: the bytes that are there are read;
//  - an event cut off by the end of its track: the track ends before it;
//  - a data byte where a status byte is needed and no running status is set (running status never
//    carries over from one track to the next): the rest of that track is dropped;
//  - fewer track chunks than the header announces: the ones present are read.
// Each mend adds one line to warnings(); the caller decides whether to log them.
//
// Only regular files are read (platform/RegularFile.h): a folder, a named pipe (never waited on)
// or a device is refused. Sizes are bounded before anything is kept, so that a hostile file cannot
// make the reader allocate more than some tens of megabytes: a file longer than maxFileBytes
// (counted while it is read), a track chunk longer than maxTrackBytes, more than maxTracks track
// chunks or more than maxEvents events in all are refused.
//
// Threads: one reader per thread; no shared state.

#include "platform/midi/MidiFileData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MidiFileReader
{
public:
    /// Far above any score a singer imports (large orchestral files have a few megabytes); every
    /// event costs some tens of bytes in memory, so these bound what a file can make us keep.
    static constexpr std::size_t maxFileBytes = 16u << 20;
    static constexpr uint32_t maxTrackBytes = 4u << 20;
    static constexpr std::size_t maxTracks = 65535; // what the header's 16-bit field can announce
    static constexpr std::size_t maxEvents = 1000000;

    /// Reads the file at `path` (UTF-8). False with error() set when it cannot be opened or is
    /// refused; `data` is then left as it was.
    bool readFile(const std::string& path, MidiFileData& data);
    /// The same from bytes in memory.
    bool readBytes(const std::vector<uint8_t>& bytes, MidiFileData& data);

    const std::string& error() const { return m_error; }
    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    /// False when the track was cut short: with error() set when it would hold more than
    /// `eventLimit` events (the file is refused then), else with a warning.
    bool readTrack(const uint8_t* begin, const uint8_t* end, int index, std::size_t eventLimit,
                   std::vector<MidiFileEvent>& events);

    std::string m_error;
    std::vector<std::string> m_warnings;
};
