#pragma once
// MixedPlaybackDataSource: plays several tracks of a document at once (the recording and its
// reference track) by summing them sample by sample. Frame count, rate and channel layout are the
// inner store's (the session's main store); a mono track is added to every channel of a stereo
// mix, as is a stereo track of which only one channel is audio (the other an EGG signal). There is
// no gain and no clipping: two full-scale tracks sum beyond +-1.
//
// Threads: readFrames may be called from any thread; the mutex keeps two readers from sharing the
// scratch buffer and is held for at most one piece of scratchFrames frames at a time. The playback
// path (renderPlayback, the fade controller's pull on the audio thread) never waits: it only tries
// the mutex and the file stores' own mutexes, and a block whose lock is busy -- the main thread
// editing a store, say -- plays as silence for that track instead of stalling the audio thread.
// It never allocates. addTrack on the main thread, before playback.

#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/filestore/StoreMutex.h"

#include <QMutex>

#include <vector>

class RecordingDestination;

class MixedPlaybackDataSource : public PlaybackDataSource
{
public:
    /// Samples in the scratch buffer (a piece is scratchSamples / channels frames).
    static constexpr int scratchSamples = 8192;

    /// inner: the session's main store (not owned).
    explicit MixedPlaybackDataSource(RecordingDestination* inner);

    /// Appends a track (not owned), in the order mixed.
    void addTrack(PlaybackDataSource* source);
    int getTrackCount();

    int getFrameCount() override;
    /// The audio channels of the inner store's recording format; the inner store's channel count
    /// when that is not known.
    int getChannelCount() override;
    int getReadChannelCount() override;
    int getFormatCode() override;
    /// Sums the tracks' frames [start, start + frames) into destination: one value a frame with
    /// mixToMono, else getChannelCount() interleaved; a track contributes up to its end.
    void readFrames(float* destination, int start, int frames, bool mixToMono, bool alternateChannels) override;
    int getSampleRate() override;
    bool isReady() override { return true; }
    bool isReadyForDisplay() override { return false; }
    /// Reads the next frames from *position (see the class comment for busy locks); false at the
    /// end, leaving buffer untouched.
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override;
    /// The fade gain of a frame applies to every channel of the frame (the mix is interleaved).
    void applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve) override;
    /// Whether any track processed the buffer.
    bool processBuffer(float* buffer, int count) override;

private:
    struct Track
    {
        PlaybackDataSource* source;
        StoreMutex* storeLock; // the file store's mutex, or null
    };

    /// Mixes one piece (frames fit the scratch); the mutex held. With mayWait false a track whose
    /// store is busy is skipped.
    void mixPiece(float* destination, int start, int frames, int outChannels, bool alternateChannels, bool mayWait);
    static StoreMutex* storeLockOf(PlaybackDataSource* source);

    RecordingDestination* inner; // not owned
    StoreMutex* innerLock;      // the inner store's mutex, or null
    std::vector<Track> tracks;   // not owned
    std::vector<float> scratch;
    QBasicMutex mutex;
};
