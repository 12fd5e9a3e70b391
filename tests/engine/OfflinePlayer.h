#pragma once
// A device player without a device for the engine's playback tests: pump renders one buffer the
// way the audio callback does (under the player's lock), and the stream completes when its source
// has no more.
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerSource.h"

#include <QMutexLocker>

#include <vector>

class OfflinePlayer : public PlayerBase
{
public:
    OfflinePlayer(QBasicMutex* lock, int bufferFrames) : PlayerBase(nullptr, lock, 0, 0), frames(bufferFrames) {}

    void start(bool) override { running = true; }
    void stop(bool) override { running = false; }
    bool isActive(bool) override { return running; }

    /// One buffer of a mono source, appended to `out`.
    void pump(std::vector<float>& out)
    {
        std::vector<float> buffer(std::size_t(frames), 0.0f);
        bool more = false;
        {
            QMutexLocker guard(m_lock);
            if (m_source)
                more = m_source->render(buffer.data(), unsigned(frames), unsigned(frames));
        }
        out.insert(out.end(), buffer.begin(), buffer.end());
        if (!more) {
            running = false;
            QMutexLocker guard(m_lock);
            if (m_source)
                m_source->onStreamFinished(m_endStatus.load());
        }
    }

    bool running = false;
    const int frames;
};
