#pragma once
// ToneGeneratorRecorder: the recorder for the "Tone Generator" pseudo input. It opens no device:
// it listens to the output player of the tone generator's live player (PlayerListener) and hands
// every block that player renders to the recording client, converted to the recording's channel
// count (mono blocks into stereo recordings are duplicated, stereo into mono averaged) and to the
// recording's device sample format (16-bit integers for 16-bit recordings, as a 16-bit input device
// delivers them; floats otherwise). Recording the tone generator thus records exactly what is heard.
//
// Threads: start, stop, setClient and setRecordedSource on the engine's (main) thread;
// onPlayerData and isListening on the player's audio thread inside its callback. What the audio
// thread reads -- the recording flag, the client, the watched player, the channel count and the
// sample format -- is published through atomics (start stores the channel count and the format
// before it sets the flag), so a block that arrives while stop runs may still be forwarded, but
// nothing is read half-written. The conversion buffers are sized at start; the audio thread grows
// them only for a block larger than any before.

#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/RecorderBase.h"
#include "platform/vector/aligned_allocator.h"

#include <atomic>
#include <cstdint>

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
    /// Takes the channel count from the client's format, logs the start (unless quiet) and
    /// starts forwarding. False when no client is set.
    bool start() override;
    void stop(bool restart) override;
    void setClient(RecorderClient* client) override { m_client.store(client, std::memory_order_release); }
    void setQuiet(bool quiet) override { m_quiet = quiet; }

    /// The only player whose blocks are recorded (the tone generator's output player).
    void setRecordedSource(PlayerBase* player) { m_source.store(player, std::memory_order_release); }
    PlayerBase* getRecordedSource() const { return m_source.load(std::memory_order_acquire); }

    /// sampleCount values of frameCount frames (mono or interleaved stereo) from `player`.
    void onPlayerData(PlayerBase* player, float* buffer, int sampleCount, int frameCount) override;
    bool isListening() override { return m_recording.load(std::memory_order_acquire); }

private:
    DeviceOptionsManager* m_deviceOptions;
    Options::SkarnelOptions* m_options;
    std::atomic<RecorderClient*> m_client{nullptr};
    std::atomic<PlayerBase*> m_source{nullptr};
    std::atomic<int> m_channels{1};
    std::atomic<bool> m_sixteenBit{false}; ///< the recording takes 16-bit integer samples
    bool m_quiet = false;
    std::atomic<bool> m_recording{false};
    aligned_vector<float> m_buffer;          // audio thread only once recording
    aligned_vector<std::int16_t> m_integers; // audio thread only once recording
};
