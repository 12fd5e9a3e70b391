#include "Engine/generator/ToneGeneratorRecorder.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "core/Logger.h"

#include <algorithm>
#include <cmath>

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
    RecorderClient* client = m_client.load(std::memory_order_acquire);
    if (!client)
        return false;
    const RecordingFormat* format = client->getRecordingFormat();
    const int channels = (format && format->channelFormat != RecordingFormat::Mono) ? 2 : 1;
    if (!m_quiet && format) {
        const QByteArray name = m_deviceOptions ? m_deviceOptions->getSelectedInputDeviceName().toUtf8() : QByteArray();
        const double latency = m_deviceOptions ? m_deviceOptions->waveGeneratorLatency / 1000.0 : 0.0;
        logf(LogLevel::Message, "starting recording on '%s' with %i Hz, sampleformat %lu, %i channels, latency %.3f",
             name.constData(), format->sampleRate, format->getRtAudioFormat(), channels, latency);
    }
    // Room for the largest blocks a device player renders, before the audio thread needs it.
    if (!m_recording.load() && m_buffer.size() < 16384 * 2)
        m_buffer.resize(16384 * 2);
    if (!m_recording.load() && m_integers.size() < 16384 * 2)
        m_integers.resize(16384 * 2);
    m_channels.store(channels, std::memory_order_relaxed);
    // The recording reads what arrives in its device format: 16-bit integers for a 16-bit take.
    m_sixteenBit.store(format && format->bitDepthType == RecordingFormat::BitDepth16, std::memory_order_relaxed);
    if (format)
        noteStartedFormat(format->sampleRate, format->inputChannelFormat, format->bitDepthType);
    m_recording.store(true, std::memory_order_release);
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

void ToneGeneratorRecorder::onPlayerData(PlayerBase* player, float* data, int sampleCount, int frameCount)
{
    if (!m_recording.load(std::memory_order_acquire))
        return;
    RecorderClient* client = m_client.load(std::memory_order_acquire);
    if (!client || player != m_source.load(std::memory_order_acquire) || frameCount <= 0)
        return;
    const int channels = m_channels.load(std::memory_order_relaxed);
    const bool stereoBlock = sampleCount >= 2 * frameCount;
    const size_t frames = static_cast<size_t>(frameCount);
    const float* samples = data;
    size_t count = frames;
    if (channels == 2 && stereoBlock) {
        count = 2 * frames;
    } else if (channels == 2 || stereoBlock) {
        count = channels == 2 ? 2 * frames : frames;
        if (m_buffer.size() < count)
            m_buffer.resize(count);
        float* out = m_buffer.data();
        if (channels == 1) {
            for (size_t i = 0; i < frames; ++i)
                out[i] = (data[2 * i] + data[2 * i + 1]) * 0.5f;
        } else {
            for (size_t i = 0; i < frames; ++i)
                out[2 * i] = out[2 * i + 1] = data[i];
        }
        samples = out;
    }
    if (!m_sixteenBit.load(std::memory_order_relaxed)) {
        client->onRecordedData(reinterpret_cast<const char*>(samples), static_cast<unsigned>(count * sizeof(float)), 0.0);
        return;
    }
    // At the scale the file store reads 16-bit samples with (a step is 1/32768), clamped.
    if (m_integers.size() < count)
        m_integers.resize(count);
    std::int16_t* out = m_integers.data();
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32768.0f), -32768L, 32767L));
    client->onRecordedData(reinterpret_cast<const char*>(out), static_cast<unsigned>(count * sizeof(std::int16_t)), 0.0);
}
