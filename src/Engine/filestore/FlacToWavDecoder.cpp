#include "Engine/filestore/FlacToWavDecoder.h"
#include "Engine/filestore/SoundFile.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/AtomicFileReplace.h"
#include "core/Logger.h"

#include <strings.h>

namespace FlacToWavDecoder_detail {

constexpr char commentKey[] = "COMMENT=";
constexpr uint32_t commentKeyLength = 8;

int wavFormatForBits(int bits)
{
    if (bits <= 16)
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (bits < 32)
        return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    return SF_FORMAT_WAV | SF_FORMAT_PCM_32;
}

} // namespace FlacToWavDecoder_detail

using namespace FlacToWavDecoder_detail;

FlacToWavDecoder::FlacToWavDecoder(WaveViewLoadListener* progress, std::string* commentTarget)
    : listener(progress), commentOut(commentTarget)
{
}

FlacToWavDecoder::~FlacToWavDecoder()
{
    // libFLAC may still call back while it finishes; the output must outlive that.
    finish();
    discardOutput();
}

void FlacToWavDecoder::setOutputPath(const std::string& path)
{
    wavPath = path;
}

bool FlacToWavDecoder::openOutput()
{
    if (wavPath.empty() || channels <= 0 || rate <= 0)
        return false;
    output = std::make_unique<AtomicFileReplace>(wavPath);
    if (!output->open())
        return false;
    wav.info = SF_INFO{};
    wav.info.frames = static_cast<sf_count_t>(total);
    wav.info.samplerate = rate;
    wav.info.channels = channels;
    wav.info.format = wavFormatForBits(bits);
    if (!wav.open(output->tempPathStd(), SFM_WRITE))
        return false;
    opened = true;
    return true;
}

bool FlacToWavDecoder::finishOutput()
{
    if (!opened)
        return true;
    if (foundComment && !comment.empty() && sf_set_string(wav.handle, SF_STR_COMMENT, comment.c_str()) != 0)
        logError("FLAC decode: could not store the comment in the WAV file");
    opened = false;
    const bool closed = wav.close(true) == 0;
    return closed && output->commit();
}

void FlacToWavDecoder::discardOutput()
{
    if (opened) {
        wav.close(true);
        opened = false;
    }
    if (output)
        output->discard();
}

::FLAC__StreamDecoderWriteStatus FlacToWavDecoder::write_callback(const ::FLAC__Frame* frame,
                                                                  const FLAC__int32* const buffer[])
{
    if (!ok)
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    // The layout comes from the stream header; a frame that claims another one would be read or
    // written past its buffers.
    if (static_cast<int>(frame->header.channels) != channels ||
        static_cast<int>(frame->header.bits_per_sample) != bits) {
        logError("FLAC decode error: a frame does not match the stream header");
        ok = false;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    if (!opened && !openOutput()) {
        logFileError("FLAC decode: could not open the WAV file for writing:", wavPath.c_str(),
                     SoundFile::lastOpenError());
        ok = false;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const auto frames = static_cast<size_t>(frame->header.blocksize);
    const auto stride = static_cast<size_t>(channels);
    sf_count_t done = 0;
    if (bits > 16) {
        buffer32.resize(frames * stride);
        const int shift = 32 - bits;
        for (size_t i = 0; i < frames; ++i)
            for (size_t c = 0; c < stride; ++c)
                buffer32[i * stride + c] =
                    static_cast<int32_t>(static_cast<uint32_t>(buffer[c][i]) << shift);
        done = sf_writef_int(wav.handle, buffer32.data(), static_cast<sf_count_t>(frames));
    } else {
        buffer16.resize(frames * stride);
        // Streams below 16 bits are brought to full scale, as for the deeper ones.
        const int shift = 16 - bits;
        for (size_t i = 0; i < frames; ++i)
            for (size_t c = 0; c < stride; ++c)
                buffer16[i * stride + c] =
                    static_cast<int16_t>(static_cast<uint32_t>(buffer[c][i]) << shift);
        done = sf_writef_short(wav.handle, buffer16.data(), static_cast<sf_count_t>(frames));
    }
    if (done != static_cast<sf_count_t>(frames)) {
        logFileError("FLAC decode: could not write to the WAV file", wavPath.c_str(), sf_strerror(wav.handle));
        ok = false;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    written += frames;
    if (listener && total != 0 &&
        !listener->onLoadProgress(static_cast<double>(written) * 100.0 / static_cast<double>(total))) {
        ok = false;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void FlacToWavDecoder::metadata_callback(const ::FLAC__StreamMetadata* metadata)
{
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO) {
        const auto& info = metadata->data.stream_info;
        total = info.total_samples;
        rate = static_cast<int>(info.sample_rate);
        channels = static_cast<int>(info.channels);
        bits = static_cast<int>(info.bits_per_sample);
    } else if (metadata->type == FLAC__METADATA_TYPE_VORBIS_COMMENT) {
        takeComment(metadata->data.vorbis_comment);
    }
}

void FlacToWavDecoder::takeComment(const ::FLAC__StreamMetadata_VorbisComment& block)
{
    if (foundComment || block.comments == nullptr)
        return;
    // Entry lengths are libFLAC's, checked against the block it read; an entry is never read past
    // its own length (it need not end in a zero byte).
    for (uint32_t i = 0; i < block.num_comments; ++i) {
        const auto& entry = block.comments[i];
        if (entry.entry == nullptr || entry.length < commentKeyLength)
            continue;
        const auto* text = reinterpret_cast<const char*>(entry.entry);
        if (strncasecmp(text, commentKey, commentKeyLength) != 0)
            continue;
        comment.assign(text + commentKeyLength, entry.length - commentKeyLength);
        foundComment = true;
        if (commentOut)
            *commentOut = comment;
        return;
    }
}

void FlacToWavDecoder::error_callback(::FLAC__StreamDecoderErrorStatus status)
{
    // Trailing garbage after the last sample is not worth failing a complete decode.
    if (total != 0 && written >= total)
        return;
    logError(std::string("FLAC decode error: ") + FLAC__StreamDecoderErrorStatusString[status]);
    ok = false;
}
