#include "app/HeapTrimTimer.h"

#include "platform/SystemMemory.h"

#include <QTimer>

namespace HeapTrimTimerDetail {

constexpr int intervalMs = 10000;
// Below this the allocator keeps what it has: small frees come back soon anyway.
constexpr std::size_t slackBytes = 4u << 20;

} // namespace HeapTrimTimerDetail

void startHeapTrimTimer(QObject* owner)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(HeapTrimTimerDetail::intervalMs);
    QObject::connect(timer, &QTimer::timeout, [] { SystemMemory::releaseFreeHeap(HeapTrimTimerDetail::slackBytes); });
    timer->start();
}
