#pragma once
// WavePlaybackFadeBuffer: plays a fade-out rendered in advance, then (when asked) some silence, then
// reports its end. Stopping a source this way does not click: the caller renders the source's
// fade-out into the buffer and switches the running output player to it.
//
// Its format is null, so it is only ever given to a player whose stream already runs.
//
// A buffer may also be handed over before it is filled (prepareFilledLater): the caller renders it
// afterwards without the player's mutex and marks each piece filled; render plays what is filled
// and, when it gets ahead, silence without moving on (the fade is delayed, never skipped).
//
// Threads: render runs on the player's audio thread with the player's mutex held; reserve, prepare,
// prepareFilledLater and clearSilence run on the main thread under the same mutex (reserve
// without it); markFilled on that thread without it. render never allocates.

#include "Engine/audio/PlayerSource.h"

#include <atomic>
#include <vector>

class PlaybackControllerListener;

class WavePlaybackFadeBuffer : public PlayerSource
{
public:
    /// inner (not owned, may be null) hears the end of the stream.
    explicit WavePlaybackFadeBuffer(PlaybackControllerListener* inner = nullptr) : inner(inner) {}

    /// Readies sampleCount samples to play followed by `silence` samples of silence; returns the
    /// buffer for the caller to fill (sampleCount floats).
    float* prepare(unsigned sampleCount, int silence);
    /// As prepare, but nothing of the buffer plays until markFilled says it is there.
    float* prepareFilledLater(unsigned sampleCount, int silence);
    /// The first sampleCount samples of the prepared buffer are filled (grows only).
    void markFilled(unsigned sampleCount) { filled.store(static_cast<int>(sampleCount), std::memory_order_release); }
    /// Room for sampleCount samples, so that a prepare under the mutex need not allocate.
    void reserve(unsigned sampleCount) { samples.reserve(sampleCount); }
    /// The buffer ends after its first sampleCount samples (fewer than were prepared); under the
    /// player's mutex.
    void endAt(unsigned sampleCount);
    /// No silence after the buffer: the stream ends right after it.
    void clearSilence() { silenceRemaining = 0; }

    /// Plays what is left of the buffer, then zeros; true while buffer or silence remain.
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    /// Tells the inner listener that playback ended.
    void onStreamFinished(int reason) override;
    const WaveFormat* getFormat() override { return nullptr; }
    int getLatencyMs() override { return 0; }

    int getRemaining() const { return remaining; }
    int getSilenceRemaining() const { return silenceRemaining; }

private:
    PlaybackControllerListener* inner;
    std::vector<float> samples;
    std::atomic<int> filled{0}; // samples of the buffer ready to play
    int readPosition = 0;     // next sample to play
    int remaining = 0;        // samples of the buffer still to play
    int silenceRemaining = 0; // samples of silence still to play after the buffer
};
