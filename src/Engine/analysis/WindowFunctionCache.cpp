#include "Engine/analysis/WindowFunctionCache.h"

#include "Engine/analysis/WindowFunction.h"
#include "platform/vector/VectorOps.h"

#include <QMutexLocker>

#include <algorithm>

WindowFunctionCache::Slot::Slot(int windowNumber, int slotCapacity)
    : number(windowNumber), capacity(slotCapacity), pool(static_cast<size_t>(slotCapacity))
{
    recency.reserve(static_cast<size_t>(slotCapacity));
}

WindowFunctionCache::WindowFunctionCache()
    : chebyshevSlot(WindowFunction::DolphChebyshev, chebyshevCapacity),
      sharedSlot(WindowFunction::Count, sharedCapacity)
{
}

WindowFunctionCache& WindowFunctionCache::instance()
{
    static WindowFunctionCache cache;
    return cache;
}

void WindowFunctionCache::getWindow(int number, aligned_vector<float>& out)
{
    const int n = static_cast<int>(out.size());
    if (n <= 0)
        return;
    QMutexLocker lock(&mutex);
    Slot* slot = &chebyshevSlot;
    if (number != chebyshevSlot.number) {
        slot = &sharedSlot;
        if (number != sharedSlot.number) {
            sharedSlot.recency.clear();
            sharedSlot.number = number;
        }
    }
    const aligned_vector<float>& window = lookUp(*slot, number, n);
    vec::copy(window.data(), out.data(), n);
}

int WindowFunctionCache::getComputedCount() const
{
    QMutexLocker lock(&mutex);
    return computedCount;
}

const aligned_vector<float>& WindowFunctionCache::lookUp(Slot& slot, int number, int n)
{
    auto& list = slot.recency;
    const auto found = std::find_if(list.begin(), list.end(), [n](const auto& e) { return e.first == n; });
    if (found != list.end()) {
        const auto entry = *found;
        list.erase(found);
        list.push_back(entry);
        return slot.pool[static_cast<size_t>(entry.second)];
    }

    int index = 0;
    if (static_cast<int>(list.size()) < slot.capacity) {
        index = static_cast<int>(list.size());
    } else {
        index = list.front().second;
        list.erase(list.begin());
    }
    list.emplace_back(n, index);
    aligned_vector<float>& window = slot.pool[static_cast<size_t>(index)];
    window.resize(static_cast<size_t>(n));
    generator.generate(number, window);
    ++computedCount;
    return window;
}
