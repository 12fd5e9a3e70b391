#include "Engine/audio/PortAudioPlayer.h"

#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"
#include "core/Logger.h"
#include "core/StringTable.h"

#include <portaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

struct PortAudioPlayer::Callbacks
{
    // Audio thread: renders straight into PortAudio's buffer under the creator's lock. It never
    // waits for that lock: while another thread holds it, the buffer is silence and the source
    // does not advance.
    static int render(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                      PaStreamCallbackFlags, void* userData)
    {
        auto* self = static_cast<PortAudioPlayer*>(userData);
        // Channel count and sample size are set before the stream opens and stay while it runs.
        const unsigned sampleCount = static_cast<unsigned>(self->m_channelCount * frames);
        // One attempt: a holder costs one silent buffer instead of a late one -- never a wait in
        // the kernel behind a thread of lower priority.
        if (!self->m_lock->tryLock()) {
            std::memset(output, 0, sampleCount * static_cast<size_t>(self->m_bytesPerSample));
            return paContinue;
        }
        std::unique_lock<QBasicMutex> guard(*self->m_lock, std::adopt_lock);
        bool more = false;
        if (self->m_source)
            more = self->m_source->render(static_cast<float*>(output), sampleCount, static_cast<unsigned>(frames));
        else
            std::memset(output, 0, sampleCount * static_cast<size_t>(self->m_bytesPerSample));
        self->m_sourceHasMore = more;
        if (self->m_listener && self->m_listener->isListening()) {
            self->m_listener->onPlayerData(self, static_cast<float*>(output), static_cast<int>(sampleCount),
                                           static_cast<int>(frames));
            return paContinue;
        }
        if (more) {
            self->m_tailLeft = self->m_tailFrames;
            return paContinue;
        }
        if (self->m_tailLeft > 0) { // the last audio is still in the host's buffers
            self->m_tailLeft -= static_cast<long>(frames);
            return paContinue;
        }
        return paComplete;
    }

    // Called by PortAudio once the stream has become inactive (end of data, stop or abort).
    static void finished(void* userData)
    {
        auto* self = static_cast<PortAudioPlayer*>(userData);
        QMutexLocker guard(self->m_lock);
        self->m_finished = true;
        if (self->m_source)
            self->m_source->onStreamFinished(self->m_endStatus.load());
    }
};

PortAudioPlayer::PortAudioPlayer(DeviceOptionsManagerBase* deviceOptions, QBasicMutex* lock, int type,
                                 int outputSelector)
    : PlayerBase(deviceOptions, lock, type, outputSelector)
{
}

PortAudioPlayer::~PortAudioPlayer()
{
    stop(true);
    waitWhileActive();
}

void PortAudioPlayer::start(bool lock)
{
    if (lock) {
        QMutexLocker guard(m_lock);
        startLocked();
    } else {
        startLocked();
    }
}

