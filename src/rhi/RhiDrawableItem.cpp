#include "rhi/RhiDrawableItem.h"

#include "rhi/RhiDeviceLossSeam.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"

#include <typeinfo>

void RhiDrawableItem::releaseGraphicsResources()
{
    if (m_device != nullptr) {
        RhiGraphicsGeneration::advance();
        rhiLogAfterTeardown(QStringLiteral("  released drawable %1").arg(rhiClassName(typeid(*this))));
    }
    m_device = nullptr;
    m_initialized = false;
}

bool RhiDrawableItem::initializeAndUpload(RhiRenderContext& ctx)
{
    if (!initialize(ctx.device, ctx.renderTarget)) {
        rhiInitializationFailed = true;
        return false;
    }
    if (rhiIsDeviceLost(ctx.device)) {
        m_device = nullptr;
        releaseGraphicsResources();
        rhiLogAfterTeardown(QStringLiteral("  ROLLED BACK %1 - device removed during initialize()")
                                .arg(rhiClassName(typeid(*this))));
        return false;
    }
    uploadIndexBuffer(ctx.updates);
    m_initialized = true;
    m_cleanupHook.attach(ctx.device, [this]() { releaseGraphicsResources(); });
    rhiLogAfterTeardown(QStringLiteral("  rebuilt drawable %1 (rhi=0x%2)")
                            .arg(rhiClassName(typeid(*this)))
                            .arg(reinterpret_cast<quintptr>(ctx.device), 0, 16));
    return true;
}

void RhiDrawableItem::registerWith(RhiRenderer& renderer)
{
    if (!m_initialized || m_registered || !hasContent())
        return;
    renderer.appendToDrawList(this);
    m_registered = true;
}
