#include "rhi/RhiGraphicsGeneration.h"

#include "rhi/RhiLog.h"

std::atomic<std::uint64_t> RhiGraphicsGeneration::s_generation{1};
std::atomic<bool> rhiInitializationFailed{false};

void RhiGraphicsGeneration::advance()
{
    const std::uint64_t now = s_generation.fetch_add(1) + 1;
    rhiLog(QStringLiteral("graphics generation -> %1 (device teardown)").arg(now));
}
