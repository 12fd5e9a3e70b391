#pragma once
// Keyed clean-up callbacks per QRhi.
//
// Everything made on a QRhi must be released before that QRhi is destroyed (scene-graph
// invalidation, device loss, shutdown). Qt 6.4's QRhi::addCleanupCallback takes callbacks that
// can never be removed again, while a drawable needs to unregister when it is destroyed first.
// The dispatcher registers one Qt callback per QRhi (at that QRhi's first registration here) and
// keeps the keyed functions itself: add and remove by key, and when the QRhi is destroyed its
// functions run once, in the order they were added, and are forgotten.
//
// Threads: any thread; the table is guarded by a mutex that is not held while the functions run.
// A function must not be removed by another thread while its QRhi is being destroyed (drawables
// are destroyed on the render thread or while it is blocked).
#include <functional>

class QRhi;

class RhiCleanupDispatcher
{
public:
    /// Registers `function` under `key` for `rhi` (a second add with the same key replaces the
    /// function). Null rhi or key: nothing happens.
    static void add(QRhi* rhi, const void* key, std::function<void()> function);
    /// Forgets the function under `key` for `rhi`, if any.
    static void remove(QRhi* rhi, const void* key);
    /// Number of functions registered for `rhi` (tests).
    static int count(QRhi* rhi);

private:
    static void run(QRhi* rhi);
};
