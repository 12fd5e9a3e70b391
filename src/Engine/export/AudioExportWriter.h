#pragma once
// AudioExportWriter: the encoder an audio export hands its frames to, chosen by the suffix of the
// target (any case): wav, ogg, opus, flac, mp3 and m4a (AAC or ALAC through ffmpeg). Every
// encoder writes beside its target and renames over it when complete, so a failed or cancelled
// export never leaves a half-written file at the target and never replaces an existing one.
//
// Threads: the caller's; no shared state.
#include <cstdint>
#include <string>

class FileManagerReader;
class WaveViewLoadListener;
namespace Options {
class AudioExportOptions;
}

namespace AudioExportWriter {

/// What an export without an export record falls back to (the session's settings).
struct Defaults
{
    double oggQuality = 0.6; ///< 0..1
    int mp3PresetMode = 0;   ///< FileManager::encodeMp3Preset's mode
};

/// `frames` frames of `reader` into `path` with the record's settings (`exportOptions` may be
/// null: `defaults`); `metadata` (may be null) is the file's comment. False for an unknown suffix
/// and when the encoder failed or the listener cancelled.
bool write(FileManagerReader& reader, const std::string& path, int64_t frames, WaveViewLoadListener* progress,
           const Options::AudioExportOptions* exportOptions, const std::string* metadata, const Defaults& defaults);

/// The Vorbis/Opus quality (0..1) for a bitrate in kbit/s: 96 gives 0.3, 320 gives 0.9.
double lossyQuality(int bitrateKbps);

} // namespace AudioExportWriter
