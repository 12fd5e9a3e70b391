#pragma once
// A system of audio devices for the device-layer tests: fixed PortAudio, RtAudio, tap and MIDI
// lists, and a record of what the enumeration asked.
#include "Engine/audio/AudioDeviceSource.h"

#include <map>
#include <set>

class DeviceEnumerationFakeSource : public AudioDeviceSource
{
public:
    std::vector<PortAudioDevice> portAudio;
    std::map<int, std::vector<RtAudioDeviceRecord>> rtAudio; // per RtAudio API number
    bool taps = false;
    std::vector<TappableApp> apps;
    std::optional<std::vector<std::string>> midiOut = std::vector<std::string>{};
    std::optional<std::vector<std::string>> midiIn = std::vector<std::string>{};
    std::string midiError; // non-empty: the fresh MIDI client fails with this message

    std::vector<bool> portAudioRestarts;
    std::set<int> rtInstances;

    void ensurePortAudio(bool restart) override { portAudioRestarts.push_back(restart); }
    std::vector<PortAudioDevice> portAudioDevices() override { return portAudio; }
    bool hasRtAudioInstance(int rtApi) const override { return rtInstances.count(rtApi) != 0; }
    std::vector<RtAudioDeviceRecord> rtAudioDevices(int rtApi) override
    {
        rtInstances.insert(rtApi);
        const auto found = rtAudio.find(rtApi);
        return found == rtAudio.end() ? std::vector<RtAudioDeviceRecord>{} : found->second;
    }
    bool tapsSupported() override { return taps; }
    std::vector<TappableApp> tappableApps() override { return apps; }
    std::optional<std::vector<std::string>> midiOutputPorts() override { return midiOut; }
    std::optional<std::vector<std::string>> midiInputPorts() override { return midiIn; }
    std::optional<int> freshMidiOutputPortCount(std::string& error) override
    {
        if (!midiError.empty()) {
            error = midiError;
            return std::nullopt;
        }
        return midiOut ? static_cast<int>(midiOut->size()) : 0;
    }

    static PortAudioDevice portAudioDevice(int index, const char* name, int in, int out, int hostApiType = 8,
                                           double rate = 48000.0)
    {
        return {index, name, hostApiType, in, out, rate};
    }
    static RtAudioDeviceRecord rtDevice(unsigned id, const char* name, unsigned in, unsigned out)
    {
        RtAudioDeviceRecord record;
        record.id = id;
        record.name = name;
        record.inputChannels = in;
        record.outputChannels = out;
        record.sampleRates = {44100, 48000};
        record.preferredSampleRate = 48000;
        record.nativeFormats = 0x2 | 0x10;
        record.deviceKey = name;
        return record;
    }
};

#include "core/Logger.h"
#include "common/TestMain.h"

#include <QFile>

// Routes the log into a file of its own (level Message) and reads it back.
class DeviceEnumerationLog
{
public:
    explicit DeviceEnumerationLog(int level = LogLevel::Message)
        : path(TestEnv::makeTempDir("log") + "/test.log")
    {
        Logger::instance().open(path.toUtf8().constData(), level, true);
    }
    std::string text() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }

private:
    QString path;
};
