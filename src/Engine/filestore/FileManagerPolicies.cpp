#include "Engine/filestore/FileManagerPolicies.h"

#include "Engine/audio/FadeCurveTable.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/CopyProgress.h"
#include "Engine/filestore/FileManagerPolicyStore.h"
#include "core/Logger.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace FileManagerPoliciesDetail {

template<typename T>
void writeSilence(T*& out, int64_t samples)
{
    if (samples <= 0)
        return;
    std::fill_n(out, samples, T{});
    out += samples;
}

/// The scratch buffer resized to exactly `samples` samples of T (new bytes zeroed).
template<typename T>
T* scratchSamples(PolicyScratchBuffer& scratch, int64_t samples)
{
    scratch.resize(static_cast<std::size_t>(samples) * sizeof(T));
    return reinterpret_cast<T*>(scratch.data());
}

/// Moves only the read pointer; a seek that lands elsewhere is logged and the read goes on from
/// wherever the handle stands.
void seekForRead(SoundFile& file, int32_t position)
{
    const sf_count_t got = sf_seek(file.handle, position, SEEK_SET | SFM_READ);
    if (got != position)
        logErrorf("Soundfile seek returned %li instead of the requested %i.", static_cast<long>(got), position);
}

/// The mean of a two-channel 16-bit frame, rounded half away from zero.
inline short meanOf(short left, short right)
{
    const float mean = static_cast<float>(left + right) * 0.5f;
    const double wide = mean;
    return static_cast<short>(std::trunc(wide + std::copysign(0.5, wide)));
}

inline float meanOf(float left, float right)
{
    return ((0.0f + left) + right) * 0.5f;
}

/// Samples a read writes per frame.
template<typename CF>
constexpr int samplesPerFrame(bool oneChannel)
{
    return (CF::fileChannels == 2 && !oneChannel) ? 2 : 1;
}

template<typename CF>
constexpr bool isSingleChannel = (CF::inputChannels == 2 && CF::fileChannels == 1);

/// Reads k frames of `file` from position q into out (advancing it by k frames of w samples).
/// Frames the file does not deliver are silence: SoundFile zero-fills the rest of a short read,
/// and a missing file or one with other channels than the read expects is not read at all.
template<typename T, sf_count_t (SoundFile::*Read)(T*, sf_count_t), typename CF>
void readSegment(SoundFile* file, int32_t q, int32_t k, T*& out, bool oneChannel, PolicyScratchBuffer& scratch)
{
    const int w = samplesPerFrame<CF>(oneChannel);
    if (file == nullptr || file->info.channels != CF::readChannels) {
        if (file != nullptr && file->isOpen())
            logErrorf("Soundfile has %i channels instead of %i.", file->info.channels, CF::readChannels);
        writeSilence(out, int64_t(k) * w);
        return;
    }
    if (file->isOpen())
        seekForRead(*file, q);

    if constexpr (CF::readChannels == 1) {
        const sf_count_t got = (file->*Read)(out, k);
        if (got < k)
            logErrorf("Reading from Soundfile returned %li frames instead of the requested %i.",
                      static_cast<long>(got), k);
        out += k;
    } else if constexpr (CF::fileChannels == 2) {
        if (w == 2) {
            (file->*Read)(out, k);
            out += int64_t(k) * 2;
        } else {
            T* frames = scratchSamples<T>(scratch, int64_t(k) * 2);
            (file->*Read)(frames, k);
            for (int32_t i = 0; i < k; ++i)
                out[i] = meanOf(frames[2 * i], frames[2 * i + 1]);
            out += k;
        }
    } else {
        T* frames = scratchSamples<T>(scratch, int64_t(k) * 2);
        (file->*Read)(frames, k);
        for (int32_t i = 0; i < k; ++i)
            out[i] = frames[2 * i + CF::channel];
        out += k;
    }
}