// A stream that ran out (or whose state cannot be read) is stopped and closed before a new one is
// opened. The lock is released meanwhile so that the finished callback, which takes it, can run.
void PortAudioPlayer::closeOldStreamLocked()
{
    PaStream* old = std::exchange(m_stream, nullptr);
    m_lock->unlock();
    const PaError stopped = Pa_IsStreamStopped(old);
    if (stopped == 0) {
        const PaError err = Pa_StopStream(old);
        if (err != paNoError)
            logErrorf("Pa_StopStream (play) returned %s", Pa_GetErrorText(err));
        // Bounded: a device that never confirms the stop must not hang the main thread.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
        while (Pa_IsStreamStopped(old) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                logf(LogLevel::Warning, "Pa_IsStreamStopped: the old playback stream did not stop within 2000 ms");
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const PaError err = Pa_CloseStream(old);
    if (err != paNoError)
        logErrorf("Pa_CloseStream returned %s", Pa_GetErrorText(err));
    m_lock->lock();
}

void PortAudioPlayer::startLocked()
{
    if (m_deviceOptions->getOutputDeviceCount() == 0) {
        showErrorMessage(StringTable::STR_ERR_NO_PLAYBACK_DEVICE);
        return;
    }
    m_endStatus.store(0);

    if (m_starting)
        return; // another thread's start is under way
    if (m_stream) {
        if (!m_finished) {
            const PaError active = Pa_IsStreamActive(m_stream);
            if (active == 1)
                return; // already playing
            if (active < 0) // the stream is unusable: replace it rather than take it for playing
                logErrorf("Pa_IsStreamActive returned %s", Pa_GetErrorText(active));
        }
        closeOldStreamLocked();
    }

    int hostApiType = 0;
    const int device = m_deviceOptions->getPortAudioOutputDevice(hostApiType, m_outputSelector);
    if (device == -1) {
        logError("PaError: No default output device.");
        return;
    }
    const WaveFormat* format = m_source ? m_source->getFormat() : nullptr;
    if (!format)
        return;

    PaStreamParameters output{};
    output.device = device;
    output.channelCount = format->channels;
    output.sampleFormat = format->getPortAudioSampleFormat();
    output.suggestedLatency = m_source->getLatencyMs() / 1000.0;
    output.hostApiSpecificStreamInfo = nullptr;
    m_channelCount = format->channels;
    m_bytesPerSample = output.sampleFormat == paInt16 ? 2 : output.sampleFormat == paInt24 ? 3 : 4;
    const double rate = static_cast<double>(format->samplesPerSec);
    const unsigned long framesPerBuffer = static_cast<unsigned long>(std::max(0, m_source->getFramesPerBuffer(rate)));

    PaStream* stream = nullptr;
    PaError err = Pa_OpenStream(&stream, nullptr, &output, rate, framesPerBuffer, paClipOff, &Callbacks::render, this);
    if (err != paNoError) {
        const DeviceInfo* selected = m_deviceOptions->getSelectedOutputDevice();
        const QByteArray name = selected ? selected->name.toUtf8() : QByteArray();
        logErrorf("Pa_OpenStream returned '%s' while starting playback on '%s' with %i Hz, sampleformat %lu, "
                  "%i channels, latency %.3f",
                  Pa_GetErrorText(err), name.constData(), static_cast<int>(format->samplesPerSec),
                  static_cast<unsigned long>(output.sampleFormat), output.channelCount, output.suggestedLatency);
        return;
    }
    err = Pa_SetStreamFinishedCallback(stream, &Callbacks::finished);
    if (err != paNoError)
        logErrorf("Pa_SetStreamFinishedCallback returned %s", Pa_GetErrorText(err));
    m_finished = false;
    m_sourceHasMore = true;
    // Twice the reported latency: a sound server behind the host API buffers more than it reports.
    const PaStreamInfo* info = Pa_GetStreamInfo(stream);
    m_tailFrames = info ? std::lround(2.0 * info->outputLatency * rate) + static_cast<long>(framesPerBuffer) : 0;
    m_tailLeft = m_tailFrames;
    if (startStreamUnlocked(stream))
        m_stream = stream;
}

// Started with the lock let go: when the host API's audio thread is slow to come up (a loaded
// machine), PortAudio gives up after a second, cancels that thread and joins it, and the thread's
// exit runs the finished callback, which takes the lock -- held here, the join would never return
// and the controlling thread would hang. Meanwhile another start returns at once and a stop is
// carried out once the start is over.
bool PortAudioPlayer::startStreamUnlocked(void* stream)
{
    m_starting = true;
    m_stopDuringStart = 0;
    m_lock->unlock();
    const PaError err = Pa_StartStream(stream);
    bool closeIt = err != paNoError;
    if (closeIt)
        logErrorf("Pa_StartStream returned %s", Pa_GetErrorText(err));
    m_lock->lock();
    m_starting = false;
    const int stopAsked = std::exchange(m_stopDuringStart, 0);
    if (!closeIt && stopAsked == 0)
        return true;
    m_lock->unlock();
    if (!closeIt) {
        const PaError stopped = stopAsked == 2 ? Pa_AbortStream(stream) : Pa_StopStream(stream);
        if (stopped != paNoError && stopped != paStreamIsStopped)
            logErrorf("Pa_StopStream (play) returned %s", Pa_GetErrorText(stopped));
    }
    Pa_CloseStream(stream);
    m_lock->lock();
    return false;
}

void PortAudioPlayer::stop(bool abort)
{
    PaStream* stream = nullptr;
    {
        QMutexLocker guard(m_lock);
        if (m_starting)
            m_stopDuringStart = std::max(m_stopDuringStart, abort ? 2 : 1);
        stream = std::exchange(m_stream, nullptr);
    }
    if (!stream)
        return;
    // Without the lock: stopping waits for the audio thread, whose callbacks take it.
    PaError err = abort ? Pa_AbortStream(stream) : Pa_StopStream(stream);
    if (err != paNoError && err != paStreamIsStopped)
        logErrorf(abort ? "Pa_AbortStream (play) returned %s" : "Pa_StopStream (play) returned %s", Pa_GetErrorText(err));
    err = Pa_CloseStream(stream);
    if (err != paNoError)
        logErrorf("Pa_CloseStream (play) returned %s", Pa_GetErrorText(err));
}

bool PortAudioPlayer::isActive(bool lock)
{
    std::unique_lock<QBasicMutex> guard(*m_lock, std::defer_lock);
    if (lock)
        guard.lock();
    if (!m_stream || m_finished)
        return false;
    const PaError stopped = Pa_IsStreamStopped(m_stream);
    if (stopped < 0) {
        logErrorf("Pa_IsStreamStopped returned %s", Pa_GetErrorText(stopped));
        return false;
    }
    return stopped != 1;
}
