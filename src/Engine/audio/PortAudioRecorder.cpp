#include "Engine/audio/PortAudioRecorder.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "core/Logger.h"

#include <portaudio.h>

struct PortAudioRecorder::Callbacks
{
    // Audio thread: passes PortAudio's buffer on as it is; no lock, no copy.
    static int capture(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo* timeInfo,
                       PaStreamCallbackFlags, void* userData)
    {
        auto* self = static_cast<PortAudioRecorder*>(userData);
        RecorderClient* client = self->m_client.load(std::memory_order_acquire);
        if (input && client) {
            client->onRecordedData(static_cast<const char*>(input),
                                           static_cast<unsigned>(frames * self->m_bytesPerFrame),
                                           timeInfo ? timeInfo->currentTime : 0.0);
        }
        return paContinue;
    }
};

namespace PortAudioRecorderDetail {

PaStreamParameters inputParameters(int device, const RecordingFormat& format, int latencyMs)
{
    PaStreamParameters input{};
    input.device = device;
    input.channelCount = format.getChannelCount();
    input.sampleFormat = format.getPortAudioSampleFormat();
    input.suggestedLatency = latencyMs / 1000.0;
    input.hostApiSpecificStreamInfo = nullptr;
    return input;
}

} // namespace PortAudioRecorderDetail

PortAudioRecorder::PortAudioRecorder(DeviceOptionsManager* deviceOptions)
    : AudioRecorderBase(deviceOptions)
{
}

PortAudioRecorder::~PortAudioRecorder()
{
    stop(false);
}

bool PortAudioRecorder::testFormat(const FormatRequest& request)
{
    RecordingFormat format;
    format.set(request.sampleRate, request.bitDepthType, channelCountForFormat(request.channelFormat),
               request.channelFormat);
    const int device = m_deviceOptions->getPortAudioInputDevice();
    if (device == -1)
        return false;
    const PaStreamParameters input =
        PortAudioRecorderDetail::inputParameters(device, format, m_deviceOptions->inputLatencyOSX);
    PaStream* stream = nullptr;
    if (Pa_OpenStream(&stream, &input, nullptr, request.sampleRate, 0, paClipOff, nullptr, nullptr) != paNoError)
        return false;
    Pa_CloseStream(stream);
    return true;
}

bool PortAudioRecorder::isRecording()
{
    std::lock_guard guard(m_mutex);
    return m_stream && Pa_IsStreamActive(m_stream) == 1;
}

// A held stream that already runs counts as started; a failing query is an error, not "running".
bool PortAudioRecorder::startHeldStreamLocked()
{
    const PaError active = Pa_IsStreamActive(m_stream);
    if (active == 1)
        return true;
    if (active < 0)
        logErrorf("Pa_IsStreamActive returned %s", Pa_GetErrorText(active));
    const PaError err = Pa_StartStream(m_stream);
    if (err != paNoError) {
        logErrorf("Pa_StartStream returned %s", Pa_GetErrorText(err));
        return false;
    }
    return true;
}

bool PortAudioRecorder::start()
{
    if (m_deviceOptions->inputDevices.empty()) {
        reportNoRecordingDevice(m_quiet);
        return false;
    }
    std::lock_guard guard(m_mutex);
    if (m_stream)
        return startHeldStreamLocked();

    const int device = m_deviceOptions->getPortAudioInputDevice();
    if (device == -1) {
        logError("PaError: No default input device.");
        return false;
    }
    const PaDeviceInfo* deviceInfo = Pa_GetDeviceInfo(device);
    if (!deviceInfo || !Pa_GetHostApiInfo(deviceInfo->hostApi)) {
        // A device list older than PortAudio's current one: fail visibly rather than silently.
        logErrorf("Pa_GetDeviceInfo returned no device or host API for input device %d", device);
        return false;
    }
    RecorderClient* client = getClient();
    const RecordingFormat* format = client ? client->getRecordingFormat() : nullptr;
    if (!format)
        return false;

    const PaStreamParameters input =
        PortAudioRecorderDetail::inputParameters(device, *format, m_deviceOptions->inputLatencyOSX);
    m_bytesPerFrame = format->getBytesPerFrame();
    if (!m_quiet) {
        const QByteArray name = m_deviceOptions->getSelectedInputDeviceName().toUtf8();
        logf(LogLevel::Message,
             "starting recording on PortAudio:'%s' with %i Hz, sampleformat %s, %i channels (%s), latency %.3f",
             name.constData(), format->sampleRate, bitDepthName(format->bitDepthType), input.channelCount,
             channelFormatName(format->inputChannelFormat), input.suggestedLatency);
    }
    PaStream* stream = nullptr;
    const PaError err = Pa_OpenStream(&stream, &input, nullptr, format->sampleRate, 0, paClipOff,
                                      &Callbacks::capture, this);
    if (err != paNoError) {
        logErrorf("Pa_OpenStream returned %s", Pa_GetErrorText(err));
        return false;
    }
    m_stream = stream;
    noteStartedFormat(format->sampleRate, format->inputChannelFormat, format->bitDepthType);
    return startHeldStreamLocked();
}

void PortAudioRecorder::stop(bool restart)
{
    if (restart) {
        start();
        return;
    }
    std::lock_guard guard(m_mutex);
    if (!m_stream)
        return;
    // Closing an active stream would discard the buffers still queued in the device, the last
    // moments of a take: stop it first, which lets the callback deliver what was captured.
    if (Pa_IsStreamStopped(m_stream) == 0) {
        const PaError stopped = Pa_StopStream(m_stream);
        if (stopped != paNoError)
            logErrorf("Pa_StopStream (rec) returned %s", Pa_GetErrorText(stopped));
    }
    const PaError err = Pa_CloseStream(m_stream);
    if (err != paNoError)
        logErrorf("Pa_CloseStream (rec) returned %s", Pa_GetErrorText(err));
    m_stream = nullptr;
}
