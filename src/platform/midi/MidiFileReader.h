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
// Threads: one reader per thread; no shared state.

#include "platform/midi/MidiFileData.h"

#include <string>
#include <vector>

class MidiFileReader
{
public:
    /// Reads the file at `path` (UTF-8). False with error() set when it cannot be opened or is
    /// refused; `data` is then left as it was.
    bool readFile(const std::string& path, MidiFileData& data);
    /// The same from bytes in memory.
    bool readBytes(const std::vector<uint8_t>& bytes, MidiFileData& data);

    const std::string& error() const { return m_error; }
    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    bool readTrack(const uint8_t* begin, const uint8_t* end, int index, std::vector<MidiFileEvent>& events);

    std::string m_error;
    std::vector<std::string> m_warnings;
};
