#pragma once
// WindowFunctionCache: the process-wide store of computed windows, keyed by number and length,
// so that re-initialising an analyzer to a size seen before costs no window computation.
//
// Two slots, each a fixed pool of window vectors with a recency list (least recent first):
//   slot A  the Dolph-Chebyshev window (8, the pitch analysis' window, which needs a complex DFT
//           of its length): up to 20 lengths;
//   slot B  the most recently requested other number: up to 50 lengths. A request for a different
//           number empties slot B's list (its vectors stay allocated for reuse).
// When a slot is full, the least recently used length gives up its vector.
// Window values depend only on number and length, so cached entries never go stale.
//
// Threads: every call takes the cache's mutex for its whole duration, including the computation
// of a missing window; any thread may call. instance() is the process-wide cache; tests may make
// their own.

#include "Engine/analysis/WindowGenerator.h"
#include "platform/vector/aligned_allocator.h"

#include <QBasicMutex>

#include <utility>
#include <vector>

class WindowFunctionCache
{
public:
    static constexpr int chebyshevCapacity = 20;
    static constexpr int sharedCapacity = 50;

    WindowFunctionCache();
    WindowFunctionCache(const WindowFunctionCache&) = delete;
    WindowFunctionCache& operator=(const WindowFunctionCache&) = delete;

    /// The cache every analyzer uses (made on first use, destroyed at exit).
    static WindowFunctionCache& instance();

    /// Fills out (its size is the length n) with window `number` (WindowFunction.h). A length of
    /// 0 does nothing.
    void getWindow(int number, aligned_vector<float>& out);

    /// How many windows this cache has computed so far (cache misses), for tests and statistics.
    int getComputedCount() const;

private:
    struct Slot
    {
        Slot(int windowNumber, int slotCapacity);

        int number;
        int capacity;
        std::vector<aligned_vector<float>> pool;
        /// (length, pool index), least recently used first.
        std::vector<std::pair<int, int>> recency;
    };

    /// The pool vector holding window `number` of length n, computed when missing.
    const aligned_vector<float>& lookUp(Slot& slot, int number, int n);

    mutable QBasicMutex mutex;
    WindowGenerator generator;
    Slot chebyshevSlot;
    Slot sharedSlot;
    int computedCount = 0;
};
