#pragma once
// MIDI output preparation at start-up: finds the General MIDI SoundFont that the MIDI synthesiser
// plays with.
//
// The font "FluidR3_GM2-2.SF2" is looked for, in this order, beside the executable, at the
// resource path of the application (resourceFilePath) and in Debian's SoundFont folder
// "/usr/share/sounds/sf2/" (where Debian's package names the same font "FluidR3_GM.sf2").
//
// Threads: main thread (start-up); midiSoundFontPath may be read afterwards from any thread.

#include <string>
#include <vector>

/// Looks for the SoundFont, remembers the path of the first file found (empty when none) and
/// logs at the Message level which file was found or that none was found; then lets the built-in
/// synthesizer locate and verify its font without hashing on this thread
/// (FSMidiOutDevice::locateSoundFontInBackground): `whenSoundFontVerified` runs on this thread's
/// event loop when a font passed a check that had to run in the background. No synthesiser is
/// created here.
void prepareMidiOutput(void (*whenSoundFontVerified)() = nullptr);

/// The SoundFont found by the last prepareMidiOutput (UTF-8 path), or empty.
const std::string& midiSoundFontPath();

/// The paths prepareMidiOutput tries, in order.
std::vector<std::string> midiSoundFontCandidates();

/// The first of `candidates` that names an existing regular file, or empty.
std::string findMidiSoundFont(const std::vector<std::string>& candidates);
