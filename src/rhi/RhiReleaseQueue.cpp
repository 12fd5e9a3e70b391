#include "rhi/RhiReleaseQueue.h"

#include "rhi/RhiCleanupDispatcher.h"
#include "rhi/RhiPrivateApi.h"

#include <QThread>

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
struct Queue
{
    std::vector<QRhiResource*> resources;
    /// The QRhi's clean-up releases the queue (registered from the QRhi's own thread).
    bool releasedWithRhi = false;
};

std::mutex g_queueLock;
std::unordered_map<QRhi*, Queue> g_queues;
// The queues' key with the clean-up dispatcher (one registration per QRhi).
const char g_cleanupKey = 0;

// A resource keeps the QRhi implementation it was made on in a protected member; a pointer to
// that member, formed in a derived class, reads it from any resource. Qt does not export the
// implementation's type information, which UndefinedBehaviorSanitizer's check of the member read
// would link against.
struct ResourceRhi : QRhiResource
{
    __attribute__((no_sanitize("vptr"))) static QRhi* of(const QRhiResource* resource)
    {
        QRhiImplementation* const implementation = resource->*(&ResourceRhi::m_rhi);
        return implementation != nullptr ? implementation->q : nullptr;
    }
};

void releaseAll(const std::vector<QRhiResource*>& resources)
{
    for (QRhiResource* resource : resources)
        resource->deleteLater();
}

// The QRhi is being destroyed: its queue goes with it, and a later QRhi at the same address
// starts with none.
void releaseWithRhi(QRhi* rhi)
{
    std::vector<QRhiResource*> resources;
    {
        const std::lock_guard<std::mutex> guard(g_queueLock);
        const auto found = g_queues.find(rhi);
        if (found == g_queues.end())
            return;
        resources = std::move(found->second.resources);
        g_queues.erase(found);
    }
    releaseAll(resources);
}
} // namespace

void RhiReleaseQueue::release(QRhiResource* resource)
{
    if (resource == nullptr)
        return;
    QRhi* rhi = ResourceRhi::of(resource);
    if (rhi == nullptr || rhi->thread() == QThread::currentThread()) {
        resource->deleteLater();
        return;
    }
    const std::lock_guard<std::mutex> guard(g_queueLock);
    g_queues[rhi].resources.push_back(resource);
}

void RhiReleaseQueue::releaseQueued(QRhi* rhi)
{
    if (rhi == nullptr)
        return;
    std::vector<QRhiResource*> resources;
    bool registerCleanup = false;
    {
        const std::lock_guard<std::mutex> guard(g_queueLock);
        Queue& queue = g_queues[rhi];
        resources.swap(queue.resources);
        registerCleanup = !queue.releasedWithRhi;
        queue.releasedWithRhi = true;
    }
    if (registerCleanup)
        RhiCleanupDispatcher::add(rhi, &g_cleanupKey, [rhi] { releaseWithRhi(rhi); });
    releaseAll(resources);
}

int RhiReleaseQueue::queuedCount(QRhi* rhi)
{
    const std::lock_guard<std::mutex> guard(g_queueLock);
    const auto found = g_queues.find(rhi);
    return found == g_queues.end() ? 0 : static_cast<int>(found->second.resources.size());
}
