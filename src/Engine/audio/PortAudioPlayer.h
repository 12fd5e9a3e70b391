#pragma once
// PortAudioPlayer: the device player. Plays its PlayerSource on the PortAudio output device that
// the device options select for its output selector. PortAudio must be initialised (the device
// layer's PortAudio guard) before start.
//
// Threads: start/stop/isActive on any one controlling thread; the stream callback and the
// stream-finished callback run on PortAudio's audio thread and take the player's lock. The
// callback renders straight into PortAudio's buffer and allocates nothing; it never waits for the
// lock: when it cannot take it at once, its buffer is silence (the source does
// not advance). So whoever holds the lock keeps it only for changes of state, never for rendering.
// Starting and stopping a stream let the lock go: PortAudio may run the finished callback on its
// audio thread and wait for that thread meanwhile.
//
// When the source runs out, the stream goes on for twice its output latency (the source renders, which
// gives silence) before it completes: the host may drop what it still buffers when a stream
// completes, and that is the source's last audio, its final fade included.

#include "Engine/audio/PlayerBase.h"


class PortAudioPlayer : public PlayerBase
{
public:
    PortAudioPlayer(DeviceOptionsManagerBase* deviceOptions, QBasicMutex* lock, int type, int outputSelector);
    /// stop(true), then waits until the stream is inactive.
    ~PortAudioPlayer() override;

    void start(bool lock) override;
    void stop(bool abort) override;
    bool isActive(bool lock) override;

private:
    struct Callbacks; // PortAudio's stream and stream-finished callbacks
    friend struct Callbacks;

    void startLocked();
    void closeOldStreamLocked();
    bool startStreamUnlocked(void* stream);

    void* m_stream = nullptr;  ///< PaStream*; the open stream, null while none is open
    bool m_finished = false;   ///< PortAudio reported the open stream inactive (under the lock)
    int m_bytesPerSample = 4;  ///< of the open stream's sample format
    long m_tailFrames = 0;     ///< frames played after the source's end (twice the output latency)
    long m_tailLeft = 0;       ///< of those still to play (under the lock)
    bool m_starting = false;   ///< a start runs with the lock let go (under the lock)
    int m_stopDuringStart = 0; ///< 0 none, 1 stop, 2 abort asked for meanwhile (under the lock)
};
