#include "rhi/RhiCleanupHook.h"

#include "rhi/RhiCleanupDispatcher.h"

RhiCleanupHook::~RhiCleanupHook()
{
    detach();
}

void RhiCleanupHook::attach(QRhi* rhi, std::function<void()> function)
{
    if (rhi == m_rhi)
        return;
    detach();
    m_rhi = rhi;
    if (rhi == nullptr)
        return;
    RhiCleanupDispatcher::add(rhi, this, [this, function = std::move(function)]() {
        m_rhi = nullptr;
        if (function)
            function();
    });
}

void RhiCleanupHook::detach()
{
    if (m_rhi != nullptr)
        RhiCleanupDispatcher::remove(m_rhi, this);
    m_rhi = nullptr;
}
