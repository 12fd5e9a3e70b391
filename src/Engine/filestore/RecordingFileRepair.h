#pragma once
// RecordingFileRepair: brings a recording file that a killed run left behind up to what is on disk.
//
// While a take runs, the WAV header's sizes are rewritten only now and then; the audio itself goes
// to the file at once. A run that dies in between leaves whole frames past the length its header
// names. Before such a file is reopened, its "data" chunk is widened to every whole frame the file
// holds, so that none of the take is lost; a trailing partial frame stays outside the chunk.
//
// Only for the program's own recording files: a WAV whose "data" chunk is its last chunk. Any other
// layout (or format) is left as it is.
//
// Threads: any; the file must not be open for writing elsewhere.

#include <cstdint>
#include <string>

namespace RecordingFileRepair {

/// Widens the "data" chunk of the WAV at `path` to the whole frames on disk and fixes the RIFF
/// size with it. Answers the frames added (0 when the header already covered the file, or the file
/// is not such a WAV), or -1 when the file could not be read or rewritten.
int64_t extendToWholeFrames(const std::string& path);

} // namespace RecordingFileRepair
