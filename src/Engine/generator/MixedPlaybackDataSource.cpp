#include "Engine/generator/MixedPlaybackDataSource.h"

#include "Engine/audio/FadeCurveTable.h"
#include "Engine/audio/RecordingDestination.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "platform/vector/VectorOps.h"

#include <QMutexLocker>

#include <algorithm>

MixedPlaybackDataSource::MixedPlaybackDataSource(RecordingDestination* inner)
    : inner(inner), innerLock(storeLockOf(inner)), scratch(scratchSamples, 0.0f)
{
    tracks.reserve(4);
}

StoreMutex* MixedPlaybackDataSource::storeLockOf(PlaybackDataSource* source)
{
    auto* store = dynamic_cast<FileManager*>(source);
    return store ? store->getMutex() : nullptr;
}

void MixedPlaybackDataSource::addTrack(PlaybackDataSource* source)
{
    if (!source)
        return;
    const Track track{source, storeLockOf(source)};
    QMutexLocker guard(&mutex);
    tracks.push_back(track);
}

int MixedPlaybackDataSource::getTrackCount()
{
    QMutexLocker guard(&mutex);
    return static_cast<int>(tracks.size());
}

int MixedPlaybackDataSource::getFrameCount()
{
    return inner ? inner->getFrameCount() : 0;
}

int MixedPlaybackDataSource::getChannelCount()
{
    if (!inner)
        return 0;
    if (const RecordingFormat* format = inner->getRecordingFormat()) {
        const int channels = format->getAudioChannelCount();
        if (channels > 0)
            return channels;
    }
    return inner->getChannelCount();
}

int MixedPlaybackDataSource::getReadChannelCount()
{
    return inner ? inner->getReadChannelCount() : 1;
}

int MixedPlaybackDataSource::getFormatCode()
{
    return inner ? inner->getFormatCode() : 0;
}

int MixedPlaybackDataSource::getSampleRate()
{
    return inner ? inner->getSampleRate() : 0;
}

void MixedPlaybackDataSource::mixPiece(float* destination, int start, int frames, int outChannels,
                                       bool alternateChannels, bool mayWait)
{
    vec::zero(destination, frames * outChannels);
    for (const Track& track : tracks) {
        StoreMutex* lock = track.storeLock;
        if (lock) {
            if (mayWait)
                lock->lock();
            else if (!lock->try_lock())
                continue; // the store is busy on another thread: this track is silent for a block
        }
        PlaybackDataSource* source = track.source;
        const int n = static_cast<int>(std::min<int64_t>(int64_t(source->getTotalFrameCount()) - start, frames));
        if (n >= 1) {
            if (outChannels == 1) {
                source->readFrames(scratch.data(), start, n, true, false);
                vec::add(scratch.data(), destination, n);
            } else {
                const int trackChannels = source->getChannelCount();
                const bool oneAudioChannel = trackChannels == 2 && audioChannelMask(source->getFormatCode()) != 3;
                if (trackChannels != outChannels || oneAudioChannel) {
                    source->readFrames(scratch.data(), start, n, true, false);
                    for (int i = 0; i < n; ++i)
                        for (int c = 0; c < outChannels; ++c)
                            destination[i * outChannels + c] += scratch[static_cast<size_t>(i)];
                } else {
                    source->readFrames(scratch.data(), start, n, false, alternateChannels);
                    vec::add(scratch.data(), destination, n * outChannels);
                }
            }
        }
        if (lock)
            lock->unlock();
    }
}

void MixedPlaybackDataSource::readFrames(float* destination, int start, int frames, bool mixToMono,
                                         bool alternateChannels)
{
    if (frames <= 0)
        return;
    const int outChannels = mixToMono ? 1 : getChannelCount();
    if (outChannels <= 0)
        return;
    const int piece = std::max(1, scratchSamples / std::max(outChannels, 2));
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, piece);
        QMutexLocker guard(&mutex);
        mixPiece(destination + static_cast<size_t>(done) * static_cast<size_t>(outChannels), start + done, n,
                 outChannels, alternateChannels, true);
        done += n;
    }
}

bool MixedPlaybackDataSource::renderPlayback(float* buffer, unsigned sampleCount, int* position)
{
    const int channels = getChannelCount();
    if (channels <= 0 || !position)
        return false;
    int frameCount = 0;
    if (innerLock && !innerLock->try_lock()) {
        // The store is being changed: play silence and stay where we are.
        vec::zero(buffer, static_cast<int>(sampleCount));
        return true;
    }
    frameCount = getFrameCount();
    if (innerLock)
        innerLock->unlock();
    const int n = static_cast<int>(std::min<int64_t>(sampleCount / static_cast<unsigned>(channels),
                                                     int64_t(frameCount) - *position));
    if (n <= 0)
        return false;
    const int piece = std::max(1, scratchSamples / std::max(channels, 2));
    for (int done = 0; done < n;) {
        const int m = std::min(n - done, piece);
        float* out = buffer + static_cast<size_t>(done) * static_cast<size_t>(channels);
        if (mutex.try_lock()) {
            mixPiece(out, *position + done, m, channels, false, false);
            mutex.unlock();
        } else {
            vec::zero(out, m * channels); // another reader has the scratch for a moment
        }
        done += m;
    }
    *position += n;
    const size_t used = static_cast<size_t>(channels) * static_cast<size_t>(n);
    if (used < sampleCount)
        vec::zero(buffer + used, static_cast<int>(sampleCount - used));
    return true;
}

void MixedPlaybackDataSource::applyFadeCurve(float* buffer, int frameCount, int curveOffset,
                                             const FadeCurveTable* curve)
{
    const int channels = getChannelCount();
    if (channels <= 1) {
        PlaybackDataSource::applyFadeCurve(buffer, frameCount, curveOffset, curve);
        return;
    }
    if (!buffer || !curve || curveOffset < 0 || frameCount <= 0)
        return;
    // Frames past the curve's end keep their value rather than reading beyond the table.
    const int frames = std::min(frameCount, static_cast<int>(curve->values.size()) - curveOffset);
    for (int i = 0; i < frames; ++i) {
        const float gain = curve->values[static_cast<size_t>(curveOffset + i)];
        for (int c = 0; c < channels; ++c)
            buffer[static_cast<size_t>(i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] *= gain;
    }
}

bool MixedPlaybackDataSource::processBuffer(float* buffer, int count)
{
    QMutexLocker guard(&mutex);
    bool processed = false;
    for (const Track& track : tracks)
        processed = track.source->processBuffer(buffer, count) || processed;
    return processed;
}
