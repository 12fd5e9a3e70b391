#include "Engine/audio/CoreAudioTapRecorder.h"

#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "core/Logger.h"
#include "platform/audio/PulseOutputTap.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace CoreAudioTapRecorderDetail {

std::atomic<int> activeTaps{0};
// Milliseconds of the monotonic clock at the last tap activity; far in the past at start.
std::atomic<int64_t> lastActivityMs{-1000000};

int64_t nowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

} // namespace CoreAudioTapRecorderDetail

using namespace CoreAudioTapRecorderDetail;

CoreAudioTapRecorder::CoreAudioTapRecorder(DeviceOptionsManager* deviceOptions) : AudioRecorderBase(deviceOptions) {}

CoreAudioTapRecorder::~CoreAudioTapRecorder()
{
    stop(false);
}

bool CoreAudioTapRecorder::isSupported()
{
    return PulseOutputTap::isSupported();
}

void CoreAudioTapRecorder::listTappableApps(std::vector<TappableApp>& apps)
{
    apps.clear();
    std::vector<PulseOutputTap::App> clients;
    int rate = 48000;
    const bool listed = PulseOutputTap::listApps(clients, rate);
    apps.push_back({QStringLiteral("System audio (all apps)"), QString(), rate});
    if (!listed)
        return;
    std::vector<std::string> seen;
    for (const PulseOutputTap::App& client : clients) {
        const QString binary = QString::fromStdString(client.binary);
        QString name = binary.isEmpty() ? QString() : QString::fromStdString(client.appName);
        if (!binary.isEmpty() && name.isEmpty())
            name = binary;
        const QString process = client.processName.empty() ? QStringLiteral("PID %1").arg(client.processId)
                                                           : QString::fromStdString(client.processName);
        logMessage(QStringLiteral("CoreAudioTap: process pid=%1 name='%2' bundle='%3' runningOutput=%4 -> %5")
                       .arg(client.processId)
                       .arg(process, binary.isEmpty() ? QStringLiteral("<none>") : binary)
                       .arg(client.playing ? 1 : 0)
                       .arg(name.isEmpty() ? QStringLiteral("(skipped)") : name));
        if (name.isEmpty() || std::find(seen.begin(), seen.end(), client.binary) != seen.end())
            continue;
        seen.push_back(client.binary);
        apps.push_back({QStringLiteral("App audio: ") + name, binary, rate});
    }
    logMessage(QStringLiteral("CoreAudioTap: listed %1 tappable app(s)").arg(apps.size() - 1));
}

bool CoreAudioTapRecorder::isTapActivityRecent()
{
    return activeTaps.load() > 0 || nowMs() - lastActivityMs.load() < activityWindowMs;
}

void CoreAudioTapRecorder::stampTapActivity()
{
    lastActivityMs.store(nowMs());
}

int CoreAudioTapRecorder::activeTapCount()
{
    return activeTaps.load();
}

bool CoreAudioTapRecorder::testFormat(const FormatRequest& request)
{
    (void)request;
    return isSupported();
}