/// Writes n frames of `list` from document frame s (negative counts as 0) to out. Gaps between
/// blocks, and everything from the list's end on, read as silence.
template<typename T, sf_count_t (SoundFile::*Read)(T*, sf_count_t), typename CF>
void walkBlocks(const BlockList& list, const FileManagerPolicies::SoundFileLookup& files, int32_t s, int32_t n,
                T* out, bool oneChannel, PolicyScratchBuffer& scratch)
{
    if (n <= 0)
        return;
    s = std::max(s, 0);
    const int w = samplesPerFrame<CF>(oneChannel);
    const int64_t requestedEnd = int64_t(s) + n;
    const int32_t stop = static_cast<int32_t>(std::min<int64_t>(list.endFrame, requestedEnd));
    const std::vector<Block>& blocks = list.blocks;

    // Block j's bound: the start of block j, or the end frame behind the last block.
    const auto bound = [&](std::size_t j, std::size_t count) {
        return j < count ? blocks[j].start : list.endFrame;
    };
    // The current block is the one before the first bound above s (bounds increase).
    std::size_t count = blocks.size();
    std::size_t i = count;
    if (count > 0) {
        const auto firstAbove = std::upper_bound(blocks.begin() + 1, blocks.end(), s,
                                                 [](int32_t frame, const Block& b) { return frame < b.start; });
        const std::size_t j = static_cast<std::size_t>(firstAbove - blocks.begin());
        if (j < count || list.endFrame > s)
            i = j - 1;
    }

    while (s < stop) {
        count = blocks.size(); // afresh: the playback read runs without the store's lock
        if (i >= count) {
            writeSilence(out, int64_t(stop - s) * w);
            s = stop;
            break;
        }
        const Block block = blocks[i];
        if (s < block.start) {
            const int32_t g = std::min(block.start, stop);
            writeSilence(out, int64_t(g - s) * w);
            s = g;
            continue;
        }
        const int32_t e = std::min(bound(i + 1, count), stop);
        if (e > s)
            readSegment<T, Read, CF>(files ? files(block.file) : nullptr, s + block.offset, e - s, out, oneChannel,
                                     scratch);
        ++i;
        s = std::max(s, e);
    }
    // Past the list's end: silence rather than whatever the caller's buffer held.
    writeSilence(out, (requestedEnd - s) * w);
}

} // namespace FileManagerPoliciesDetail

