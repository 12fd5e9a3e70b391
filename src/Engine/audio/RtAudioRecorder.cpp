#include "Engine/audio/RtAudioRecorder.h"

#include "Engine/audio/AudioBackendContext.h"
#include "Engine/audio/AudioRecorderBase.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/audio/JackMessageLog.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/audio/RtMidiClients.h"
#include "Engine/filestore/RecordingFormat.h"
#include "core/Logger.h"
#include "platform/audio/RtAudioAdapter.h"

#include <RtMidi.h>

#include <algorithm>
#include <map>

namespace RtAudioRecorderDetail {

using InstanceTable = std::map<int, std::shared_ptr<RtAudioAdapter>>;

InstanceTable& instanceTable(bool input)
{
    static InstanceTable inputs;
    static InstanceTable outputs;
    return input ? inputs : outputs;
}

// Installed in every shared instance; also reached from RtAudio's audio thread for problems met
// there (an error path: logging is acceptable).
void logRtAudioError(RtAudioErrorType type, const std::string& text)
{
    logErrorf("RtAudioRecorder Error %s: %s", rtAudioErrorTypeName(type), text.c_str());
}

RtMidiClientPtr<RtMidiOut>& sharedMidiOut()
{
    static RtMidiClientPtr<RtMidiOut> holder;
    return holder;
}

} // namespace RtAudioRecorderDetail

RtAudioRecorder::RtAudioRecorder(DeviceOptionsManagerBase* deviceOptions)
    : m_deviceOptions(deviceOptions)
{
}

RtAudioRecorder::~RtAudioRecorder()
{
    std::lock_guard guard(m_mutex);
    closeStreamLocked();
    m_rtAudio.reset();
}

void RtAudioRecorder::useSharedInstance(std::shared_ptr<RtAudioAdapter>& holder, int api, bool input, bool clearAll)
{
    if (clearAll) {
        RtAudioRecorderDetail::instanceTable(true).clear();
        RtAudioRecorderDetail::instanceTable(false).clear();
        return;
    }
    if (holder && holder->getCurrentApi() == api)
        return;
    std::shared_ptr<RtAudioAdapter>& entry = RtAudioRecorderDetail::instanceTable(input)[api];
    if (!entry) {
        // The JACK API asks for a server when it is made and when it lists devices.
        routeJackMessagesToLog();
        entry = std::make_shared<RtAudioAdapter>(api, &RtAudioRecorderDetail::logRtAudioError);
        logMessage(QString("Creating new instance of RtAudioRecorder %1").arg(AudioBackendContext::rtAudioApiDisplayName(api)));
    }
    holder = entry;
}

bool RtAudioRecorder::testFormat(const FormatRequest& request)
{
    const auto* device = dynamic_cast<const DeviceInfoRtAudio*>(m_deviceOptions->getSelectedInputDevice());
    if (!device)
        return false;
    const auto& rates = device->information.sampleRates;
    if (request.sampleRate <= 0
        || std::find(rates.begin(), rates.end(), static_cast<unsigned>(request.sampleRate)) == rates.end())
        return false;
    const unsigned needed = request.channelFormat == RecordingFormat::Mono ? 1 : 2;
    return device->information.inputChannels >= needed;
}

bool RtAudioRecorder::isRecording()
{
    std::lock_guard guard(m_mutex);
    return ownsStreamLocked() && m_rtAudio->isStreamRunning() && !m_rtAudio->hasStreamFailed();
}

bool RtAudioRecorder::isStalled()
{
    std::lock_guard guard(m_mutex);
    return m_rtAudio && m_rtAudio->isStalled();
}

bool RtAudioRecorder::ownsStreamLocked() const
{
    return m_rtAudio && m_rtAudio->isStreamOpen() && m_rtAudio->getStreamUserData() == this;
}

