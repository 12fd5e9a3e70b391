#pragma once
// FluidSynthPortAudioDriver: the PlayerSource through which the program's own output player pulls
// the built-in synthesizer's samples (FluidSynth renders, no FluidSynth audio driver exists).
//
// Format: 2 interleaved float channels at FluidSynth's "synth.sample-rate"; frames per buffer:
// FluidSynth's "audio.period-size", whatever rate the player asks with.
//
// Threads: render runs on the output player's audio thread while the player holds mutex() (the
// player is created with it); setSynth takes the same mutex on the main thread, so a render never
// sees a synth that is being deleted.

#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"

#include <QMutex>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

class FluidSynthPortAudioDriver : public PlayerSource
{
public:
    /// latencyMs: the output latency to ask the device for.
    explicit FluidSynthPortAudioDriver(int latencyMs) : m_latencyMs(latencyMs) {}

    /// Writes frameCount stereo frames of the synth; silence and false without a synth.
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    const WaveFormat* getFormat() override { return &m_format; }
    int getLatencyMs() override { return m_latencyMs; }
    int getFramesPerBuffer(double sampleRate) override;

    /// Under mutex(). Null detaches the synth.
    void setSynth(fluid_synth_t* synth);
    /// Reads the rate and the period size from the FluidSynth settings.
    void configure(fluid_settings_t* settings);

    QBasicMutex* mutex() { return &m_mutex; }

private:
    WaveFormat m_format;
    int m_latencyMs = 0;
    int m_framesPerBuffer = 0;
    QBasicMutex m_mutex;
    fluid_synth_t* m_synth = nullptr;
};
