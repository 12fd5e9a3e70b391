#include "rhi/RhiSetViewport.h"

#include "rhi/RhiPrivateApi.h"

RhiSetViewport::RhiSetViewport(const QRectF& viewport)
    : m_viewport(viewport)
{
    m_initialized = true;
}

void RhiSetViewport::render(QRhiCommandBuffer* cb)
{
    cb->setViewport(QRhiViewport(float(m_viewport.x()), float(m_viewport.y()), float(m_viewport.width()),
                                 float(m_viewport.height())));
}
