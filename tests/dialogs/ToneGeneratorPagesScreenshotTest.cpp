// The two tone-generator pages on the test display in the light and the dark scheme: each page is
// grabbed from the screen, its background follows the scheme, and the harmonic bars are drawn on
// their own dark background. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// tone-fundamental-<scheme>.png and tone-modulation-<scheme>.png.
#include "common/DisplayChild.h"
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"
#include "dialogs/tonegenerator/ToneGeneratorModulation.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/HarmonicAmplitudeEditor.h"

#include "Engine/settings/ToneGeneratorOptions.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ToneGeneratorPagesScreenshotTests {

using Scheme = ColorSchemeService::Scheme;

QImage grabShown(QWidget& page, const char* name, bool dark)
{
    page.move(20, 20);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return {};
    QTest::qWait(250);
    const QImage grab = page.screen()->grabWindow(page.winId()).toImage();
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        grab.save(QDir(dir).filePath(QStringLiteral("tone-%1-%2.png").arg(QLatin1String(name), dark ? "dark" : "light")));
    return grab;
}

TEST(ToneGeneratorPagesScreenshot, PagesFollowTheScheme)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        Options::ToneGeneratorOptions record;
        record.fundamentalType = 2;
        record.setModifierEnabled(2, true);
        record.selectedModifier = 12;
        {
            ToneGeneratorFundamental page(nullptr, &record);
            page.loadData();
            const QImage grab = grabShown(page, "fundamental", dark);
            ASSERT_FALSE(grab.isNull());
            EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
            const QWidget* bars = page.m_harmonicAmplitudeEditor;
            const QPoint inBars = bars->mapTo(&page, QPoint(2, 2)) * grab.devicePixelRatio();
            EXPECT_LT(grab.pixelColor(inBars).lightness(), 100);
        }
        {
            ToneGeneratorModulation page(nullptr, &record);
            page.loadData();
            const QImage grab = grabShown(page, "modulation", dark);
            ASSERT_FALSE(grab.isNull());
            EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace ToneGeneratorPagesScreenshotTests
