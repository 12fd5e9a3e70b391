#include "widgets/ThemedStandaloneIconEngine.h"

#include "widgets/ColorSchemeSetting.h"

QIcon ThemedStandaloneIconEngine::build(bool darkVariant) const
{
    return QIcon(QStringLiteral(":/res/%1/%2").arg(darkVariant ? "dark" : "light", fileName));
}

QIcon themedIcon(const QString& fileName)
{
    ensureColorSchemeConnection();
    return QIcon(new ThemedStandaloneIconEngine(fileName));
}
