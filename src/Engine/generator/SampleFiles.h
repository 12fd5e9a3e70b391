#pragma once
// The sample sound files: synthetic test recordings that the installer run ("/install") writes
// into the sample folder, and the check that they are present.
//
//   "04a_clickTrack10.flac"               mono click track, 10 ms clicks, 30 s
//   "04b_clickTrack20.flac"               mono click track, 20 ms clicks, 30 s
//   "05c_crossingFrequenciesMerged.flac"  stereo, 60 s: steady A4 left, G#4 -> A#4 glide right
//
// All files are FLAC with 16-bit samples at 44,100 Hz, amplitudes 0.9 of full scale. Paths are
// UTF-8 with forward slashes. Nothing is reported: a file that cannot be written is missing.
//
// Threads: any one thread at a time (sampleFileNames is built once, thread-safely).

#include <string>
#include <vector>

namespace SampleFiles {
/// Sample rate of every sample file, Hz.
constexpr int sampleRate = 44100;
/// Amplitude of every generated signal, of full scale.
constexpr double amplitude = 0.9;
/// libsndfile format: FLAC with 16-bit samples (SF_FORMAT_FLAC | SF_FORMAT_PCM_16).
constexpr int flac16Format = 0x170002;
} // namespace SampleFiles

/// Creates the folder (a trailing "/" is added when missing) and writes the three sample files
/// into it, in the order above.
void writeSampleFiles(const std::string& folder);

/// A mono click track at 44,100 Hz: a beat every 0.25 s (seconds x 4 beats), each a sine click of
/// round(clickSeconds x 44,100) samples that runs on to the sine's next zero crossing; beats 0,
/// 4, 8, ... sound D#6 (about 1244.51 Hz), the others G#5 (about 830.61 Hz).
void writeClickTrack(const std::string& path, double clickSeconds, double seconds);

/// A stereo file of seconds x sampleRate frames: left a cosine at `steady` Hz, right a sine whose
/// frequency rises linearly from `from` to `to` Hz over the file.
void writeCrossingFrequencies(const std::string& path, int sampleRate, double seconds, double steady,
                              double from, double to);

/// Creates the parent folder and writes samples.size() / channels frames of the interleaved
/// samples (-1..1) as 16-bit FLAC at `sampleRate`. The file appears under `path` only when every
/// frame was written; otherwise nothing is left there.
void writeFlac16(const std::string& path, int sampleRate, const std::vector<double>& samples, int channels);

/// The three sample file names in the order above; built on first use and kept for the process.
const std::vector<std::string>& sampleFileNames();

/// Fills `names` with the three sample file names in the order above (replacing its content).
void buildSampleFileNames(std::vector<std::string>& names);

/// True when every named file exists in `folder` (a "/" is put between them when the folder does
/// not end with one); stops at the first missing file. True for an empty list.
bool allSampleFilesExist(const std::vector<std::string>& names, const std::string& folder);
