#pragma once
// Rendering tone-generator settings into a mono WAV test file, with one marker per pitch step
// written into the file's comment as a marker document (so a reader of the file knows which note
// sounds when).
//
// Threads: the caller's; nothing shared.

#include "platform/vector/aligned_allocator.h"

#include <memory>
#include <vector>

class FileMarkerData;
class SoundFile;
class WaveViewLoadListener;
namespace Options {
class ToneGeneratorOptions;
}

/// Renders `settings` into `output` (replaced) at `sampleRate` with random seed 42, so noise is
/// the same on every run. `blockLength` is the generator's block size (0: its own choice).
/// With `markers`, a pitched fundamental gets one marker per pitch step, labelled with its note;
/// the markers are also written as XML into the WAV file's comment. With `secondary`, the
/// fundamental's frequency per sample (Hz) is appended to it. With a path, a mono WAV of
/// `bitDepthType` (0 16-bit, 1 24-bit, 2 float) is written. Returns the rendering milliseconds.
double renderToneToFile(const Options::ToneGeneratorOptions& settings, aligned_vector<float>& output, int blockLength,
                        const char* path, int sampleRate, int bitDepthType, FileMarkerData* markers,
                        std::vector<double>* secondary, bool fixedBlock, WaveViewLoadListener* listener);

/// A new WAV file at `path` (parent folder created, an existing file removed first); null when the
/// old file cannot be removed or the new one not opened.
std::unique_ptr<SoundFile> openWavForWriting(const char* path, int sampleRate, int channels, int bitDepthType);

/// When nothing exists at `path`: renders `settings` (null: the slow vibrato preset with its
/// formant filter) for `duration` seconds in 1024-frame blocks into it and prints
/// "generated <path> in <ms>ms".
void writeTestFileIfMissing(const char* path, int sampleRate, int bitDepthType,
                            const Options::ToneGeneratorOptions* settings, WaveViewLoadListener* listener,
                            double duration);
