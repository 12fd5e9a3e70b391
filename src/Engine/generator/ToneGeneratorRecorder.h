#pragma once
// ToneGeneratorRecorder: the recorder for the "Tone Generator" pseudo input. It records what the
// tone generator's player plays: the player tells it every rendered buffer (PlayerListener) and,
// while recording, it keeps that player's stream running.
//
// This is the device layer's part of it: construction, the recorder state and the listener
// contract. Converting the played buffers into the client's recording format belongs to the sound
// generation subsystem and is not done here yet: onPlayerData delivers nothing.
//
// Threads: recorder operations on the main thread; onPlayerData/isListening on the player's audio
// thread (the recording flag is atomic).

#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/RecorderBase.h"

#include <atomic>

class DeviceOptionsManager;
class PlayerBase;
namespace Options {
class SkarnelOptions;
}

class ToneGeneratorRecorder : public RecorderBase, public PlayerListener
{
public:
    ToneGeneratorRecorder(DeviceOptionsManager* deviceOptions, Options::SkarnelOptions* options);
    ~ToneGeneratorRecorder() override;

    /// Any format with a positive sample rate: the generator renders at whatever rate it is given.
    bool testFormat(const FormatRequest& request) override { return request.sampleRate > 0; }
    bool isRecording() override { return m_recording.load(); }
    /// True when a client is set.
    bool start() override;
    void stop(bool restart) override;
    void setClient(RecorderClient* client) override { m_client.store(client, std::memory_order_release); }
    void setQuiet(bool quiet) override { m_quiet = quiet; }

    /// The player whose output is recorded (the engine's players of output types 5, 6, 7).
    void setRecordedSource(PlayerBase* player) { m_source = player; }
    PlayerBase* getRecordedSource() const { return m_source; }

    void onPlayerData(PlayerBase* player, float* buffer, int sampleCount, int frameCount) override;
    bool isListening() override { return m_recording.load(); }

private:
    DeviceOptionsManager* m_deviceOptions;
    Options::SkarnelOptions* m_options;
    std::atomic<RecorderClient*> m_client{nullptr}; // read on the player's audio thread
    PlayerBase* m_source = nullptr;
    bool m_quiet = false;
    std::atomic<bool> m_recording{false};
};
