#include "rhi/RhiViewport.h"

#include <QtQml/qqml.h>

RhiViewport::RhiViewport(QQuickItem* parent)
    : QQuickItem(parent)
{
}

RhiViewport::~RhiViewport() = default;

int RhiViewport::registerQmlType()
{
    return qmlRegisterType<RhiViewport>("RhiViewport", 1, 0, "RhiViewport");
}
