#include "Engine/media/ToolRunLimits.h"

#include <QMutex>

namespace ToolRunLimits_detail {
QMutex mutex;
ToolRunLimits current;
}

ToolRunLimits toolRunLimits()
{
    QMutexLocker lock(&ToolRunLimits_detail::mutex);
    return ToolRunLimits_detail::current;
}

void setToolRunLimits(const ToolRunLimits& limits)
{
    QMutexLocker lock(&ToolRunLimits_detail::mutex);
    ToolRunLimits_detail::current = limits;
}
