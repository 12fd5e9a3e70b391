#include "rhi/RhiDeviceLossSeam.h"

#include "rhi/RhiPrivateApi.h"

#include <memory>
#include <mutex>

namespace {
std::mutex g_seamLock;
std::shared_ptr<RhiDeviceLossSeam::Probe> g_probe;

std::shared_ptr<RhiDeviceLossSeam::Probe> currentProbe()
{
    const std::lock_guard<std::mutex> guard(g_seamLock);
    return g_probe;
}
} // namespace

bool rhiIsDeviceLost(QRhi* rhi)
{
    if (const auto probe = currentProbe())
        return (*probe)(rhi);
    return rhi == nullptr || rhi->isDeviceLost();
}

void RhiDeviceLossSeam::install(Probe probe)
{
    const std::lock_guard<std::mutex> guard(g_seamLock);
    g_probe = std::make_shared<Probe>(std::move(probe));
}

void RhiDeviceLossSeam::remove()
{
    const std::lock_guard<std::mutex> guard(g_seamLock);
    g_probe.reset();
}

bool RhiDeviceLossSeam::isInstalled()
{
    const std::lock_guard<std::mutex> guard(g_seamLock);
    return g_probe != nullptr;
}
