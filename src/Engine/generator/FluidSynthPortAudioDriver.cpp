#include "Engine/generator/FluidSynthPortAudioDriver.h"

#include <fluidsynth.h>

#include <cmath>
#include <cstring>

bool FluidSynthPortAudioDriver::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    if (!m_synth) {
        // The player still sends this block to the device: make it silence, not stale memory.
        std::memset(buffer, 0, sampleCount * sizeof(float));
        return false;
    }
    fluid_synth_write_float(m_synth, static_cast<int>(frameCount), buffer, 0, 2, buffer, 1, 2);
    return true;
}

int FluidSynthPortAudioDriver::getFramesPerBuffer(double sampleRate)
{
    (void)sampleRate;
    return m_framesPerBuffer;
}

void FluidSynthPortAudioDriver::setSynth(fluid_synth_t* synth)
{
    QMutexLocker guard(&m_mutex);
    m_synth = synth;
}

void FluidSynthPortAudioDriver::configure(fluid_settings_t* settings)
{
    double rate = 0.0;
    int periodSize = 0;
    fluid_settings_getnum(settings, "synth.sample-rate", &rate);
    fluid_settings_getint(settings, "audio.period-size", &periodSize);
    m_framesPerBuffer = periodSize;
    m_format = WaveFormat(2, static_cast<uint64_t>(std::lround(rate)), 32);
}
