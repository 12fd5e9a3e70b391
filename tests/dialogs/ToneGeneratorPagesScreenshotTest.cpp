// The tone-generator pages on the test display in the light and the dark scheme: each page is
// grabbed from the screen, its background follows the scheme, and the harmonic bars are drawn on
// their own dark background. The instrument list is grabbed open: its family colours stay as they
// are in either scheme. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// tone-<page>-<scheme>.png (fundamental, modulation, resonances, settings, instruments).
#include "common/DisplayChild.h"
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"
#include "dialogs/tonegenerator/ToneGeneratorModulation.h"
#include "dialogs/tonegenerator/ToneGeneratorResonances.h"
#include "dialogs/tonegenerator/ToneGeneratorSettings.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/HarmonicAmplitudeEditor.h"
#include "widgets/MidiInstrumentCombo.h"

#include "Engine/generator/FormantPathNode.h"

#include "Engine/settings/ToneGeneratorOptions.h"

#include <QAbstractItemView>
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
        {
            Options::ToneGeneratorOptions& profile = engine.handle->getToneGeneratorOptions();
            const Options::ToneGeneratorOptions saved = profile;
            profile.duration = 4.0;
            profile.applyFormantFilter = true;
            for (int i = 0; i < 3; ++i) {
                FormantPathNode n;
                n.timeFraction = 0.4 * i;
                n.color = i == 0 ? 0xE04040u : i == 1 ? 0x40A0E0u : 0x40C040u;
                for (double f : {600.0, 1200.0, 2500.0, 3300.0}) {
                    Options::FilterParam filter;
                    filter.frequency = f * (1.0 + 0.1 * i);
                    filter.bandwidth = 80.0;
                    filter.gain = 1.0;
                    filter.enabled = true;
                    n.filters.push_back(filter);
                }
                profile.Nodes.push_back(n);
            }
            profile.DefaultNode.filters = profile.Nodes[0].filters;
            profile.selectedNode = 1;
            {
                ToneGeneratorResonances page(nullptr, &profile);
                page.resize(820, 440);
                page.loadData();
                const QImage grab = grabShown(page, "resonances", dark);
                ASSERT_FALSE(grab.isNull());
                EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
            }
            profile = saved;
        }
        {
            ToneGeneratorSettings page(nullptr);
            page.updateFromOptions();
            const QImage grab = grabShown(page, "settings", dark);
            ASSERT_FALSE(grab.isNull());
            EXPECT_EQ(grab.pixelColor(3, 3).lightness() < 128, dark);
        }
        {
            QWidget host;
            host.resize(320, 640);
            MidiInstrumentCombo combo(&host);
            combo.includeSineWave = true;
            combo.setMaxVisibleItems(100);
            combo.fillInstruments(40);
            combo.move(10, 10);
            host.move(20, 20);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
            combo.showPopup();
            ASSERT_TRUE(QTest::qWaitFor([&combo] { return combo.view()->isVisible(); }));
            QTest::qWait(250);
            QWidget* popup = combo.view()->window();
            const QImage grab = popup->screen()->grabWindow(0, popup->x(), popup->y(), popup->width(), popup->height()).toImage();
            if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
                grab.save(QDir(dir).filePath(QStringLiteral("tone-instruments-%1.png").arg(dark ? "dark" : "light")));
            EXPECT_GE(popup->height(), 500);
            // A family's colour shows in its rows whatever the scheme: the "Guitars" family is
            // lavender (the fourth family colour).
            const int guitars = combo.findText("Acoustic Guitar (steel)");
            const QRect row = combo.view()->visualRect(combo.model()->index(guitars, 0));
            if (combo.view()->viewport()->rect().contains(row.center())) {
                const QPoint at = combo.view()->viewport()->mapTo(popup, QPoint(row.right() - 4, row.center().y()));
                EXPECT_EQ(grab.pixelColor(at * grab.devicePixelRatio()), QColor(204, 204, 255));
            }
            combo.hidePopup();
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace ToneGeneratorPagesScreenshotTests
