#pragma once
// SoundGeneratorPlayer2: the tone generator's live player. The engine creates one and keeps it; it
// plays the current profile through an embedded SoundGeneratorDataSource (at most 200 partials)
// and a FadePlayer (output player type 5) that fades in on play and out on stop.
//
// The player renders from its own copy of the profile, taken by play() and startJob(), so the
// edited profile may change on the main thread while the audio thread renders.
//
// Threads: play, optionsChanged and stopNow take the fade player's mutex on the calling (main)
// thread; the audio thread reads the data source under that mutex, block by block.
// changeFundamental may be called from any thread (the MIDI thread included): it publishes the
// new pitch atomically and the audio thread takes it between two blocks. stopAll stops the
// output stream at once and waits for it; call it without holding the player's mutex.

#include "Engine/audio/PlaybackControllerListener.h"
#include "Engine/generator/FadePlayer.h"
#include "Engine/generator/FormantPlayerBase.h"
#include "Engine/generator/SoundGeneratorDataSource.h"
#include "Engine/settings/ToneGeneratorOptions.h"

class DeviceOptionsManager;

class SoundGeneratorPlayer2 : public FormantPlayerBase, public PlaybackControllerListener
{
public:
    static constexpr unsigned maxLiveOvertones = 200;

    /// options: the engine's current profile (not owned), copied at each play.
    SoundGeneratorPlayer2(DeviceOptionsManager* owner, const Options::ToneGeneratorOptions* options);
    /// The same with the output player made by `factory` (tests, other back ends).
    SoundGeneratorPlayer2(DeviceOptionsManager* owner, const Options::ToneGeneratorOptions* options,
                          const FadePlayer::PlayerFactory& factory);
    ~SoundGeneratorPlayer2() override;

    static SoundGeneratorPlayer2* create(DeviceOptionsManager* owner, const Options::ToneGeneratorOptions* options);

    PlayerBase* getPlayer() override { return fadePlayer.getPlayer(); }
    void setSampleRate(int rate) override { fadePlayer.setSampleRate(rate); }
    /// The profile's new pitch, glided to while playing. Any thread.
    void changeFundamental() override;
    void changeFundamental(double from, double to) { dataSource.requestFundamental(from, to); }
    void optionsChanged() override;
    void stopNow() override;
    void setVolume(float volume) override { fadePlayer.setGain(volume); }
    void play(int deviceValue, int fadeMs, const FormantPathNode* node, float volume) override;
    void stop(bool keepOpen) override { fadePlayer.stopWithFade(keepOpen); }
    void fadeOut() override { fadePlayer.stopWithFade(true); }
    void rewind();
    void startJob();
    /// Stops the output stream at once (no fade) and waits until it is inactive.
    void stopAll();

    SoundGeneratorDataSource& getDataSource() { return dataSource; }
    FadePlayer& getFadePlayer() { return fadePlayer; }

    // PlaybackControllerListener, on the audio thread.
    void onStopFadeStarted() override {}
    void onFadeOutFinished() override;
    void onLoopRestart() override;
    void onPlaybackEnded() override {}
    bool onSourceChanged(const WaveFormat*) override { return false; }

private:
    const Options::ToneGeneratorOptions* edited; // the engine's, not owned
    Options::ToneGeneratorOptions playing;       // the copy being rendered
    SoundGeneratorDataSource dataSource;
    FadePlayer fadePlayer; // declared last: destroyed first
};
