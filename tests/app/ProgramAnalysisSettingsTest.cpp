// The analysis settings page in the real program under real X input (xdotool): the Settings
// hotkey opens the sheet, Home and Down reach the page in the list, the keyboard changes the
// spectrogram resolution, Escape closes the sheet, and after quitting the user settings file holds
// the new size; opened again, the row below shows the Analyzer View page. With
// LUMAREL_SCREENSHOT_DIR set the sheet is kept as settings-analysis.png and
// settings-analyzer-view-program.png.
#include "ProgramRun.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"

#include "dialogs/options/OptionsSheet.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramAnalysisSettingsTest_detail {

constexpr int analysisPageId = 3;

bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString attribute(const QString& settings, const QString& element, const QString& name)
{
    const int at = settings.indexOf(QStringLiteral("<%1 ").arg(element));
    if (at < 0)
        return {};
    const int end = settings.indexOf(QLatin1Char('>'), at);
    const QString tag = settings.mid(at, end - at);
    const QString key = QStringLiteral(" %1=\"").arg(name);
    const int value = tag.indexOf(key);
    return value < 0 ? QString() : tag.mid(value + key.size()).section(QLatin1Char('"'), 0, 0);
}

TEST(ProgramAnalysisSettings, KeyboardChangesTheSpectrogramResolutionAndItIsSaved)
{
    X11Windows x;
    if (!x.available())
        GTEST_SKIP() << "no test display (DISPLAY unset or not reachable)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("analysis-settings"));
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> window;
    ProgramRun::waitUntil(
        [&] { return (window = x.findViewable(QStringLiteral("vibrato.wav - Lumarel"), owns)).has_value(); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opened file"), 60000)) << run.diagnostics();
    QThread::msleep(1500);

    // Tools > Settings through its hotkey.
    X11Keys keys;
    keys.focus(*window);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
    std::optional<xcb_window_t> sheet;
    ProgramRun::waitUntil([&] { return (sheet = x.findViewable(QStringLiteral("Settings"), owns)).has_value(); }, 30000);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    QThread::msleep(800);

    // The list has the focus: Home and Down reach the page's row; Tab enters the page at its first
    // control, the spectrogram resolution (8192 points), and Up takes the next coarser size.
    int row = 0;
    const std::vector<OptionsSheet::PageMaker> pages = OptionsSheet::inListOrder(OptionsSheet::builtInPages());
    while (row < int(pages.size()) && pages[size_t(row)].id != analysisPageId)
        ++row;
    ASSERT_LT(row, int(pages.size()));
    keys.focus(*sheet);
    QStringList moves{QStringLiteral("key"), QStringLiteral("Home")};
    for (int i = 0; i < row; ++i)
        moves << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("key") << QStringLiteral("Down");
    moves << QStringLiteral("sleep") << QStringLiteral("0.4") << QStringLiteral("key") << QStringLiteral("Tab")
          << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("key") << QStringLiteral("Up");
    ASSERT_TRUE(xdotool(moves));
    QThread::msleep(1500); // past the page's apply delay
    const QImage shot = x.grab(*sheet);
    EXPECT_FALSE(shot.isNull());
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(dir).filePath(QStringLiteral("settings-analysis.png")));

    EXPECT_FALSE(run.log().contains(QStringLiteral("Start recording"))) << "the keys reached the sheet only";

    // Escape closes the sheet the way its close button does.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Settings"), owns).has_value(); }, 20000);
    EXPECT_FALSE(x.findViewable(QStringLiteral("Settings"), owns).has_value());

    // Opened again it shows the analysis page; the next row down is the Analyzer View page.
    keys.focus(*window);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
    ProgramRun::waitUntil([&] { return (sheet = x.findViewable(QStringLiteral("Settings"), owns)).has_value(); }, 30000);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    QThread::msleep(800);
    keys.focus(*sheet);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    QThread::msleep(800);
    const QImage view = x.grab(*sheet);
    EXPECT_FALSE(view.isNull());
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        view.save(QDir(dir).filePath(QStringLiteral("settings-analyzer-view-program.png")));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Settings"), owns).has_value(); }, 20000);

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << run.diagnostics();
    const QString settings = QString::fromUtf8(file.readAll());
    EXPECT_EQ(attribute(settings, QStringLiteral("AnalyzerData"), QStringLiteral("numPointsPerTransform")),
              QStringLiteral("4096"));
}

} // namespace ProgramAnalysisSettingsTest_detail
