#pragma once
// importMidiFileToSliders: turns the notes of a Standard MIDI File into note-slider entries.
//
// Every event gets its time in seconds from the file's tempo map (120 bpm until the first tempo
// event). Within each track a note on (velocity above 0) stores its start for its key (a second
// note on of the key replaces it); a note off (or note on with velocity 0) of a started key
// appends an entry: frequency 440 x 2^((key - 69) / 12) (the user's tuning does not enter), the
// start and the end. The MIDI channel plays no part; notes still open at the end of a track, or
// ending in another track, are dropped. Notes of no length are dropped with a log line. The
// entries are then merged where they overlap (SliderSnapshot::mergeSimultaneous with snapping)
// and sorted.
//
// Damaged files are refused or mended by MidiFileReader (division 0, truncated tracks, data bytes
// without a status; a path that is no regular file); its messages go to the log. More notes, or
// lines after the merge, than SliderSetLimits allows are refused before any slider is built.
//
// Threads: main thread.

#include <string>

class QString;
class SliderSnapshot;

/// True when the snapshot's last entry ends after 0 s. An unreadable or refused file answers
/// false with the snapshot untouched and the reason in `error` (when given); otherwise the
/// snapshot is replaced by the file's notes (temporal).
bool importMidiFileToSliders(SliderSnapshot& snapshot, const QString& path, std::string* error = nullptr);

/// 440 x 2^((key - 69) / 12) Hz.
double midiKeyFrequency(int key);
