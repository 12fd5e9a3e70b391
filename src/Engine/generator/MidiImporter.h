#pragma once
// MidiImporter: a second MIDI file reader that hands the notes straight to a slider set. Unlike
// importMidiFileToSliders it pairs a note off with its note on by MIDI channel and key across the
// whole file (tracks in file order), and converts ticks to seconds with the last tempo seen when
// a note ends (not with a tempo map). No command uses it; its diagnostic lines go to the log at
// the Debug level.
//
// Division: ticks per quarter note, or a time code (frames per second x ticks per frame, tempo
// ignored); a file with division 0 is refused by the reader. A note whose end lies before its
// start (it began in a later track) is left out with a warning instead of becoming a slider that
// runs backwards.
//
// Threads: main thread.

#include "Engine/session/SliderSnapshot.h"

#include <cstdint>
#include <map>
#include <utility>

class SliderData;

class MidiImporter
{
public:
    /// sliders: receives the notes; not owned.
    explicit MidiImporter(SliderData& sliders);
    virtual ~MidiImporter();

    /// Reads the file; on success lays the slider set out over [0, end of the last note] and
    /// puts the notes into it. A failed read, or more notes than SliderSetLimits allows, leaves the
    /// slider set untouched.
    bool loadFile(const char* path);
    /// ticks x tempo / (division x 1,000,000); time codes by frames and ticks per frame.
    double ticksToSeconds(uint64_t ticks) const;

    // The callbacks the file walk calls, in file order.
    virtual void onNoteOn(int status, int key, int velocity, uint64_t ticks);
    virtual void onNoteOff(int status, int key, int velocity, uint64_t ticks);
    virtual void onTempo(uint32_t tempo);
    virtual void onHeader(int format, int tracks, int division);

    const SliderSnapshot& snapshot() const { return m_snapshot; }

private:
    SliderData& m_sliders;
    SliderSnapshot m_snapshot{true};
    std::map<std::pair<uint16_t, uint16_t>, uint64_t> m_openNotes;
    uint64_t m_tempo = 500000;
    int m_division = 0;
};
