#pragma once
// PullingPlayer: an output player without a device. A stand-in audio thread pulls the source in
// blocks of `blockFrames` frames under the player's lock while the player is started, as a device
// callback does, until the source reports its end or the player is stopped. Every pulled block is
// kept (when `keep` is set), so tests can see exactly what a device would have played. start, stop
// and isActive take the lock as the real players do, so code that calls them with the lock held
// deadlocks here as it would there; once stop has returned no pull is running.

#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"

#include <QMutexLocker>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

class PullingPlayer : public PlayerBase
{
public:
    PullingPlayer(QBasicMutex* lock, int blockFrames, std::chrono::microseconds pause = std::chrono::microseconds(0))
        : PlayerBase(nullptr, lock, 0, 0), blockFrames(blockFrames), pause(pause), audio([this] { pull(); })
    {
    }
    ~PullingPlayer() override
    {
        quit = true;
        audio.join();
    }

    void start(bool lock) override
    {
        if (lock)
            m_lock->lock();
        ++starts;
        if (!active) {
            const WaveFormat* format = m_source ? m_source->getFormat() : nullptr;
            m_channelCount = format ? format->channels : 1;
            active = true;
        }
        if (lock)
            m_lock->unlock();
    }
    void stop(bool) override
    {
        QMutexLocker guard(m_lock);
        ++stops;
        active = false;
    }
    bool isActive(bool lock) override
    {
        if (lock) {
            QMutexLocker guard(m_lock);
            return active;
        }
        return active;
    }

    std::vector<std::vector<float>> blocks; ///< what was pulled, block by block (with keep; under the lock)
    std::vector<bool> results;              ///< render's answer per block
    bool keep = true;                       ///< under the lock
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> pulls{0}; ///< blocks pulled, kept or not

private:
    void pull()
    {
        std::vector<float> buffer;
        while (!quit) {
            bool pulled = false;
            {
                QMutexLocker guard(m_lock);
                if (active && m_source) {
                    buffer.assign(static_cast<size_t>(blockFrames * m_channelCount), 99.0f);
                    const bool more = m_source->render(buffer.data(), static_cast<unsigned>(buffer.size()),
                                                       static_cast<unsigned>(blockFrames));
                    m_sourceHasMore = more;
                    if (keep) {
                        blocks.push_back(buffer);
                        results.push_back(more);
                    }
                    active = more;
                    pulled = true;
                    ++pulls;
                }
            }
            if (!pulled)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            else if (pause.count() > 0)
                std::this_thread::sleep_for(pause);
            else
                std::this_thread::yield();
        }
    }

    int blockFrames;
    std::chrono::microseconds pause;
    bool active = false; // under the lock
    std::atomic<bool> quit{false};
    std::thread audio; // declared last: starts after the fields above exist
};