bool CoreAudioTapRecorder::start()
{
    if (!isSupported()) {
        logError("CoreAudioTapRecorder: process taps require a PulseAudio server");
        return false;
    }
    RecorderClient* client = getClient();
    if (!client)
        return false;
    const RecordingFormat* format = client->getRecordingFormat();
    if (!format || format->getChannelCount() <= 0 || format->getBytesPerFrame() <= 0) {
        logError("CoreAudioTapRecorder: invalid target recording format");
        return false;
    }
    targetRate = format->sampleRate;
    targetChannels = format->getChannelCount();
    bitDepthType = format->bitDepthType;
    bytesPerFrame = format->getBytesPerFrame();

    QString target;
    if (m_deviceOptions) {
        if (const auto* device = dynamic_cast<const DeviceInfoCoreAudioTap*>(m_deviceOptions->getSelectedInputDevice()))
            target = device->appId;
    }

    std::lock_guard guard(m_mutex);
    if (running)
        return true;
    callbacks = frames = lastLoggedSecond = 0;
    noteStartedFormat(format->sampleRate, format->inputChannelFormat, format->bitDepthType);
    firstCallbackLogged = false;
    if (!counted) {
        ++activeTaps;
        counted = true;
    }
    // The server resamples the monitor to the rate asked for.
    actualRate = targetRate;
    tap = std::make_unique<PulseOutputTap>();
    int processes = 0;
    std::string status;
    const PulseOutputTap::Result result = tap->start(
        target.toStdString(), targetRate,
        [this](const float* samples, int frameCount, int channels, uint64_t sampleTime) {
            onInterleavedInput(samples, channels, frameCount, sampleTime);
        },
        &CoreAudioTapRecorder::stampTapActivity, processes, status);
    const QString detail = QString::fromStdString(status);
    switch (result) {
    case PulseOutputTap::Result::Started:
        break;
    case PulseOutputTap::Result::NoServer:
        logError("CoreAudioTapRecorder: process taps require a PulseAudio server");
        break;
    case PulseOutputTap::Result::NoProcess:
        logError(QStringLiteral("CoreAudioTapRecorder: no running process for app '%1' - cannot capture").arg(target));
        break;
    case PulseOutputTap::Result::SinkFailed:
        logError(QStringLiteral("CoreAudioTapRecorder: loading the tap sink failed (%1)").arg(detail));
        break;
    case PulseOutputTap::Result::NoDefaultSink:
        logError("CoreAudioTapRecorder: no default output device");
        break;
    case PulseOutputTap::Result::LoopbackFailed:
        logError(QStringLiteral("CoreAudioTapRecorder: loading the loopback failed (%1)").arg(detail));
        break;
    case PulseOutputTap::Result::StreamFailed:
        logError(QStringLiteral("CoreAudioTapRecorder: recording the tap failed (%1)").arg(detail));
        break;
    }
    if (result != PulseOutputTap::Result::Started) {
        teardown();
        return false;
    }
    if (!target.isEmpty())
        logMessage(QStringLiteral("CoreAudioTapRecorder: tapping %1 process(es) of '%2'").arg(processes).arg(target));
    if (tap->actualRate() > 0 && tap->actualRate() != targetRate)
        logError(QStringLiteral("CoreAudioTapRecorder: aggregate rate %1 Hz != session rate %2 Hz; pitch may be off")
                     .arg(tap->actualRate())
                     .arg(targetRate));
    if (!m_quiet)
        logMessage(QStringLiteral("CoreAudioTapRecorder: capturing %1 at %2 Hz, %3 channels")
                       .arg(target.isEmpty() ? QStringLiteral("system audio") : QStringLiteral("app '%1'").arg(target))
                       .arg(targetRate)
                       .arg(targetChannels));
    running = true;
    return true;
}

void CoreAudioTapRecorder::teardown()
{
    if (tap) {
        const bool hadStream = tap->isRunning();
        tap->stop(); // the stream ends first: no callback runs after this
        tap.reset();
        if (hadStream) {
            const QString seconds = actualRate > 0 ? QString::number(double(frames) / actualRate, 'f', 2) : "0";
            logMessage(QStringLiteral("CoreAudioTapRecorder: stream torn down after %1 callbacks, %2 frames (~%3 s)")
                           .arg(callbacks)
                           .arg(frames)
                           .arg(seconds));
        }
    }
    if (counted) {
        if (activeTaps.load() > 0)
            --activeTaps;
        counted = false;
    }
}

void CoreAudioTapRecorder::stop(bool restart)
{
    if (restart) {
        start();
        return;
    }
    std::lock_guard guard(m_mutex);
    if (running)
        logMessage("CoreAudioTapRecorder: stop() requested");
    teardown();
    running = false;
}

