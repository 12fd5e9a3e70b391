#pragma once
// CallerDecoder: a decoder that the opener of a media file may hand down to the media file cache
// for sources the cache cannot decode itself (the file store passes it through unchanged).
//
// Arguments: the source path and the target WAV path (UTF-8), the progress display (may be null),
// and two outputs that may be null: the source's comment (its embedded settings XML) and its
// duration in seconds. Answers true when the complete target was written.
//
// Threads: called on the thread that opens the file.

#include <functional>
#include <string>

class WaveViewLoadListener;

using CallerDecoder = std::function<bool(const std::string& sourcePath, const std::string& targetPath,
                                         WaveViewLoadListener* progress, std::string* comment, double* duration)>;
