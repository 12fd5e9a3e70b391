#pragma once
// SampleMedia: the media of the sample library, made from synthetic signals (nothing recorded
// from people): a sung-like vowel with vibrato, an octave glide, a major scale, a click track for
// latency checks, and a vowel with an EGG-like second channel. The build writes them beside the
// program's translations and fills the catalogue's sizes, digests and durations from the files it
// wrote, so the catalogue and the media always agree.
//
// Every file is 16-bit FLAC at 44,100 Hz. The same id always gives the same bytes (no time, no
// random values, no host name goes into a file).
//
// Threads: any one thread at a time.

#include <QString>

#include <string>
#include <vector>

namespace SampleMedia {

constexpr int sampleRate = 44100;
/// Peak of every voice-like signal, of full scale.
constexpr double peak = 0.8;
/// Raised-cosine fade at both ends of a voice-like signal, seconds.
constexpr double fadeSeconds = 0.04;

/// "vowel_a_vibrato": mono, an /a/ on A3 whose pitch swings by +-50 cents 5.5 times a second.
constexpr double vibratoCentreHz = 220.0;
constexpr double vibratoRateHz = 5.5;
constexpr double vibratoExtentCents = 50.0;
constexpr double vibratoSeconds = 4.0;

/// "glide_g3_g4": mono, an /a/ held on G3 for 0.5 s, rising evenly in cents to G4 over 3 s,
/// held there for 0.5 s.
constexpr double glideFromHz = 195.99771799087463;
constexpr double glideToHz = 391.99543598174927;
constexpr double glideHoldSeconds = 0.5;
constexpr double glideRiseSeconds = 3.0;

/// "scale_c4_major": mono, an /o/ singing C4 D4 E4 F4 G4 A4 B4 C5, 0.5 s each, every step a
/// 40 ms slide in cents from the note before.
constexpr double scaleNoteSeconds = 0.5;
constexpr double scaleSlideSeconds = 0.04;
/// The scale's notes as MIDI note numbers.
std::vector<int> scaleNotes();

/// "click_track_latency": mono, 6 s: a 10 ms click every 0.25 s (writeClickTrack).
constexpr double clickSeconds = 6.0;

/// "vowel_i_egg": stereo, 3 s on D3: left an /i/, right an EGG-like contact signal of the same
/// glottal cycles (a quick rise at closure, a slower fall while the folds part, flat while open).
constexpr double eggF0Hz = 146.8323839587038;
constexpr double eggSeconds = 3.0;

/// The ids of the media above, in that order.
std::vector<std::string> ids();

/// Writes the media of `id` to `path` (its folder made when missing); false for an unknown id or
/// when the file could not be written (nothing is left at `path` then).
bool write(const std::string& id, const std::string& path);

/// The EGG-like contact of one glottal cycle at phase `p` (0..1): 0 while open, up to 1 at full
/// contact.
double eggContact(double p);

/// Reads the catalogue `templatePath` (the texts and file names, without sizes and digests),
/// writes each entry's media into `folder` under the file name of its media url, and writes the
/// catalogue to `outPath` with each entry's media `bytes` and `sha256` and its `durationSec` taken
/// from the written file. False with `error` set when the template does not parse, an id has no
/// writer, or a file cannot be written.
bool writeCatalog(const QString& templatePath, const QString& folder, const QString& outPath, QString* error);

} // namespace SampleMedia
