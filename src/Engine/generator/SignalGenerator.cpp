#include "Engine/generator/SignalGenerator.h"

#include <cmath>

void SignalGenerator::setFormat(int sampleRate, int latencyMs)
{
    format = WaveFormat(1, static_cast<uint64_t>(sampleRate), 32);
    preferredLatency = latencyMs;
}

void SignalGenerator::setSignal(double newFrequency, double newParameter)
{
    frequency = newFrequency;
    parameter = newParameter;
    phase = 0.0;
}

void SignalGenerator::setFrequency(double newFrequency)
{
    frequency = newFrequency;
}

bool SignalGenerator::getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount)
{
    (void)frameCount;
    const double rate = static_cast<double>(format.samplesPerSec);
    // Phase in units of half the sample period: d = 1 / (2 rate).
    const double d = 1.0 / (2.0 * rate);
    if (sawtooth) {
        for (unsigned i = 0; i < sampleCount; ++i) {
            const double x = phase / parameter;
            buffer[i] = static_cast<float>(2.0 * amplitude * (x - std::floor(x + 0.5)));
            phase += frequency * d;
        }
    } else {
        const double period = (rate / frequency) * d;
        const float high = static_cast<float>(amplitude);
        for (unsigned i = 0; i < sampleCount; ++i) {
            buffer[i] = parameter * period > std::fmod(phase, period) ? high : -high;
            phase += d;
        }
    }
    return true;
}

bool SignalGenerator::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    return getSamples(buffer, sampleCount, frameCount);
}
