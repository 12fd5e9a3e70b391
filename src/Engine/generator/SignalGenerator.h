#pragma once
// SignalGenerator: a mono sawtooth or square test signal as a PlayerSource; the test-signal writers
// render it into recordings. It never ends by itself.
//
// Sawtooth: rises from -amplitude to +amplitude over each period; its frequency is
// frequency x 0.5 / parameter (the given frequency for the default parameter 0.5). Square: starts
// high and stays high for the fraction `parameter` (the duty cycle) of each period. The phase runs
// on from block to block: setFrequency changes the pitch without a jump, setSignal restarts at 0.
// setFormat must come before the first block (a new generator's rate is 0).
//
// Threads: no lock; the owner changes its settings between blocks.

#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"

class SignalGenerator : public PlayerSource
{
public:
    double amplitude = 1.0; ///< peak value, full scale 1.0
    bool sawtooth = true;   ///< false: square wave

    SignalGenerator() = default;

    /// One channel at the rate (Hz), 32-bit float; latencyMs is the suggested output latency.
    void setFormat(int sampleRate, int latencyMs);
    /// Frequency (Hz) and parameter; the phase restarts at 0.
    void setSignal(double frequency, double parameter);
    /// Frequency (Hz) only; the phase runs on.
    void setFrequency(double frequency);

    /// Writes sampleCount mono samples; always true.
    bool getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount) override;
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return preferredLatency; }

private:
    WaveFormat format;
    int preferredLatency = 0; // ms
    double frequency = 1.0;   // Hz
    double parameter = 0.5;
    double phase = 0.0;       // never reduced
};
