#include "rhi/RhiNativeLayerDiagnostics.h"

#include "core/Logger.h"

#include <QStringList>

namespace {
QString yesNo(bool value)
{
    return value ? QStringLiteral("YES") : QStringLiteral("NO");
}
} // namespace

const RhiNativeLayer* RhiNativeLayerDiagnostics::findMetalLayer(const RhiNativeLayer* layer)
{
    if (layer == nullptr)
        return nullptr;
    if (layer->isMetalLayer)
        return layer;
    for (const RhiNativeLayer& sublayer : layer->sublayers) {
        if (const RhiNativeLayer* found = findMetalLayer(&sublayer))
            return found;
    }
    return nullptr;
}

QString RhiNativeLayerDiagnostics::metalLayerPropertiesText(bool hasNativeView, const RhiNativeLayer* viewLayer)
{
    QStringList lines;
    lines << QString() << QStringLiteral("=== METAL LAYER PROPERTIES ===");
    const RhiNativeLayer* metal = hasNativeView ? findMetalLayer(viewLayer) : nullptr;
    if (!hasNativeView) {
        lines << QStringLiteral("No NSView");
    } else if (metal == nullptr) {
        lines << QStringLiteral("No CAMetalLayer found in layer tree");
    } else {
        lines << QStringLiteral("opaque:            ") + yesNo(metal->opaque);
        lines << QStringLiteral("pixelFormat:       ") + QString::number(metal->pixelFormat);
        lines << QStringLiteral("framebufferOnly:   ") + yesNo(metal->framebufferOnly);
        lines << QStringLiteral("wantsEDR:          ") + yesNo(metal->wantsExtendedDynamicRange);
        lines << QStringLiteral("contentsScale:     ") + QString::number(metal->contentsScale);
        lines << (metal->hasColorSpace ? QStringLiteral("colorspace:        ") + metal->colorSpaceName
                                       : QStringLiteral("colorspace:        nil"));
        lines << QStringLiteral("==============================");
    }
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

void RhiNativeLayerDiagnostics::logMetalLayerProperties(QWindow* window)
{
    (void)window;
    // No window of this platform has a Cocoa view.
    logMessage(metalLayerPropertiesText(false, nullptr));
}

void RhiNativeLayerDiagnostics::enableIndirectTouches(QWindow* window)
{
    // Touch types belong to Cocoa views; windows of this platform have none to extend.
    (void)window;
}
