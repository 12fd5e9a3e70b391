#pragma once
// FlacToWavDecoder: the libFLAC file decoder behind readFlacInfo and decodeFlacToWav. It collects
// the stream header and the "COMMENT" entry from the metadata and, when an output path is set,
// writes the decoded frames into a WAV file through libsndfile.
//
// The WAV file is written under a temporary name beside the output path (AtomicFileReplace);
// finishOutput() closes it and renames it into place, and a decoder destroyed without that leaves
// no output behind.
//
// Nothing in the FLAC file is trusted for memory: frames whose channel count or sample depth differ
// from the stream header stop the decode instead of being interleaved with the header's layout.
//
// Thread contract: one thread from init to destruction; the listener is called on it.

#include "Engine/filestore/SoundFile.h"

#include <FLAC++/decoder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AtomicFileReplace;
class WaveViewLoadListener;

class FlacToWavDecoder : public FLAC::Decoder::File
{
public:
    /// `progress` and `comment` may be null; `comment` receives the stream's comment when found.
    FlacToWavDecoder(WaveViewLoadListener* progress, std::string* comment);
    ~FlacToWavDecoder() override;

    /// Where decoded frames go (UTF-8); without it the first audio frame stops the decode.
    void setOutputPath(const std::string& path);
    /// Closes the WAV file, stores the comment in it when one was found, and renames it into place.
    /// True when there was no output to finish or it is now at the output path.
    bool finishOutput();
    /// Drops a partly written output.
    void discardOutput();

    bool isOk() const { return ok; }
    bool outputOpened() const { return opened; }
    bool commentFound() const { return foundComment; }
    const std::string& commentText() const { return comment; }
    uint64_t totalSamples() const { return total; }
    uint64_t samplesWritten() const { return written; }
    int sampleRate() const { return rate; }
    int channelCount() const { return channels; }
    int bitsPerSample() const { return bits; }

protected:
    ::FLAC__StreamDecoderWriteStatus write_callback(const ::FLAC__Frame* frame,
                                                    const FLAC__int32* const buffer[]) override;
    void metadata_callback(const ::FLAC__StreamMetadata* metadata) override;
    void error_callback(::FLAC__StreamDecoderErrorStatus status) override;

private:
    bool openOutput();
    void takeComment(const ::FLAC__StreamMetadata_VorbisComment& block);

    WaveViewLoadListener* listener = nullptr;
    std::string* commentOut = nullptr;
    uint64_t total = 0;   ///< samples per channel from STREAMINFO (0: unknown)
    uint64_t written = 0; ///< samples per channel written so far
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::string wavPath;
    std::unique_ptr<AtomicFileReplace> output;
    SoundFile wav;
    bool opened = false;
    std::string comment;
    bool foundComment = false;
    bool ok = true;
    std::vector<int16_t> buffer16;
    std::vector<int32_t> buffer32;
};
