#include "Engine/generator/ToneGeneratorRecorder.h"

ToneGeneratorRecorder::ToneGeneratorRecorder(DeviceOptionsManager* deviceOptions, Options::SkarnelOptions* options)
    : m_deviceOptions(deviceOptions), m_options(options)
{
}

ToneGeneratorRecorder::~ToneGeneratorRecorder()
{
    m_recording = false;
}

bool ToneGeneratorRecorder::start()
{
    if (!m_client.load(std::memory_order_acquire))
        return false;
    m_recording = true;
    return true;
}

void ToneGeneratorRecorder::stop(bool restart)
{
    if (restart) {
        start();
        return;
    }
    m_recording = false;
}

void ToneGeneratorRecorder::onPlayerData(PlayerBase* player, float* buffer, int sampleCount, int frameCount)
{
    (void)player;
    (void)buffer;
    (void)sampleCount;
    (void)frameCount;
}
