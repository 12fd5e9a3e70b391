#pragma once
// WavePlayerAdapter: the tone player of hub channels 0 and 1 when no MIDI player sounds them. It
// turns the hub's tone lists into enveloped cosine voices (ToneVoiceSynth) and is the PlayerSource
// of one output player, which it starts when voices appear. After 12 s without a voice it reports
// its end, so the stream closes; the next tones start it again.
//
// Threads: the control operations (setFormat, setTones, stopAll, playTone, setLevel) run on the
// main thread and take the mutex shared with the output player for the synth work; they release it
// before they call the player's start or stop, which take it themselves. render runs on the
// player's audio thread while the player holds that mutex; it takes no lock itself and never
// allocates or logs.

#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"
#include "Engine/generator/TonePlayer.h"
#include "Engine/generator/ToneVoiceSynth.h"

#include <QMutex>

class PlayerBase;

class WavePlayerAdapter : public PlayerSource, public TonePlayer
{
public:
    /// Sets the synth up for the rate (Hz) with envelope level 1, mono, latency 250 ms, and makes
    /// itself the player's source. player and mutex are not owned; mutex is the player's.
    WavePlayerAdapter(PlayerBase* player, QBasicMutex* mutex, int sampleRate);

    /// Output format: rate (Hz), suggested latency (ms), 1 or 2 channels. A new rate or channel
    /// layout drops every voice; a change of either or of the latency stops the player, so that its
    /// next start opens the stream anew.
    void setFormat(int sampleRate, int latencyMs, int channels);

    // ---- PlayerSource (audio thread, the player's mutex held) ----
    /// Mixes the voices into buffer; true while voices sound or for 12 s of silence after them.
    bool getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount) override;
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return preferredLatency; }

    // ---- TonePlayer (main thread) ----
    /// Follows the list (ToneVoiceSynth::setTones, gliding while toneGlideActive is set) and
    /// starts the player when any voice sounds.
    void setTones(const std::vector<Tone>& tones) override;
    /// Immediate: drops every tone and voice and stops the player; otherwise the voices fade out.
    void stopAll(bool immediate) override;
    /// Starts or restarts one tone's voice (not added to the list) and starts the player.
    void playTone(const Tone& tone) override;
    /// A linear output gain; applied while below 1.
    void setLevel(float gain) override;
    /// The volume belongs to the engine's mixer: nothing here.
    void setVolume(float volume) override { (void)volume; }

    /// The synth, for inspection; read it only with the mutex held (or while nothing plays).
    const ToneVoiceSynth& getSynth() const { return synth; }

private:
    void startIfSounding(bool sounding);

    WaveFormat format;
    int preferredLatency = 250; // ms
    ToneVoiceSynth synth;
    PlayerBase* player;         // not owned
    QBasicMutex* mutex;         // not owned; the player's
    float gain = 1.0f;
    int silentSamples = 0;      // samples rendered since the last voice ended
};
