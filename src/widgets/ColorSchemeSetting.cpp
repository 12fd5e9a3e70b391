#include "widgets/ColorSchemeSetting.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QApplication>
#include <QPalette>
#include <QPixmapCache>
#include <QStyle>
#include <QWidget>

namespace ColorSchemeSettingDetail {

// The palette roles of the light and the dark scheme, one row per role.
struct RoleColours
{
    QPalette::ColorRole role;
    QColor light;
    QColor dark;
};

const RoleColours schemeColours[] = {
    {QPalette::Window, QColor(239, 239, 239), QColor(50, 50, 52)},
    {QPalette::WindowText, QColor(0, 0, 0), QColor(236, 236, 236)},
    {QPalette::Base, QColor(Qt::white), QColor(30, 30, 32)},
    {QPalette::AlternateBase, QColor(247, 247, 247), QColor(42, 42, 44)},
    {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(60, 60, 62)},
    {QPalette::ToolTipText, QColor(0, 0, 0), QColor(236, 236, 236)},
    {QPalette::PlaceholderText, QColor(0, 0, 0, 128), QColor(236, 236, 236, 128)},
    {QPalette::Text, QColor(0, 0, 0), QColor(236, 236, 236)},
    {QPalette::Button, QColor(239, 239, 239), QColor(60, 60, 62)},
    {QPalette::ButtonText, QColor(0, 0, 0), QColor(236, 236, 236)},
    {QPalette::BrightText, QColor(Qt::white), QColor(Qt::white)},
    {QPalette::Light, QColor(Qt::white), QColor(80, 80, 82)},
    {QPalette::Midlight, QColor(227, 227, 227), QColor(66, 66, 68)},
    {QPalette::Mid, QColor(160, 160, 160), QColor(40, 40, 42)},
    {QPalette::Dark, QColor(160, 160, 160), QColor(25, 25, 26)},
    {QPalette::Shadow, QColor(105, 105, 105), QColor(0, 0, 0)},
    {QPalette::Highlight, QColor(48, 140, 198), QColor(42, 110, 170)},
    {QPalette::HighlightedText, QColor(Qt::white), QColor(Qt::white)},
    {QPalette::Link, QColor(0, 0, 255), QColor(100, 160, 255)},
    {QPalette::LinkVisited, QColor(255, 0, 255), QColor(190, 130, 255)},
};

QPalette schemePalette(bool dark)
{
    QPalette p;
    for (const RoleColours& row : schemeColours)
        p.setColor(row.role, dark ? row.dark : row.light);
    const QColor disabledText = dark ? QColor(128, 128, 128) : QColor(120, 120, 120);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

ColorSchemeService::Scheme schemeOfSetting(int iconTheme)
{
    switch (iconTheme) {
    case 1:
        return ColorSchemeService::Scheme::Light;
    case 2:
        return ColorSchemeService::Scheme::Dark;
    default:
        return ColorSchemeService::Scheme::Unknown;
    }
}

} // namespace ColorSchemeSettingDetail

void applyColorSchemeSetting()
{
    if (!QCoreApplication::instance())
        return;
    int iconTheme = 0;
    AppEngine* engine = AppEngine::getRegistered();
    if (engine && engine->hasImplementation())
        iconTheme = engine->getOptionsConst().iconTheme;
    applyColorScheme(ColorSchemeSettingDetail::schemeOfSetting(iconTheme));
}

void applyColorScheme(ColorSchemeService::Scheme scheme)
{
    if (!QCoreApplication::instance())
        return;
    ColorSchemeService& service = ColorSchemeService::instance();
    // The palette first: with Unknown the scheme in effect may be read from the palette.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const ColorSchemeService::Scheme shown =
            scheme == ColorSchemeService::Scheme::Unknown ? service.portalScheme() : scheme;
        switch (shown) {
        case ColorSchemeService::Scheme::Light:
            QApplication::setPalette(ColorSchemeSettingDetail::schemePalette(false));
            break;
        case ColorSchemeService::Scheme::Dark:
            QApplication::setPalette(ColorSchemeSettingDetail::schemePalette(true));
            break;
        case ColorSchemeService::Scheme::Unknown:
            // No stated desktop preference: the style's own palette is the one the platform
            // theme suggests.
            QApplication::setPalette(QApplication::style()->standardPalette());
            break;
        }
    }
    service.setRequested(scheme);
}

void refreshTheme()
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine && engine->hasImplementation())
        CustomUIListener::notifyAll(engine->getCustomUIListeners());
    QPixmapCache::clear();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets)
        widget->update();
}

void ensureColorSchemeConnection()
{
    static bool connected = false;
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    ColorSchemeService& service = ColorSchemeService::instance();
    QObject::connect(&service, &ColorSchemeService::colorSchemeChanged, QCoreApplication::instance(),
                     [&service] {
                         if (service.requested() == ColorSchemeService::Scheme::Unknown)
                             applyColorScheme(ColorSchemeService::Scheme::Unknown);
                         refreshTheme();
                     });
}

bool isDarkColorScheme()
{
    int iconTheme = 0;
    AppEngine* engine = AppEngine::getRegistered();
    if (engine && engine->hasImplementation())
        iconTheme = engine->getOptionsConst().iconTheme;
    if (iconTheme == 1)
        return false;
    if (iconTheme == 2)
        return true;
    return QCoreApplication::instance()
           && ColorSchemeService::instance().colorScheme() == ColorSchemeService::Scheme::Dark;
}
