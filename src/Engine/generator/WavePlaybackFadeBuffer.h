#pragma once
// WavePlaybackFadeBuffer: plays a fade-out rendered in advance, then (when asked) some silence, then
// reports its end. Stopping a source this way does not click: the caller renders the source's
// fade-out into the buffer and switches the running output player to it.
//
// Its format is null, so it is only ever given to a player whose stream already runs.
//
// Threads: render runs on the player's audio thread with the player's mutex held; prepare and
// clearSilence run on the main thread under the same mutex. render never allocates.

#include "Engine/audio/PlayerSource.h"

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
    int readPosition = 0;     // next sample to play
    int remaining = 0;        // samples of the buffer still to play
    int silenceRemaining = 0; // samples of silence still to play after the buffer
};
