#pragma once
// TestSignals: synthetic test signals for checking the analysis: writers that put a signal into a
// sound file, and generators that fill a sample vector. i runs over the samples from 0; n is the
// number of samples; "round" halves away from zero, "trunc" drops the fraction.
//
// Writers create the parent folder, write interleaved frames and close the file; when the file
// cannot be opened nothing is written and nothing is reported. Those marked "if missing" do
// nothing when the path exists already, and print "created <path>" after writing.
//
// Threads: any thread; no shared state.

#include <string>
#include <vector>

namespace TestSignals {

constexpr int flac16 = 0x170002;    ///< FLAC, 16-bit samples
constexpr int wavFloat = 0x010006;  ///< WAV, 32-bit float samples

/// If missing: mono WAV (subtype | SF_FORMAT_WAV) of round(seconds x rate) samples
/// magnitude x cos(2 pi f / rate x i).
void writeToneFile(const std::string& path, int wavSubtype, int rate, double magnitude, double f, double seconds);
/// If missing: stereo, left magnitude x cos(2 pi f / rate x i), right the same at 1.5 f, in blocks
/// of 256,000 frames until at least round(seconds x rate) frames are written.
void writeTwoToneFile(const std::string& path, int format, int rate, double magnitude, double f, double seconds);
/// Mono 16-bit FLAC (writeFlac16), then the file store's creator is registered so that a
/// document can open the file at once.
void writeMonoFlac16(const std::string& path, int rate, const std::vector<double>& samples);
/// 16-bit FLAC from float samples (interleaved `channels`).
void writeFlac16Float(const std::string& path, int rate, const std::vector<float>& samples, int channels);
/// Mono 16-bit FLAC at 44,100 Hz: fillClickTrack, plus a sine of the tone's amplitude and
/// frequency when both are above 0.
void writeClickTrackWithTone(const std::string& path, double beatsPerSecond, double clickFrequency, double seconds,
                             double toneFrequency, double toneAmplitude);
/// Mono, 30 s: the mean of `count` cosine partials k f0 at -k x range / count dB (and two chirps
/// with the flag), scaled to a peak of 1. Prints each partial's frequency and level.
void writeHarmonicPartialsFile(const std::string& path, int rate, int count, int format, int rangeDb, bool chirps,
                               double f0);
/// If missing: mono, 30 s, the sum of the partials k f0 (k = 1 .. p) of magnitude 1 / p, p the
/// count limited to floor(0.5 rate / f0) (0: that limit).
void writeHarmonicSeriesFile(const std::string& path, int rate, int count, int format, double f0);
/// Mono float WAV, 20 s: `count` harmonics of a tone at f with a +-50 cent vibrato at vibratoRate
/// Hz, their mean scaled to a peak of -1 dB.
void writeVibratoPartialsFile(const std::string& path, int rate, int count, double f, double vibratoRate);
/// If missing: a tone-generator profile (XML text) rendered at 44,100 Hz into a mono 16-bit WAV.
/// A text that does not parse throws the loader's exception.
void writeToneProfileFile(const std::string& path, const std::string& profileXml);
/// If missing: mono 16-bit FLAC of a smooth sawtooth (delta 0.01) gliding linearly from `start`
/// to `end` Hz (end 0: no glide).
void writeSmoothSawtoothGlide(const std::string& path, int rate, int seconds, double start, double end);
void writeDelayedSawtoothPair(const std::string& path, int rate, int seconds, double f, double delayMs);
/// Mono 16-bit FLAC of 2 (t f - floor(t f + 0.5)): a sawtooth from -1 to +1 that starts at 0.
void writeSawtoothFile(const std::string& path, int rate, int seconds, double f);
/// A mono WAV at `path` (parent folder created) holding ten SignalGenerator signals of 4 s, each
/// followed by 1 s of silence: squares of 110 Hz at 0.25 and 0.5 with duty cycles 0.5, 0.1 and 0.7,
/// squares of 50, 100 and 200 Hz, then sawtooths of 5500, 550 and 275 Hz at 0.5. The file is made
/// and saved through a document of an engine of its own (no devices are opened). Main thread.
void writeSignalGeneratorRecording(const std::string& path, int rate);
/// The C major scale of the pitch-step curve from `from` (left) and its mirror image (right, in
/// stereo) on a logarithmic axis of `steps` positions, with a falling level and a 2 Hz tremolo.
void writeStepMelodyFile(const std::string& path, int format, bool stereo, int rate, int startDb, int endDb,
                         double seconds, double from, double to, int depthDb, int steps);
/// If missing: float WAV, stereo, -3 to -42 dB, C2 to C#8, 5 dB tremolo, 73 steps; then the file
/// store's creator is registered.
void writeDefaultStepMelodyFile(const std::string& path, int rate, double seconds);
/// If missing: writeStepMelodyFile with the given values from C2 to C#8 in 73 steps; then the
/// file store's creator is registered.
void writeStepMelodyFileIfMissing(const std::string& path, int format, bool stereo, int rate, int startDb, int endDb,
                                  double seconds, int depthDb);

void fillTone(int rate, std::vector<double>& v, double magnitude, double seconds, double f);
void fillGlide(int rate, std::vector<double>& v, double amplitude, double seconds, double from, double to);
/// One click from `start`: count samples a sin(phase), then on to the sine's next zero crossing.
void fillClickBurst(int count, std::vector<double>& v, size_t start, double amplitude, double phaseStep);
/// A click of one period of f per beat (about 21 cycles of its tone on each b-th beat, 14 else).
void fillClickTrack(int rate, double beatsPerSecond, std::vector<double>& v, double f, double seconds);
void fillDelayedSawtoothPair(int rate, int seconds, std::vector<float>& v, double f, double delayMs);
/// The falling sawtooth with corners rounded by delta, u in cycles.
double smoothSawtooth(double u, double delta);

struct ToneDescription
{
    double level = 0.0;     ///< dB
    double frequency = 0.0; ///< Hz
    bool noteLabel = false; ///< label by the note rather than by level and frequency
};
/// With noteLabel: the note label of the frequency (formatNoteLabel: the nearest note and its
/// deviation in cents when at least 1 ct) and "\r\n". Otherwise "<level> dB\r\n" (when the
/// level is at most 0) then "<frequency, 2 decimals> Hz\r\n" (when above 0). Main thread (the
/// note names are the user's).
std::string toneLabelText(const ToneDescription& tone);

} // namespace TestSignals