// Any stream this recorder left open (stopped by an error, or never started) is closed: RtAudio
// opens only one stream per instance, so a leftover would make every later start fail.
void RtAudioRecorder::closeStreamLocked()
{
    if (!ownsStreamLocked())
        return;
    if (m_rtAudio->isStreamRunning())
        m_rtAudio->stopStream();
    m_rtAudio->closeStream();
}

int RtAudioRecorder::streamCallback(void*, void* input, unsigned int frames, double streamTime, unsigned int,
                                    void* userData)
{
    auto* self = static_cast<RtAudioRecorder*>(userData);
    // After a failed read the buffer holds nothing new: end the stream instead of passing it on.
    if (self->m_rtAudio->hasStreamFailed())
        return 2;
    RecorderClient* client = self->m_client.load(std::memory_order_acquire);
    if (input && client)
        client->onRecordedData(static_cast<const char*>(input), frames * static_cast<unsigned>(self->m_bytesPerFrame),
                               streamTime);
    return 0;
}

bool RtAudioRecorder::start()
{
    const auto* device = dynamic_cast<const DeviceInfoRtAudio*>(m_deviceOptions->getSelectedInputDevice());
    if (!device) {
        reportNoRecordingDevice(m_quiet);
        return false;
    }
    std::lock_guard guard(m_mutex);
    if (ownsStreamLocked() && m_rtAudio->isStreamRunning() && !m_rtAudio->hasStreamFailed())
        return true; // already recording
    closeStreamLocked();
    if (!m_rtAudio || m_rtAudio->getCurrentApi() != device->hostApiType)
        useSharedInstance(m_rtAudio, device->hostApiType, true, false);
    RecorderClient* client = m_client.load(std::memory_order_acquire);
    const RecordingFormat* format = client ? client->getRecordingFormat() : nullptr;
    if (!m_rtAudio || !format)
        return false;
    if (m_rtAudio->isStreamOpen()) {
        logErrorf("RtAudioRecorder: the %s instance is in use by another stream",
                  AudioBackendContext::rtAudioApiDisplayName(device->hostApiType).toUtf8().constData());
        return false;
    }

    RtAudioAdapter::StreamParameters input;
    input.deviceId = device->rtDeviceId;
    input.nChannels = static_cast<unsigned>(format->getChannelCount());
    input.firstChannel = device->information.inputChannels >= 3
                             ? static_cast<unsigned>(std::max(0, m_deviceOptions->getInputFirstChannel()))
                             : 0u;
    m_bytesPerFrame = format->getBytesPerFrame();
    noteStartedFormat(format->sampleRate, format->inputChannelFormat, format->bitDepthType);
    unsigned int bufferFrames = 256;
    const unsigned long sampleFormat = format->getRtAudioFormat();
    if (!m_quiet) {
        const QByteArray name = device->name.toUtf8();
        logf(LogLevel::Message, "starting recording on '%s' with %i Hz, sampleformat %lu, %i channels",
             name.constData(), format->sampleRate, sampleFormat, static_cast<int>(input.nChannels));
    }
    if (m_rtAudio->openStream(nullptr, &input, sampleFormat, static_cast<unsigned>(std::max(0, format->sampleRate)),
                              &bufferFrames, &RtAudioRecorder::streamCallback, this)
        != RTAUDIO_NO_ERROR)
        return false; // the error callback has logged it
    if (m_rtAudio->startStream() != RTAUDIO_NO_ERROR) {
        // Leave nothing open, so that the next start can open the stream again.
        closeStreamLocked();
        return false;
    }
    return true;
}

void RtAudioRecorder::stop(bool restart)
{
    if (restart) {
        start();
        return;
    }
    std::lock_guard guard(m_mutex);
    closeStreamLocked();
}

RtMidiOut* getSharedMidiOut()
{
    RtMidiClientPtr<RtMidiOut>& holder = RtAudioRecorderDetail::sharedMidiOut();
    if (!holder)
        holder.reset(createRtMidiOut("RtMidi Output Client")); // logs its failure itself
    return holder.get();
}
