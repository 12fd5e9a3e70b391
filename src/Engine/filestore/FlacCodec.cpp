#include "Engine/filestore/FlacCodec.h"

#include "Engine/filestore/FileManagerReader.h"
#include "Engine/filestore/FlacToWavDecoder.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/AtomicFileReplace.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <FLAC++/encoder.h>
#include <FLAC/metadata.h>

#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace FlacCodec_detail {

constexpr int64_t blockFrames = 4096;
constexpr unsigned paddingBytes = 4096;
constexpr int encodingTitleId = 67;
constexpr int decodingTitleId = 72;

std::atomic<int> encoderThreads{3};

// The file encoder with the progress report switched off: progress goes to the listener instead.
class OurEncoder : public FLAC::Encoder::File
{
protected:
    void progress_callback(FLAC__uint64, FLAC__uint64, uint32_t, uint32_t) override {}
};

// libFLAC encodes on several threads only from 1.5 on; older libraries have no such setter.
template <typename Encoder>
void applyEncoderThreads(Encoder& encoder, int threads)
{
    if constexpr (requires { encoder.set_num_threads(1u); })
        encoder.set_num_threads(static_cast<uint32_t>(threads));
    else
        (void)threads;
}

int targetBits(int requested, int sourceBits)
{
    if (requested >= 32)
        return 32;
    const int bits = requested < 1 ? sourceBits : requested;
    return bits == 16 ? 16 : 24;
}

unsigned targetLevel(int level)
{
    return level < 0 ? 5u : static_cast<unsigned>(std::min(level, 8));
}

// The metadata blocks handed to the encoder, freed when the encode is over (libFLAC only borrows
// them).
class MetadataBlocks
{
public:
    explicit MetadataBlocks(const std::string* comment)
    {
        if (comment && !comment->empty()) {
            ::FLAC__StreamMetadata* tags = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
            ::FLAC__StreamMetadata_VorbisComment_Entry entry{};
            if (tags && FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, "COMMENT",
                                                                                      comment->c_str()) &&
                FLAC__metadata_object_vorbiscomment_append_comment(tags, entry, false)) {
                blocks.push_back(tags);
            } else {
                std::free(entry.entry);
                if (tags)
                    FLAC__metadata_object_delete(tags);
            }
        }
        if (::FLAC__StreamMetadata* padding = FLAC__metadata_object_new(FLAC__METADATA_TYPE_PADDING)) {
            padding->length = paddingBytes;
            blocks.push_back(padding);
        }
    }
    ~MetadataBlocks()
    {
        for (::FLAC__StreamMetadata* block : blocks)
            FLAC__metadata_object_delete(block);
    }
    MetadataBlocks(const MetadataBlocks&) = delete;
    MetadataBlocks& operator=(const MetadataBlocks&) = delete;

    ::FLAC__StreamMetadata** data() { return blocks.data(); }
    uint32_t count() const { return static_cast<uint32_t>(blocks.size()); }

private:
    std::vector<::FLAC__StreamMetadata*> blocks;
};

// Float samples (-1..1) to integers of `bits`: scaled, clipped to the integer range, truncated.
void toIntegers(const float* in, int32_t* out, size_t count, double fullScale)
{
    for (size_t i = 0; i < count; ++i) {
        double v = static_cast<double>(in[i]) * fullScale;
        if (v >= fullScale)
            v = fullScale - 1.0;
        else if (v < -fullScale)
            v = -fullScale;
        else if (std::isnan(v))
            v = 0.0;
        out[i] = static_cast<int32_t>(v);
    }
}

// Streams every frame into the initialised encoder. False on a read or encode failure or a cancel.
bool encodeFrames(OurEncoder& encoder, FileManagerReader& source, int64_t frameCount, int channels, int bits,
                  WaveViewLoadListener* progress)
{
    const auto stride = static_cast<size_t>(channels);
    std::vector<float> floats(stride * blockFrames);
    std::vector<int32_t> ints(stride * blockFrames);
    const double fullScale = std::ldexp(1.0, bits - 1);
    if (progress)
        progress->onLoadStartedId(encodingTitleId);
    source.rewind();
    int64_t remaining = frameCount;
    while (remaining > 0) {
        const int64_t read = source.readFloat(floats.data(), std::min(remaining, blockFrames));
        if (read < 1) {
            logError("FLAC encode: failed to read from input file");
            return false;
        }
        toIntegers(floats.data(), ints.data(), static_cast<size_t>(read) * stride, fullScale);
        if (!encoder.process_interleaved(ints.data(), static_cast<uint32_t>(read))) {
            logError("FLAC encode: process_interleaved failed");
            return false;
        }
        remaining -= read;
        if (progress &&
            !progress->onLoadProgress(static_cast<double>(frameCount - remaining) * 100.0 /
                                      static_cast<double>(frameCount))) {
            logMessage("FLAC encoding cancelled by user.");
            return false;
        }
    }
    return true;
}

} // namespace FlacCodec_detail

