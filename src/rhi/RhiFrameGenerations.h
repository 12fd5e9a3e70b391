#pragma once
// RhiFrameGenerations: whether every frame the GPU window asked for has reached the screen.
//
// Three counters: `requested` goes up wherever the window asks Qt for a frame; a synchronisation
// notes the requested count at its start and, only when it ran to its end for a frame that goes
// to the screen (not a grab, not an early return that drew nothing new), keeps it as `synced`;
// the swap of that frame publishes `synced` as `presented` and counts one frame presented. The
// picture is current when presented == requested: no frame was asked for since the
// synchronisation of the last presented frame began.
//
// Threads: request() from any thread; beginSync, endSync and presented on the render thread
// (the main thread blocked during the first two); isCurrent and presentedFrames from any thread.
#include <QtGlobal>

#include <atomic>

class RhiFrameGenerations
{
public:
    /// A frame was asked for.
    void request() { m_requested.fetch_add(1, std::memory_order_acq_rel); }
    /// A synchronisation starts: what it will draw covers the requests made so far.
    void beginSync() { m_syncing = m_requested.load(std::memory_order_acquire); }
    /// The synchronisation ran to its end for a frame that will be presented.
    void endSync() { m_synced = m_syncing; }
    /// The frame of the last completed synchronisation was presented.
    void presented()
    {
        m_presented.store(m_synced, std::memory_order_release);
        m_presentedFrames.fetch_add(1, std::memory_order_acq_rel);
    }

    bool isCurrent() const
    {
        return m_presented.load(std::memory_order_acquire) == m_requested.load(std::memory_order_acquire);
    }
    quint64 presentedFrames() const { return m_presentedFrames.load(std::memory_order_acquire); }
    quint64 requestedCount() const { return m_requested.load(std::memory_order_acquire); }

private:
    std::atomic<quint64> m_requested{0};
    std::atomic<quint64> m_presented{0};
    std::atomic<quint64> m_presentedFrames{0};
    // Render thread only.
    quint64 m_syncing = 0;
    quint64 m_synced = 0;
};
