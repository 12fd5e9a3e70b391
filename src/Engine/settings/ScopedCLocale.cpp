#include "Engine/settings/ScopedCLocale.h"

#include <atomic>

namespace ScopedCLocaleCount {
std::atomic<int> g_depth{0};
}

ScopedCLocale::ScopedCLocale()
{
    ScopedCLocaleCount::g_depth.fetch_add(1, std::memory_order_relaxed);
}

ScopedCLocale::~ScopedCLocale()
{
    // Leaving subtracts one; leaving the outermost scope (or one too many) resets to 0.
    int depth = ScopedCLocaleCount::g_depth.load(std::memory_order_relaxed);
    while (!ScopedCLocaleCount::g_depth.compare_exchange_weak(depth, depth <= 1 ? 0 : depth - 1,
                                                              std::memory_order_relaxed)) {
    }
}

int ScopedCLocale::nestingCount()
{
    return ScopedCLocaleCount::g_depth.load(std::memory_order_relaxed);
}
