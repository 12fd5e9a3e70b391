#pragma once
// exportSlidersToMidiFile: writes the note sliders of a recording as a Standard MIDI File.
//
// Layout: format 1, division 100 ticks per quarter note at 1,000,000 us per quarter note (one tick
// is 10 ms; ticks = seconds x 100 rounded half away from zero). Track 0 is the control track
// (texts "control track" and "Harvelin", time signature 4/4, tempo); then, with overtones, the
// "overtones" track (each slider's highest overtone), and the "fundamental" track. Per slider and
// track: with bends a pitch bend at the start, note on (velocity 127) at the start, note off
// (velocity 64) at the end, all on MIDI channel 0. Bend value: cents / 200 x 8191, halves upward.
// A slider's start and end are its times on the recording (SliderData::getSliderTimeRange): for
// sliders pinned to the screen, the times their slots cover in the visible range.
//
// A note whose key lies outside 0..127 cannot be written (its byte would read as a status byte):
// it is left out and logged. The file is replaced atomically: a failed write leaves the previous
// file as it was.
//
// Threads: main thread (reads the slider set).

class SliderData;

/// path: UTF-8. False (logged) when the file could not be written.
bool exportSlidersToMidiFile(const SliderData& sliders, const char* path, bool withPitchBends, bool withOvertones);

/// The bend value written for cents (before it is reduced to 16 bits).
int midiExportPitchBend(float cents);
