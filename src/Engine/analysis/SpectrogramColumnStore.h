#pragma once
// SpectrogramColumnStore: hands computed spectrogram columns from the spectrogram update thread to
// the frequency-view painter without copying them. Five ColumnSlots rotate between four roles:
// the write slot (the update thread fills it), at most one ready slot (finished, not yet taken),
// the display slot (the painter reads it) and the free ones in a queue.
//
//   update thread:  writeSlot() -> place columns, analyse into them -> publish()
//   painter:        acquireDisplaySlot() -> read the slot -> releaseDisplaySlot()
//                   [-> rememberDrawnRange(slot)]
//   main thread:    setSettings(), setAxis()
//
// publish hands the write slot over only while the painter has taken the previous ready slot; it
// answers true while changes are still waiting in the write slot, so the update thread tries
// again. A settings or axis change raises the generation and marks every slot stale.
//
// Threads: the lock guards the roles, the free queue, the settings, the generation and every
// slot's generation fields; setSettings, setAxis, writeSlot, publish, acquireDisplaySlot and
// releaseDisplaySlot take it, nothing else is locked inside it. Between acquireDisplaySlot and
// releaseDisplaySlot the display slot belongs to the painter alone: a settings change then resets
// every slot but that one, which is reset when the painter releases it (so the painter never
// reads a slot that is being rebuilt), and the write slot is reset by the update thread at its
// next writeSlot. Columns of a stale write slot are never published.

#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"

#include <QBasicMutex>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

class LinLogConverter;

class SpectrogramColumnStore
{
public:
    static constexpr int slotCount = 5;

    /// Default settings (orientation 1, numbers 0, an axis with the lowest frequency 1 Hz),
    /// generation 0, write slot 0, display slot 1, free slots 2, 3, 4, no ready slot.
    SpectrogramColumnStore();
    SpectrogramColumnStore(const SpectrogramColumnStore&) = delete;
    SpectrogramColumnStore& operator=(const SpectrogramColumnStore&) = delete;

    /// Main thread. Copies the settings, raises the generation and resets the slots (see above).
    /// Expensive: rebuilds the row maps.
    void setSettings(const SpectrogramColumnSettings& settings);
    /// Update thread (at a frequency-axis change). Copies the converter into the settings, raises
    /// the generation; each slot resets when it next becomes the write slot.
    void setAxis(const LinLogConverter& converter);

    /// Update thread. The write slot, reset first when it is stale.
    ColumnSlot* writeSlot();
    /// Update thread, after each step. True when the write slot still holds changes that could
    /// not be handed over.
    bool publish();
    /// The update thread's waker, called on the painter's thread (outside the lock) when the
    /// painter takes the ready slot while the last publish left changes in the write slot, which
    /// can be handed over now. Empty: none.
    void setHandOverWaker(std::function<void()> wake);

    /// Painter. The display slot, replaced by the ready slot once the previous one was released.
    ColumnSlot* acquireDisplaySlot();
    /// Painter, after uploading the display slot: its columns are consumed.
    void releaseDisplaySlot();
    /// Painter. Stores the slot's ring (size, offset) and valid range for later reads.
    void rememberDrawnRange(const ColumnSlot& slot);
    /// The last remembered ring as (size, offset) and valid range.
    void getDrawnRange(int& ringSize, int& ringOffset, FrameRange& valid) const;

    /// Copies under the lock.
    SpectrogramColumnSettings getSettings() const;
    int getGeneration() const;
    /// Role indices (-1 for no ready slot); for tests and diagnostics.
    void getRoles(int& write, int& ready, int& display) const;
    /// Direct access to a slot by index (0 .. 4), for tests and diagnostics; no role is taken.
    ColumnSlot& slotAt(int index) { return columnSlots[std::size_t(index)]; }

private:
    /// A queue of at most slotCount slot indices (no allocation).
    class FreeQueue
    {
    public:
        void clear() { count = 0; }
        void push(int index);
        int pop();
        int size() const { return count; }

    private:
        std::array<int, slotCount> items{};
        int head = 0;
        int count = 0;
    };

    void refillFreeQueue();
    /// publish under the lock.
    bool handOver();

    SpectrogramColumnSettings settings;
    int generation = 0;
    mutable QBasicMutex lock;
    std::array<ColumnSlot, slotCount> columnSlots;
    int writeIndex = 0;
    int readyIndex = -1;
    int displayIndex = 1;
    FreeQueue freeQueue;
    /// The painter is between acquireDisplaySlot and releaseDisplaySlot.
    bool displayHeld = false;
    /// The last publish left changes in the write slot.
    bool handOverWaiting = false;
    std::function<void()> handOverWaker;
    std::atomic<std::uint64_t> drawnRing{0};
    std::atomic<std::uint64_t> drawnRange{0};
};
