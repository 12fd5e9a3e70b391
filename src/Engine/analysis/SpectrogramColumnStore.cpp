#include "Engine/analysis/SpectrogramColumnStore.h"

#include <QMutexLocker>

#include <utility>

namespace SpectrogramColumnStoreImpl {

std::uint64_t pack(int a, int b)
{
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

void unpack(std::uint64_t v, int& a, int& b)
{
    a = static_cast<int>(std::uint32_t(v >> 32));
    b = static_cast<int>(std::uint32_t(v & 0xffffffffu));
}

} // namespace SpectrogramColumnStoreImpl

void SpectrogramColumnStore::FreeQueue::push(int index)
{
    if (count >= slotCount)
        return;
    items[std::size_t((head + count) % slotCount)] = index;
    ++count;
}

int SpectrogramColumnStore::FreeQueue::pop()
{
    if (count == 0)
        return -1;
    const int index = items[std::size_t(head)];
    head = (head + 1) % slotCount;
    --count;
    return index;
}

SpectrogramColumnStore::SpectrogramColumnStore()
{
    for (int i = 0; i < slotCount; ++i)
        columnSlots[std::size_t(i)].id = i;
    refillFreeQueue();
}

void SpectrogramColumnStore::refillFreeQueue()
{
    freeQueue.clear();
    freeQueue.push(2);
    freeQueue.push(3);
    freeQueue.push(4);
}

void SpectrogramColumnStore::setSettings(const SpectrogramColumnSettings& newSettings)
{
    QMutexLocker locker(&lock);
    settings = newSettings;
    ++generation;
    for (int i = 0; i < slotCount; ++i) {
        ColumnSlot& slot = columnSlots[std::size_t(i)];
        slot.requestedGeneration = generation;
        // The write slot may be in the middle of a step and the held display slot is being read:
        // both are reset by their holders (writeSlot, releaseDisplaySlot).
        if (i == writeIndex || (i == displayIndex && displayHeld))
            continue;
        slot.reset(settings);
    }
}

void SpectrogramColumnStore::setAxis(const LinLogConverter& converter)
{
    QMutexLocker locker(&lock);
    settings.axis = converter;
    ++generation;
    for (ColumnSlot& slot : columnSlots)
        slot.requestedGeneration = generation;
}

ColumnSlot* SpectrogramColumnStore::writeSlot()
{
    QMutexLocker locker(&lock);
    ColumnSlot& slot = columnSlots[std::size_t(writeIndex)];
    if (slot.isStale())
        slot.reset(settings);
    return &slot;
}

bool SpectrogramColumnStore::publish()
{
    QMutexLocker locker(&lock);
    handOverWaiting = handOver();
    return handOverWaiting;
}

void SpectrogramColumnStore::setHandOverWaker(std::function<void()> wake)
{
    QMutexLocker locker(&lock);
    handOverWaker = std::move(wake);
}

bool SpectrogramColumnStore::handOver()
{
    ColumnSlot& write = columnSlots[std::size_t(writeIndex)];
    if (write.isStale()) {
        // Columns laid out for settings that are gone: never shown. The next step starts afresh.
        const bool dropped = write.hasColumns() || write.updated;
        write.clearPending();
        return dropped;
    }
    ColumnSlot* ready = readyIndex >= 0 ? &columnSlots[std::size_t(readyIndex)] : nullptr;
    const auto toReady = [this] {
        readyIndex = writeIndex;
        writeIndex = freeQueue.pop();
    };
    if (write.hasColumns()) {
        if (!ready) {
            toReady();
            return false;
        }
        if (ready->hasColumns() || ready->updated)
            return true;
        std::swap(writeIndex, readyIndex);
        return false;
    }
    const bool updated = write.updated;
    if (!ready) {
        if (updated)
            toReady();
        return false;
    }
    if (ready->hasColumns())
        return updated;
    if (!updated)
        return false;
    if (ready->updated)
        return true;
    std::swap(writeIndex, readyIndex);
    return false;
}

ColumnSlot* SpectrogramColumnStore::acquireDisplaySlot()
{
    std::function<void()> wake;
    ColumnSlot* taken = nullptr;
    {
        QMutexLocker locker(&lock);
        ColumnSlot& display = columnSlots[std::size_t(displayIndex)];
        if (!display.hasColumns() && !display.updated && readyIndex >= 0) {
            freeQueue.push(displayIndex);
            displayIndex = readyIndex;
            readyIndex = -1;
            // The update thread may have stopped retrying its hand-over: the columns still in
            // its write slot can go now.
            if (handOverWaiting) {
                handOverWaiting = false;
                wake = handOverWaker;
            }
        }
        displayHeld = true;
        taken = &columnSlots[std::size_t(displayIndex)];
    }
    // Outside the lock: the waker takes the update thread's own lock.
    if (wake)
        wake();
    return taken;
}

void SpectrogramColumnStore::releaseDisplaySlot()
{
    QMutexLocker locker(&lock);
    ColumnSlot& display = columnSlots[std::size_t(displayIndex)];
    display.segmentCount = 0;
    display.ringOffset = 0;
    display.updated = false;
    display.fullRefresh = false;
    displayHeld = false;
    // A settings change while the painter read this slot left it to be reset now.
    if (display.isStale())
        display.reset(settings);
}

void SpectrogramColumnStore::rememberDrawnRange(const ColumnSlot& slot)
{
    drawnRing.store(SpectrogramColumnStoreImpl::pack(slot.ringSize, slot.ringOffset), std::memory_order_relaxed);
    drawnRange.store(SpectrogramColumnStoreImpl::pack(slot.validRange.start, slot.validRange.end),
                     std::memory_order_relaxed);
}

void SpectrogramColumnStore::getDrawnRange(int& ringSize, int& ringOffset, FrameRange& valid) const
{
    SpectrogramColumnStoreImpl::unpack(drawnRing.load(std::memory_order_relaxed), ringSize, ringOffset);
    int start = 0;
    int end = 0;
    SpectrogramColumnStoreImpl::unpack(drawnRange.load(std::memory_order_relaxed), start, end);
    valid = FrameRange(start, end);
}

SpectrogramColumnSettings SpectrogramColumnStore::getSettings() const
{
    QMutexLocker locker(&lock);
    return settings;
}

int SpectrogramColumnStore::getGeneration() const
{
    QMutexLocker locker(&lock);
    return generation;
}

void SpectrogramColumnStore::getRoles(int& write, int& ready, int& display) const
{
    QMutexLocker locker(&lock);
    write = writeIndex;
    ready = readyIndex;
    display = displayIndex;
}
