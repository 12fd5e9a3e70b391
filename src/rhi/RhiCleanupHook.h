#pragma once
// RhiCleanupHook: the registration of one object (a drawable, a pane window) with the clean-up of
// the QRhi it made its resources on. Its address is the key of the registration
// (RhiCleanupDispatcher), so the hook is not copyable.
//
// attach(rhi, f): attaching to the QRhi already held does nothing; otherwise the registration with
// the held QRhi is removed and, for a non-null rhi, `f` is registered so that when the QRhi is
// destroyed the hook first forgets the QRhi and then calls `f`. Destroying the hook removes its
// registration.
//
// Threads: render thread (or while it is blocked), like the drawables that own hooks.
#include <functional>

class QRhi;

class RhiCleanupHook
{
public:
    RhiCleanupHook() = default;
    ~RhiCleanupHook();
    RhiCleanupHook(const RhiCleanupHook&) = delete;
    RhiCleanupHook& operator=(const RhiCleanupHook&) = delete;

    void attach(QRhi* rhi, std::function<void()> function);
    /// Removes the registration, if any, and forgets the QRhi.
    void detach();
    /// The QRhi the hook is registered with (null when detached or after that QRhi went away).
    QRhi* rhi() const { return m_rhi; }

private:
    QRhi* m_rhi = nullptr;
};