void CoreAudioTapRecorder::configureProcessing(int rate, int channels, int depth, int frameBytes, int actual)
{
    targetRate = rate;
    targetChannels = channels;
    bitDepthType = depth;
    bytesPerFrame = frameBytes;
    actualRate = actual;
    callbacks = frames = lastLoggedSecond = 0;
    firstCallbackLogged = false;
}

void CoreAudioTapRecorder::onInterleavedInput(const float* data, int channels, int frameCount, uint64_t sampleTime)
{
    const int c = std::max(channels, 1);
    if (!data || frameCount <= 0)
        return;
    const int used = std::min(c, maxSourceChannels);
    const size_t needed = static_cast<size_t>(used) * static_cast<size_t>(frameCount);
    if (planar.size() < needed)
        planar.resize(needed);
    for (int ch = 0; ch < used; ++ch) {
        float* run = planar.data() + static_cast<size_t>(ch) * frameCount;
        for (int j = 0; j < frameCount; ++j)
            run[j] = data[static_cast<size_t>(j) * c + ch];
    }
    process(used, frameCount, actualRate > 0 ? double(sampleTime) / actualRate : 0.0);
}

void CoreAudioTapRecorder::onPlanarInput(const float* const* buffers, int bufferCount, int frameCount,
                                         uint64_t sampleTime)
{
    if (!buffers || bufferCount <= 0 || frameCount <= 0)
        return;
    const int used = std::min(bufferCount, maxSourceChannels);
    const size_t needed = static_cast<size_t>(used) * static_cast<size_t>(frameCount);
    if (planar.size() < needed)
        planar.resize(needed);
    for (int ch = 0; ch < used; ++ch)
        std::memcpy(planar.data() + static_cast<size_t>(ch) * frameCount, buffers[ch], sizeof(float) * frameCount);
    process(used, frameCount, actualRate > 0 ? double(sampleTime) / actualRate : 0.0);
}

void CoreAudioTapRecorder::process(int s, int frameCount, double streamTime)
{
    RecorderClient* client = getClient();
    const int C = targetChannels;
    if (s <= 0 || frameCount <= 0 || !client || C <= 0)
        return;
    ++callbacks;
    frames += static_cast<uint64_t>(frameCount);
    if (!firstCallbackLogged) {
        firstCallbackLogged = true;
        logMessage(QStringLiteral("CoreAudioTapRecorder: first audio callback (%1 src ch, %2 frames, %3 Hz)")
                       .arg(s)
                       .arg(frameCount)
                       .arg(actualRate));
    }
    if (actualRate > 0) {
        const uint64_t seconds = frames / static_cast<uint64_t>(actualRate);
        if (seconds != lastLoggedSecond) {
            lastLoggedSecond = seconds;
            logMessage(QStringLiteral("CoreAudioTapRecorder: capturing\u2026 %1 s, %2 callbacks").arg(seconds).arg(callbacks));
        }
    }

    const size_t samples = static_cast<size_t>(frameCount) * static_cast<size_t>(C);
    if (mixed.size() < samples)
        mixed.resize(samples);
    for (int j = 0; j < frameCount; ++j) {
        if (C == 1) {
            float sum = 0.0f;
            for (int ch = 0; ch < s; ++ch)
                sum += planar[static_cast<size_t>(ch) * frameCount + j];
            mixed[j] = sum / static_cast<float>(s);
        } else {
            for (int out = 0; out < C; ++out)
                mixed[static_cast<size_t>(j) * C + out] = planar[static_cast<size_t>(std::min(out, s - 1)) * frameCount + j];
        }
    }

    // The engine reads a tap's samples as 32-bit floats whatever the bit depth of the take (its
    // file store converts them into the file's format): the mixed floats go out as they are.
    const size_t byteCount = samples * sizeof(float);
    if (output.size() < byteCount)
        output.resize(byteCount, 0);
    std::memcpy(output.data(), mixed.data(), byteCount);
    client->onRecordedData(output.data(), static_cast<unsigned>(byteCount), streamTime);
}
