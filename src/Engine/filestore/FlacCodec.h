#pragma once
// FLAC files through libFLAC: encoding any FileManagerReader into a FLAC file with the document's
// settings as its comment, decoding a FLAC file into a WAV file for the file store and the media
// cache, and reading a FLAC file's stream header.
//
// Paths are UTF-8. Every failure is logged (error level; a cancel at message level) and answered
// false; nothing is shown to the user here. Both writers put their output under a temporary name
// beside the target and rename it over the target only when everything was written: a failed,
// cancelled or interrupted run leaves a previous file at the target byte for byte as it was.
//
// Thread contract: the functions run on the calling thread and call the progress listener there;
// separate calls may run on separate threads. The encoder thread count is process-wide (atomic).

#include <cstdint>
#include <string>

class FileManagerReader;
class WaveViewLoadListener;

/// Encodes `frameCount` frames of `source` (read from its first frame) into a FLAC file at
/// `outputPath`. `bitsPerSample`: 32 or more gives 32; 16 gives 16; any other value gives 24; a
/// value below 1 takes the source's depth first. `compressionLevel`: negative gives 5, above 8 gives
/// 8. A non-empty `comment` is stored as the VORBIS_COMMENT entry "COMMENT"; 4096 bytes of padding
/// follow. Float samples are scaled to the integer range, clipped to [-full scale, full scale - 1]
/// and truncated toward zero. `progress` (may be null) gets title 67 and the percentage after each
/// block of 4096 frames; a false answer cancels. True only when every frame was encoded and the
/// file is complete at `outputPath`.
bool encodeFlac(const std::string& outputPath, FileManagerReader& source, int64_t frameCount,
                WaveViewLoadListener* progress, const std::string* comment, int bitsPerSample,
                int compressionLevel);

/// Reads the stream header of a FLAC file. The outputs are set to 0 first; true when the header
/// was read and both channel count and sample rate are above 0.
bool readFlacInfo(const std::string& path, int& sampleRate, int& channels, int& bitsPerSample);

/// Decodes the FLAC file into a WAV file at `wavPath` (any file there is removed first): 16-bit PCM
/// for streams of up to 16 bits, 24-bit PCM for 17 to 31, 32-bit PCM for 32, at the stream's rate
/// and channel count. The stream's "COMMENT" entry (name in any case) becomes the WAV file's comment
/// string and is copied to `comment` when given. `bitsPerSample` (may be null) receives the
/// stream's depth on success. `progress` (may be null) gets title 72 and percentages; a false
/// answer cancels. The WAV file appears only when the whole stream was decoded; a stream without
/// audio frames succeeds without writing one.
bool decodeFlacToWav(const std::string& flacPath, const std::string& wavPath, WaveViewLoadListener* progress,
                     std::string* comment, int* bitsPerSample);

/// The encoder thread count, initially 3; 0 stands for the number of hardware threads, negative
/// values count as 1. Kept for libFLAC versions that encode on several threads; the libFLAC this
/// program is built with may encode on one thread whatever the count.
void setFlacEncoderThreads(int count);
int flacEncoderThreads();
