#pragma once
// PlaybackSpeedStage: a PlayerSource that plays another source (the file playback's fade
// controller) at another speed -- stretched with the pitch kept, or like tape with the pitch
// following the speed -- through an AudioTimeStretchStream. The inner source is pulled in small
// pieces as the stream wants them, so its positions (the play cursor) stay those of the file.
//
// Playback at the normal speed does not go through the stage: the player plays the inner source
// itself (see AppEngineStates::PlaybackFile).
//
// Threads: prepare on the main thread while no player plays the stage (it allocates). render and
// onStreamFinished run on the player's audio thread with the player's mutex held; start and
// changeSpeed on the main thread with that mutex held; render and both allocate nothing.
#include "Engine/audio/AudioTimeStretchStream.h"
#include "Engine/audio/PlayerSource.h"

#include <cstdint>

class PlaybackSpeedStage : public PlayerSource
{
public:
    /// Frames pulled from the inner source at a time.
    static constexpr int pieceFrames = 256;

    /// Plays `inner` (not owned).
    explicit PlaybackSpeedStage(PlayerSource* inner) : inner(inner) {}

    /// Room for `channels` at `rate` Hz and speeds up to `speed` (at least 4).
    void prepare(int channels, int rate, double speed);
    /// Whether the prepared room fits this format and speed (no prepare needed).
    bool fits(int channels, int rate, double speed) const;
    /// Starts afresh from the inner source's next frame.
    void start(double speed, bool keepPitch);
    /// Goes on at another speed from what plays next: the audio taken from the inner source but
    /// not played yet plays at the new speed.
    void changeSpeed(double speed, bool keepPitch);
    double getSpeed() const { return stream.getSpeed(); }
    bool keepsPitch() const { return stream.keepsPitch(); }
    /// Frames the stage plays at most for `innerFrames` more frames of the inner source and the
    /// frames it holds (the room a stop's tail needs).
    int maxOutputFrames(int innerFrames) const;

    // ---- PlayerSource ----
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    void onStreamFinished(int reason) override { inner->onStreamFinished(reason); }
    const WaveFormat* getFormat() override { return inner->getFormat(); }
    int getLatencyMs() override { return inner->getLatencyMs(); }
    int getFramesPerBuffer(double sampleRate) override { return inner->getFramesPerBuffer(sampleRate); }

private:
    PlayerSource* inner;
    AudioTimeStretchStream stream;
    int channels = 1;
    int rate = 0;
};
