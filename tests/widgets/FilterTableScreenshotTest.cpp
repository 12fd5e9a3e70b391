// The filter-parameter table and the harmonic bar editor on the test display, light and dark: the
// table's cells and two-line captions follow the scheme, the bars keep the colour table's scale
// background. With
// LUMAREL_SCREENSHOT_DIR set the grabs are kept there as filter-table-<scheme>.png and
// harmonic-editor-<scheme>.png.
#include "common/DisplayChild.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/FilterParamEditor.h"
#include "widgets/HarmonicAmplitudeEditor.h"

#include "Engine/session/FilterParamEditorDataBase.h"
#include "Engine/settings/ColorTable.h"
#include "rhi/RhiColorEntries.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

namespace FilterTableScreenshotTests {

using Scheme = ColorSchemeService::Scheme;

struct Vowel : FilterParamEditorDataBase
{
    Vowel()
    {
        const double formants[][3] = {{700, 80, 1.0}, {1220, 90, 0.8}, {2600, 120, 0.5}, {3300, 150, 0.3}};
        for (const auto& f : formants) {
            Options::FilterParamBase p;
            p.frequency = f[0];
            p.bandwidth = f[1];
            p.gain = f[2];
            p.enabled = f[0] < 3000;
            p.intensity = -f[0] / 100.0;
            filterParams.push_back(p);
        }
        rebuildItems();
    }
};

TEST(FilterTableScreenshot, TableAndBarsFollowTheScheme)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* table = new QTableWidget(&window);
        Vowel vowel;
        FilterParamEditor editor(&vowel, table, 1);
        layout->addWidget(table);
        Options::ToneGeneratorOptions tone;
        auto* bars = new HarmonicAmplitudeEditor(&window);
        bars->setMinimumSize(450, 200);
        bars->target = &tone;
        bars->refresh(true);
        layout->addWidget(bars);
        window.resize(1000, 260);
        window.move(20, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Sort by frequency, descending: the triangle points down.
        QHeaderView* header = table->horizontalHeader();
        const QPoint frequency(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, frequency);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, frequency);
        QTest::qWait(200);
        const QImage grab = window.screen()->grabWindow(window.winId()).toImage();
        const QImage tableGrab = grab.copy(QRect(table->mapTo(&window, QPoint(0, 0)), table->size()));
        const QImage barsGrab = grab.copy(QRect(bars->mapTo(&window, QPoint(0, 0)), bars->size()));
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            tableGrab.save(QDir(dir).filePath(QStringLiteral("filter-table-%1.png").arg(dark ? "dark" : "light")));
            barsGrab.save(QDir(dir).filePath(QStringLiteral("harmonic-editor-%1.png").arg(dark ? "dark" : "light")));
        }
        const QPoint cell = table->viewport()->mapTo(table, table->visualItemRect(table->item(0, 4)).topLeft() + QPoint(2, 2));
        EXPECT_EQ(tableGrab.pixelColor(cell).lightness() < 128, dark);
        // The bars keep the colour table's scale background in either scheme.
        EXPECT_EQ(barsGrab.pixelColor(2, 2), ColorTable::getColor(RhiColorEntries::scaleBackground).toRgb());
        // Records bottom-up: after the descending sort the lowest formant is on top.
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("700.0"));
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace FilterTableScreenshotTests
