#pragma once
// SpscRing: a fixed-capacity ring of trivially copyable items handed from one producer thread to
// one consumer thread without a lock. Made for an audio callback that must neither wait nor
// allocate: a push either copies all its items or none, so a block that does not fit is refused
// whole (and counted) and never split, which keeps multi-byte frames aligned in a byte ring.
//
// The read and write positions only grow (64-bit: they never wrap in practice); an item's place is
// its position modulo the capacity, so any capacity works. Each side writes only its own position
// and publishes it with release; the other side reads it with acquire, which orders the item
// copies before the position that makes them visible.
//
// Threads: reset and the destructor while neither side runs. push and the dropped counter's
// increment on the producer thread; pop, discard, readable and takeDropped on the consumer thread.
// capacity from either.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

template <typename T>
class SpscRing
{
    static_assert(std::is_trivially_copyable_v<T>, "items are copied with memcpy");

public:
    SpscRing() = default;
    explicit SpscRing(std::size_t capacity) { reset(capacity); }
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    /// Allocates room for `capacity` items and empties the ring; the dropped count goes back to 0.
    /// The items are zeroed here, so the producer's first lap meets no page the system has yet to
    /// provide. Neither side may run meanwhile.
    void reset(std::size_t newCapacity)
    {
        items.reset(newCapacity > 0 ? new T[newCapacity]() : nullptr);
        capacityItems = newCapacity;
        readPosition.store(0, std::memory_order_relaxed);
        writePosition.store(0, std::memory_order_relaxed);
        droppedPushes.store(0, std::memory_order_relaxed);
        droppedItems.store(0, std::memory_order_relaxed);
    }

    std::size_t capacity() const { return capacityItems; }

    /// Producer: copies all n items in, or none when fewer than n places are free; a refused push
    /// is counted (pushes and items). Never waits, never allocates.
    bool push(const T* source, std::size_t n)
    {
        const std::uint64_t write = writePosition.load(std::memory_order_relaxed);
        const std::uint64_t read = readPosition.load(std::memory_order_acquire);
        if (n > capacityItems - static_cast<std::size_t>(write - read)) {
            droppedPushes.fetch_add(1, std::memory_order_relaxed);
            droppedItems.fetch_add(n, std::memory_order_relaxed);
            return false;
        }
        if (n == 0)
            return true;
        const std::size_t at = static_cast<std::size_t>(write % capacityItems);
        const std::size_t first = std::min(n, capacityItems - at);
        std::memcpy(items.get() + at, source, first * sizeof(T));
        if (n > first)
            std::memcpy(items.get(), source + first, (n - first) * sizeof(T));
        writePosition.store(write + n, std::memory_order_release);
        return true;
    }

    /// Consumer: the items ready to pop.
    std::size_t readable() const
    {
        return static_cast<std::size_t>(writePosition.load(std::memory_order_acquire) -
                                        readPosition.load(std::memory_order_relaxed));
    }

    /// Consumer: copies up to `maximum` of the oldest items into `destination` and frees their
    /// places; answers how many.
    std::size_t pop(T* destination, std::size_t maximum)
    {
        const std::uint64_t read = readPosition.load(std::memory_order_relaxed);
        const std::uint64_t write = writePosition.load(std::memory_order_acquire);
        const std::size_t n = std::min(static_cast<std::size_t>(write - read), maximum);
        if (n == 0)
            return 0;
        const std::size_t at = static_cast<std::size_t>(read % capacityItems);
        const std::size_t first = std::min(n, capacityItems - at);
        std::memcpy(destination, items.get() + at, first * sizeof(T));
        if (n > first)
            std::memcpy(destination + first, items.get(), (n - first) * sizeof(T));
        readPosition.store(read + n, std::memory_order_release);
        return n;
    }

    /// Consumer: drops every item ready now (a producer may go on pushing).
    void discard() { readPosition.store(writePosition.load(std::memory_order_acquire), std::memory_order_release); }

    struct Dropped
    {
        std::uint64_t pushes = 0;
        std::uint64_t items = 0;
    };
    /// Consumer: the pushes (and their items) refused since the last call, and starts counting
    /// anew. The sums over all calls are exact; a refusal that lands between the two exchanges may
    /// be split over two calls.
    Dropped takeDropped()
    {
        Dropped d;
        d.pushes = droppedPushes.exchange(0, std::memory_order_relaxed);
        d.items = droppedItems.exchange(0, std::memory_order_relaxed);
        return d;
    }

private:
    std::unique_ptr<T[]> items;
    std::size_t capacityItems = 0;
    // On their own cache lines: the producer writes one, the consumer the other.
    alignas(64) std::atomic<std::uint64_t> writePosition{0};
    alignas(64) std::atomic<std::uint64_t> readPosition{0};
    alignas(64) std::atomic<std::uint64_t> droppedPushes{0};
    std::atomic<std::uint64_t> droppedItems{0};
};
