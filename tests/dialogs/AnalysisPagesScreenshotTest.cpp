// The analysis settings page, the Analyzer View page and the scale page on the test display in
// the light and the dark scheme: each page is grabbed from the screen and its background (top
// right corner) follows the scheme. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// settings-<page>-<scheme>.png.
#include "common/DisplayChild.h"
#include "core/StringTableQt.h"
#include "dialogs/options/AnalyzerInputOptionsDialog.h"
#include "dialogs/options/AnalyzerViewSettingsParent.h"
#include "dialogs/options/ScaleOptionsDialog.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace AnalysisPagesScreenshotTests {

using Scheme = ColorSchemeService::Scheme;

TEST(AnalysisPagesScreenshot, PagesFollowTheScheme)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    StringTableQt texts;
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } pages[] = {
        {"analysis", [] { return std::make_unique<AnalyzerInputOptionsDialog>(nullptr, nullptr); }},
        {"analyzer-view", [] { return std::make_unique<AnalyzerViewSettingsParent>(); }},
        {"scale", [] { return std::make_unique<ScaleOptionsDialog>(); }},
    };
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        applyColorScheme(scheme);
        for (const auto& p : pages) {
            SCOPED_TRACE(std::string(p.name) + (dark ? " dark" : " light"));
            std::unique_ptr<QWidget> page = p.make();
            page->resize(700, 560);
            page->move(20, 20);
            page->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
            QTest::qWait(250);
            const QImage grab = page->screen()->grabWindow(page->winId()).toImage();
            ASSERT_FALSE(grab.isNull());
            EXPECT_EQ(grab.pixelColor(grab.width() - 3, 3).lightness() < 128, dark);
            if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
                grab.save(QDir(dir).filePath(
                    QStringLiteral("settings-%1-%2.png").arg(QLatin1String(p.name), dark ? "dark" : "light")));
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace AnalysisPagesScreenshotTests
