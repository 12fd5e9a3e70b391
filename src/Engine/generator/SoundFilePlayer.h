#pragma once
// SoundFilePlayer: plays one sound file on its own output player and blocks until it has played
// (the speaker test of the device settings plays its sample file this way). The stream ends with
// the first block that reaches the end of the file, its tail padded with silence.
//
// The file is decoded on the controlling thread, never on the audio thread: open fills a ring of
// two seconds, and playAndWait tops it up while it waits for the player. The audio thread only
// copies out of the ring, under the player's mutex.
//
// Threads: open and playAndWait on the main thread (playAndWait blocks it for the length of the
// file); getSamples/render on the player's audio thread with the mutex held; they never allocate,
// read the file or log.

#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/WaveFormat.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

class DeviceOptionsManager;
class PlayerBase;

class SoundFilePlayer : public PlayerSource
{
public:
    /// Makes the output player for the given mutex (not owned by the player).
    using PlayerFactory = std::function<PlayerBase*(QBasicMutex* mutex)>;
    /// Seconds of audio the ring holds.
    static constexpr int ringSeconds = 2;

    /// The player comes from DeviceOptionsManager::createPlayer (owner, the mutex, type 4, 0) and
    /// gets this object as its source; with a path (UTF-8, may be null) the file is opened.
    SoundFilePlayer(DeviceOptionsManager* owner, const char* path);
    /// The same with the player made by `factory`.
    SoundFilePlayer(const char* path, const PlayerFactory& factory);
    /// Deletes the player (its stream ends), then closes the file.
    ~SoundFilePlayer() override;

    SoundFilePlayer(const SoundFilePlayer&) = delete;
    SoundFilePlayer& operator=(const SoundFilePlayer&) = delete;

    /// Opens the file for reading (SFM_READ); on success the format becomes the file's channels
    /// and rate at 32-bit float and the first two seconds are decoded. False when it cannot be
    /// opened (nothing plays then).
    bool open(const char* path);
    /// Milliseconds playAndWait waits beyond the file's length before it gives up.
    static constexpr int waitGraceMs = 3000;
    /// With an open file: starts the player and polls it every 25 ms, decoding ahead meanwhile,
    /// until it has stopped, at most the file's length and waitGraceMs (then it stops the player).
    /// Without a file: returns at once.
    void playAndWait();

    // ---- PlayerSource (audio thread, the mutex held) ----
    /// Copies the next frames from the ring; once the file has ended, a short block is padded with
    /// zeros and answers false. A ring that ran dry before the end plays silence and answers true.
    bool getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount) override;
    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 250; }

    bool isOpen() const { return file.isOpen(); }
    PlayerBase* getPlayer() const { return player.get(); }

private:
    /// Decodes as much as fits into the ring (main thread; the mutex only to publish).
    void fillAhead();

    SoundFile file;
    WaveFormat format;
    QBasicMutex mutex;
    std::vector<float> ring;    // interleaved samples
    std::size_t ringRead = 0;   // index of the next sample to play
    std::size_t ringCount = 0;  // samples in the ring
    bool fileEnded = false;     // everything the file holds is in the ring (or played)
    std::vector<float> staging; // decoded outside the mutex, then copied into the ring
    std::unique_ptr<PlayerBase> player; // declared last: destroyed first
};