namespace FileManagerPolicies {

namespace D = FileManagerPoliciesDetail;

#define FILE_MANAGER_POLICY_TEMPLATE                                                                          \
    template<typename T, int Scale, sf_count_t (SoundFile::*Read)(T*, sf_count_t),                            \
             sf_count_t (SoundFile::*Write)(const T*, sf_count_t), typename ChannelFormat>
#define FILE_MANAGER_POLICY FileManagerPolicyImpl<T, Scale, Read, Write, ChannelFormat>

FILE_MANAGER_POLICY_TEMPLATE
int FILE_MANAGER_POLICY::bitsPerSample() const
{
    return static_cast<int>(sizeof(T) * 8);
}

FILE_MANAGER_POLICY_TEMPLATE
int FILE_MANAGER_POLICY::sndfileFormat() const
{
    return std::is_same_v<T, float> ? (SF_FORMAT_WAV | SF_FORMAT_FLOAT) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

FILE_MANAGER_POLICY_TEMPLATE
int FILE_MANAGER_POLICY::channelCount() const
{
    return ChannelFormat::fileChannels;
}

FILE_MANAGER_POLICY_TEMPLATE
int32_t FILE_MANAGER_POLICY::readRawFrom(const BlockList& list, int32_t leadIn, const SoundFileLookup& files,
                                         T* dest, int32_t frames, int32_t start, PolicyScratchBuffer& scratch) const
{
    if (frames <= 0)
        return frames;
    int64_t s = int64_t(std::max(start, 0)) - leadIn;
    int32_t n = frames;
    T* out = dest;
    if (s < 0) {
        const int32_t z = static_cast<int32_t>(std::min<int64_t>(n, -s));
        D::writeSilence(out, int64_t(z) * ChannelFormat::fileChannels);
        s += z;
        n -= z;
    }
    D::walkBlocks<T, Read, ChannelFormat>(list, files, static_cast<int32_t>(s), n, out, false, scratch);
    return frames;
}

FILE_MANAGER_POLICY_TEMPLATE
void FILE_MANAGER_POLICY::readFramesFrom(const BlockList& list, int32_t leadIn, const SoundFileLookup& files,
                                         T* dest, int32_t start, int32_t frames, bool oneChannel,
                                         PolicyScratchBuffer& scratch) const
{
    if (frames < 1)
        return;
    const int w = D::samplesPerFrame<ChannelFormat>(oneChannel);
    int64_t s = int64_t(std::max(start, 0)) - leadIn;
    int32_t n = frames;
    T* out = dest;
    if (s < 0) {
        const int32_t z = static_cast<int32_t>(std::min<int64_t>(n, -s));
        D::writeSilence(out, int64_t(z) * w);
        s += z;
        n -= z;
    }
    D::walkBlocks<T, Read, ChannelFormat>(list, files, static_cast<int32_t>(s), n, out, oneChannel, scratch);
}

FILE_MANAGER_POLICY_TEMPLATE
int32_t FILE_MANAGER_POLICY::readRaw(void* dest, int32_t frames, int32_t start, PolicyScratchBuffer& scratch)
{
    const BlockList* list = FileManagerPolicyStore::document(getOwner());
    if (list == nullptr) {
        if (frames > 0)
            std::fill_n(static_cast<T*>(dest), int64_t(frames) * ChannelFormat::fileChannels, T{});
        return frames;
    }
    return readRawFrom(*list, FileManagerPolicyStore::leadIn(getOwner()),
                       FileManagerPolicyStore::playbackHandles(getOwner()), static_cast<T*>(dest), frames, start,
                       scratch);
}

FILE_MANAGER_POLICY_TEMPLATE
void FILE_MANAGER_POLICY::readStoreFrames(T* dest, int32_t start, int32_t frames, bool oneChannel,
                                          PolicyScratchBuffer& scratch, const BlockList* list)
{
    FileManager* store = getOwner();
    if (list != nullptr) {
        readFramesFrom(*list, 0, FileManagerPolicyStore::mainHandles(store), dest, start, frames, oneChannel, scratch);
    } else if (const BlockList* own = FileManagerPolicyStore::document(store)) {
        readFramesFrom(*own, FileManagerPolicyStore::leadIn(store), FileManagerPolicyStore::mainHandles(store), dest,
                       start, frames, oneChannel, scratch);
    } else if (frames > 0) {
        std::fill_n(dest, int64_t(frames) * D::samplesPerFrame<ChannelFormat>(oneChannel), T{});
    }
}

FILE_MANAGER_POLICY_TEMPLATE
void FILE_MANAGER_POLICY::readFloatFrames(float* dest, int32_t start, int32_t frames, bool oneChannel,
                                          PolicyScratchBuffer& scratch, const BlockList* list)
{
    if constexpr (std::is_same_v<T, float>)
        readStoreFrames(dest, start, frames, oneChannel, scratch, list);
    else
        FileManagerPolicy::readFloatFrames(dest, start, frames, oneChannel, scratch, list);
}

FILE_MANAGER_POLICY_TEMPLATE
void FILE_MANAGER_POLICY::readShortFrames(short* dest, int32_t start, int32_t frames, bool oneChannel,
                                          PolicyScratchBuffer& scratch, const BlockList* list)
{
    if constexpr (std::is_same_v<T, short>)
        readStoreFrames(dest, start, frames, oneChannel, scratch, list);
    else
        FileManagerPolicy::readShortFrames(dest, start, frames, oneChannel, scratch, list);
}

FILE_MANAGER_POLICY_TEMPLATE
void FILE_MANAGER_POLICY::applyGain(float* buffer, int32_t frames, int32_t startIndex,
                                    const FadeCurveTable* curve) const
{
    if (curve == nullptr || frames <= 0 || startIndex < 0)
        return;
    const bool twoChannels = ChannelFormat::fileChannels == 2;
    const std::vector<float>& gains = twoChannels ? curve->stereoValues : curve->values;
    const int64_t first = twoChannels ? int64_t(startIndex) * 2 : startIndex;
    int64_t count = twoChannels ? int64_t(frames) * 2 : frames;
    const int64_t available = static_cast<int64_t>(gains.size()) - first;
    // Samples past the curve's end keep their value rather than reading beyond the table.
    count = std::min(count, available);
    if (count > 0)
        vec::mul(gains.data() + first, buffer, static_cast<int>(count));
}

FILE_MANAGER_POLICY_TEMPLATE
int32_t FILE_MANAGER_POLICY::writeRawTo(SoundFile& file, const void* source, int32_t bytes,
                                        PolicyScratchBuffer& scratch) const
{
    const int32_t f = bytesToFrames(bytes);
    if (f <= 0)
        return 0;
    // The writer takes info.channels samples a frame: a file of another width would read past the
    // end of the source.
    if (file.isOpen() && file.info.channels != ChannelFormat::fileChannels) {
        logErrorf("Recording file has %i channels instead of %i; nothing written.", file.info.channels,
                  ChannelFormat::fileChannels);
        return 0;
    }
    const T* input = static_cast<const T*>(source);
    if constexpr (D::isSingleChannel<ChannelFormat>) {
        T* kept = D::scratchSamples<T>(scratch, f);
        for (int32_t i = 0; i < f; ++i)
            kept[i] = input[2 * i + ChannelFormat::channel];
        return static_cast<int32_t>((file.*Write)(kept, f));
    } else {
        (void)scratch;
        return static_cast<int32_t>((file.*Write)(input, f));
    }
}

FILE_MANAGER_POLICY_TEMPLATE
int32_t FILE_MANAGER_POLICY::writeRaw(const void* source, int32_t bytes, PolicyScratchBuffer& scratch)
{
    SoundFile* file = FileManagerPolicyStore::recordingFile(getOwner());
    return file != nullptr ? writeRawTo(*file, source, bytes, scratch) : 0;
}

FILE_MANAGER_POLICY_TEMPLATE
bool FILE_MANAGER_POLICY::toFloat(const void* source, int32_t bytes, float* dest, int32_t frames) const
{
    (void)bytes;
    const T* in = static_cast<const T*>(source);
    if constexpr (std::is_same_v<T, short>) {
        constexpr double perUnit = 1.0 / Scale;
        if constexpr (ChannelFormat::inputChannels == 1) {
            for (int32_t i = 0; i < frames; ++i)
                dest[i] = static_cast<float>(in[i] * perUnit);
        } else if constexpr (ChannelFormat::fileChannels == 2) {
            constexpr double perSumUnit = 1.0 / (2.0 * Scale);
            for (int32_t i = 0; i < frames; ++i)
                dest[i] = static_cast<float>((in[2 * i] + in[2 * i + 1]) * perSumUnit);
        } else {
            for (int32_t i = 0; i < frames; ++i)
                dest[i] = static_cast<float>(in[2 * i + ChannelFormat::channel] * perUnit);
        }
    } else {
        if constexpr (ChannelFormat::inputChannels == 1) {
            std::copy_n(in, std::max(frames, 0), dest);
        } else if constexpr (ChannelFormat::fileChannels == 2) {
            for (int32_t i = 0; i < frames; ++i)
                dest[i] = D::meanOf(in[2 * i], in[2 * i + 1]);
        } else {
            for (int32_t i = 0; i < frames; ++i)
                dest[i] = in[2 * i + ChannelFormat::channel];
        }
    }
    return true;
}

FILE_MANAGER_POLICY_TEMPLATE
int32_t FILE_MANAGER_POLICY::bytesToFrames(int32_t bytes) const
{
    constexpr int inputFrameBytes = static_cast<int>(sizeof(T)) * ChannelFormat::inputChannels;
    constexpr int shift = inputFrameBytes == 2 ? 1 : inputFrameBytes == 4 ? 2 : 3;
    static_assert((1 << shift) == inputFrameBytes);
    return bytes >> shift;
}

FILE_MANAGER_POLICY_TEMPLATE
int64_t FILE_MANAGER_POLICY::framesToBytes(int32_t frames) const
{
    return int64_t(frames) * ChannelFormat::fileChannels * static_cast<int64_t>(sizeof(T));
}

FILE_MANAGER_POLICY_TEMPLATE
bool FILE_MANAGER_POLICY::copyFrames(SoundFile& source, SoundFile& dest, int32_t frames, CopyProgress* progress,
                                     PolicyScratchBuffer& scratch) const
{
    if (frames <= 0)
        return true;
    // Reader and writer move info.channels samples a frame; a chunk must fit the wider of the two
    // files even when they are not of this policy's width.
    const int channels = std::max({ChannelFormat::fileChannels, source.info.channels, dest.info.channels});
    T* chunk = D::scratchSamples<T>(scratch, int64_t(copyChunkFrames) * channels);
    int32_t remaining = frames;
    while (remaining > 0) {
        const int32_t k = std::min(remaining, copyChunkFrames);
        (source.*Read)(chunk, k);
        // A short write (a full disk) leaves the destination incomplete: nothing may trust it.
        if ((dest.*Write)(chunk, k) != k)
            return false;
        if (progress != nullptr)
            progress->advance(k);
        remaining -= k;
    }
    return true;
}

#undef FILE_MANAGER_POLICY
#undef FILE_MANAGER_POLICY_TEMPLATE

template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                     ChannelFormatMono>;
template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                     ChannelFormatMono>;
template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                     ChannelFormatStereo>;
template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                     ChannelFormatStereo>;
template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                     ExtractSingleChannel<0>>;
template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                     ExtractSingleChannel<0>>;
template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                     ExtractSingleChannel<1>>;
template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                     ExtractSingleChannel<1>>;

} // namespace FileManagerPolicies
