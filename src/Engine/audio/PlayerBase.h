#pragma once
// PlayerBase: an output player that pulls samples from a PlayerSource and sends them to an output
// device. Made by DeviceOptionsManager::createPlayer / createDevicePlayer; the concrete device
// player is PortAudioPlayer.
//
// Lock: the creator owns a mutex and passes it in. The player takes it around every change of its
// stream and listener and on every audio callback (for the whole buffer). setSource does not lock:
// a creator that swaps the source of a running player holds that lock itself. Never call
// stop or waitWhileActive (or destroy a player) while holding the lock: stopping waits for the
// audio thread, whose callbacks take it.
//
// Lifecycle: created stopped with no source; the creator sets the source (and the listener), then
// calls start. Destroying a device player aborts its stream and waits until it is inactive.

#include <atomic>
#include <QMutex>

class DeviceOptionsManagerBase;
class PlayerListener;
class PlayerSource;

class PlayerBase
{
public:
    /// type: the creator's purpose code (0 file playback, 1 main/second players, 3 synthesizer,
    /// 4 previews, ...); stored only. outputSelector: 0 plays on the output device, 1 on the
    /// signal-output device.
    PlayerBase(DeviceOptionsManagerBase* deviceOptions, QBasicMutex* lock, int type, int outputSelector);
    virtual ~PlayerBase() = default;

    PlayerBase(const PlayerBase&) = delete;
    PlayerBase& operator=(const PlayerBase&) = delete;

    /// Opens (if needed) and starts the output stream for the current source. With lock true the
    /// whole operation runs under the player's lock; with false the caller holds it.
    virtual void start(bool lock) = 0;
    /// Aborts (true) or drains (false) the stream, then closes it.
    virtual void stop(bool abort) = 0;
    /// True while a stream exists and is not stopped.
    virtual bool isActive(bool lock) = 0;

    /// No locking (see the class comment).
    void setSource(PlayerSource* source) { m_source = source; }
    PlayerSource* getSource() const { return m_source; }
    /// Under the player's lock.
    void setListener(PlayerListener* listener);
    /// Polls isActive(true) every 25 ms until it is false or timeoutMs passed; false (and a
    /// warning in the log) when the stream was still active then.
    bool waitWhileActive(int timeoutMs = 10000);

    /// Marks the source as continuing (a source that got new data after it had reported its end).
    /// The caller holds the player's lock.
    void setSourceHasMore(bool more) { m_sourceHasMore = more; }
    /// The code handed to PlayerSource::onStreamFinished when the stream ends (0 after each start).
    /// No locking: set while the stream's own end may be reported on the audio thread.
    void setFinishStatus(int status) { m_endStatus.store(status); }

    /// Read on the thread that sets it (the main thread).
    PlayerListener* getListener() const { return m_listener; }
    int getType() const { return m_type; }
    int getOutputSelector() const { return m_outputSelector; }
    QBasicMutex* getLock() const { return m_lock; }

protected:
    DeviceOptionsManagerBase* m_deviceOptions;
    QBasicMutex* m_lock;
    int m_type;
    int m_outputSelector;
    PlayerSource* m_source = nullptr;
    PlayerListener* m_listener = nullptr;
    int m_channelCount = 0;      ///< channels of the open stream
    bool m_sourceHasMore = true; ///< the last answer of PlayerSource::render
    std::atomic<int> m_endStatus{0}; ///< handed to PlayerSource::onStreamFinished
    bool m_reportStreamEnd = true;
};