using namespace FlacCodec_detail;

bool encodeFlac(const std::string& outputPath, FileManagerReader& source, int64_t frameCount,
                WaveViewLoadListener* progress, const std::string* comment, int bitsPerSample, int compressionLevel)
{
    const int channels = source.getChannelCount();
    const int rate = source.getSampleRate();
    if (frameCount <= 0 || rate <= 0 || channels <= 0)
        return false;
    const int bits = targetBits(bitsPerSample, source.getBitDepth());

    OurEncoder encoder;
    if (!encoder.is_valid()) {
        logError("Failed to allocate FLAC encoder");
        return false;
    }
    encoder.set_channels(static_cast<uint32_t>(channels));
    encoder.set_bits_per_sample(static_cast<uint32_t>(bits));
    encoder.set_sample_rate(static_cast<uint32_t>(rate));
    encoder.set_total_samples_estimate(static_cast<FLAC__uint64>(frameCount));
    encoder.set_compression_level(targetLevel(compressionLevel));
    applyEncoderThreads(encoder, encoderThreads.load());

    MetadataBlocks metadata(comment);
    encoder.set_metadata(metadata.data(), metadata.count());

    AtomicFileReplace output(outputPath);
    FILE* file = output.open() ? output.openStream("w+b") : nullptr;
    if (!file) {
        logError("Failed to open FLAC output file");
        return false;
    }
    const ::FLAC__StreamEncoderInitStatus status = encoder.init(file);
    if (status != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
        logError(QStringLiteral("Failed to initialize FLAC encoder: %1")
                     .arg(QString::fromUtf8(FLAC__StreamEncoderInitStatusString[status])));
        encoder.finish(); // closes the stream libFLAC took over
        return false;
    }

    const bool encoded = encodeFrames(encoder, source, frameCount, channels, bits, progress);
    // finish() writes the final STREAMINFO and closes the stream, whatever the outcome.
    const bool finished = encoder.finish();
    return encoded && finished && output.commit();
}

bool readFlacInfo(const std::string& path, int& sampleRate, int& channels, int& bitsPerSample)
{
    sampleRate = 0;
    channels = 0;
    bitsPerSample = 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    FlacToWavDecoder decoder(nullptr, nullptr);
    if (decoder.init(file) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return false; // a failed init has closed the file
    if (!decoder.process_until_end_of_metadata() || !decoder.isOk())
        return false;
    sampleRate = decoder.sampleRate();
    channels = decoder.channelCount();
    bitsPerSample = decoder.bitsPerSample();
    return channels > 0 && sampleRate > 0;
}

bool decodeFlacToWav(const std::string& flacPath, const std::string& wavPath, WaveViewLoadListener* progress,
                     std::string* comment, int* bitsPerSample)
{
    FlacToWavDecoder decoder(progress, comment);
    decoder.set_metadata_respond(FLAC__METADATA_TYPE_VORBIS_COMMENT);
    FILE* file = std::fopen(flacPath.c_str(), "rb");
    if (!file)
        return false;
    if (decoder.init(file) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return false;
    IO::removeFile(wavPath);
    decoder.setOutputPath(wavPath);
    if (progress)
        progress->onLoadStartedId(decodingTitleId);
    if (!decoder.process_until_end_of_stream() || !decoder.isOk())
        return false; // the decoder drops its partial output
    decoder.finish();
    if (!decoder.finishOutput())
        return false;
    if (bitsPerSample)
        *bitsPerSample = decoder.bitsPerSample();
    return true;
}

void setFlacEncoderThreads(int count)
{
    if (count == 0)
        count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    encoderThreads.store(std::max(count, 1));
}

int flacEncoderThreads()
{
    return encoderThreads.load();
}
