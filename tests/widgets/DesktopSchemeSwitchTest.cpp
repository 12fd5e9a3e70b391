// Following the desktop (iconTheme 0): when the settings portal switches from light to dark, the
// application palette turns dark, every widget repaints once, and strip icons paint their dark
// variant; switching back restores the light look.
#include "fakes/FakeSettingsPortal.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ThemedPaintProbe.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/IconTile.h"
#include "common/MissingService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPalette>

#include <functional>

#include <gtest/gtest.h>

namespace DesktopSchemeSwitchTest_detail {

using Scheme = ColorSchemeService::Scheme;

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

int windowLightness()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window).lightness();
}

using ThemedPaintProbe::paintsDarkVariant;

TEST(DesktopSchemeSwitch, PortalSwitchRepaintsWithTheDarkPaletteAndIcons)
{
    FakeSettingsPortal portal;
    if (!portal.startBus())
        SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no dbus-daemon";
    ASSERT_TRUE(portal.registerPortal(2));
    RegisteredEngine engine;
    engine.options().iconTheme = 0;
    ColorSchemeService::instance().watchPortal(portal.client());
    applyColorSchemeSetting();
    const QIcon icon = IconTile::getInstance(4).getIcon(0); // makes the scheme connection
    ASSERT_EQ(ColorSchemeService::instance().colorScheme(), Scheme::Light);
    EXPECT_GE(windowLightness(), 128);
    EXPECT_FALSE(paintsDarkVariant(icon));

    ThemedPaintProbe::PaintCountingWidget widget;
    widget.resize(40, 40);
    widget.show();
    QApplication::processEvents();
    widget.paints = 0;

    portal.changeSetting(QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(waitFor([] { return ColorSchemeService::instance().colorScheme() == Scheme::Dark; }));
    QApplication::processEvents();
    EXPECT_LT(windowLightness(), 128);
    EXPECT_EQ(widget.paints, 1);
    EXPECT_TRUE(paintsDarkVariant(icon));

    portal.changeSetting(QStringLiteral("color-scheme"), 2);
    ASSERT_TRUE(waitFor([] { return ColorSchemeService::instance().colorScheme() == Scheme::Light; }));
    QApplication::processEvents();
    EXPECT_GE(windowLightness(), 128);
    EXPECT_FALSE(paintsDarkVariant(icon));
}

} // namespace DesktopSchemeSwitchTest_detail
