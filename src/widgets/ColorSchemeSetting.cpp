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

QPalette lightPalette()
{
    QPalette p;
    const QColor window(239, 239, 239);
    const QColor text(0, 0, 0);
    const QColor disabledText(120, 120, 120);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(160, 160, 160));
    p.setColor(QPalette::Shadow, QColor(105, 105, 105));
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    p.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return p;
}

QPalette darkPalette()
{
    QPalette p;
    const QColor window(50, 50, 52);
    const QColor base(30, 30, 32);
    const QColor text(236, 236, 236);
    const QColor disabledText(128, 128, 128);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(42, 42, 44));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 62));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(236, 236, 236, 128));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(60, 60, 62));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 82));
    p.setColor(QPalette::Midlight, QColor(66, 66, 68));
    p.setColor(QPalette::Mid, QColor(40, 40, 42));
    p.setColor(QPalette::Dark, QColor(25, 25, 26));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(42, 110, 170));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(100, 160, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 130, 255));
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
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
    ColorSchemeService::instance().setRequested(scheme);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    switch (scheme) {
    case ColorSchemeService::Scheme::Light:
        QApplication::setPalette(ColorSchemeSettingDetail::lightPalette());
        break;
    case ColorSchemeService::Scheme::Dark:
        QApplication::setPalette(ColorSchemeSettingDetail::darkPalette());
        break;
    case ColorSchemeService::Scheme::Unknown:
        // Follow the desktop: the style's own palette is the one the platform theme suggests.
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
    }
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
