// The Advanced page of the settings sheet in the real program, by keyboard only (real X input
// through xdotool): Tab enters its grid, the arrow keys move from row to row and each row made
// current opens its value's editor. "Appearance" set to Light turns the window's menu bar and
// toolbar light at once; "Reopen last session" switched off with Space and the cache's file count
// lowered with Down are in the user settings after the program ends, and the next start comes up
// light. Pictures (advanced-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR
// set, there too.
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ProgramAdvancedSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int advancedPageId = 11;

std::string attribute(const QString& settings, const char* name)
{
    const QRegularExpression pattern(QStringLiteral("<Options [^>]*\\b%1=\"([^\"]*)\"").arg(QLatin1String(name)));
    const QRegularExpressionMatch match = pattern.match(settings);
    return match.hasMatch() ? match.captured(1).toStdString() : std::string("<none>");
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The grey of the window's menu bar and toolbar (the top 60 pixels), away from the settings
/// profile list at the right.
double chromeGrey(const QImage& shot)
{
    return greyOf(shot, QRect(0, 0, shot.width() * 6 / 10, 60)).mean;
}

/// The window's picture once its menu bar and toolbar are lighter than `dark` by more than 80 (the
/// light appearance drawn there); the last grab when that does not come within `ms`.
QImage lightShot(X11Windows& x, xcb_window_t window, double dark, int ms = 20000)
{
    QImage shot;
    ProgramRun::waitUntil([&] {
        shot = x.grab(window);
        return !shot.isNull() && chromeGrey(shot) > dark + 80.0;
    }, ms);
    return shot;
}

std::optional<xcb_window_t> mainWindow(X11Windows& x, const ProgramRun& run)
{
    return waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
}

bool quit(X11Keys& keys, QProcess& program, xcb_window_t window)
{
    keys.focus(window);
    XdoTool::keys({QStringLiteral("super+q")});
    return program.waitForFinished(60000);
}

TEST(ProgramAdvancedSettings, GridRowsEditedByKeyboardChangeTheLookAndSurviveARestart)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("advanced-settings"));
    // The pictures are taken once the program has settled: its new document shown, analysed and
    // drawn, every frame presented.
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    X11Keys keys;
    double darkGrey = 0.0;
    {
        QProcess& program = run.start({}, true);
        const std::optional<xcb_window_t> window = mainWindow(x, run);
        ASSERT_TRUE(window.has_value()) << run.diagnostics();
        XdoTool::park({1, 1});
        ASSERT_TRUE(state.settle()) << state.report();
        darkGrey = chromeGrey(keepShot(x, *window, run, QStringLiteral("advanced-before.png")));
        ASSERT_LT(darkGrey, 100.0) << "the program starts in its dark appearance";

        const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
        ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
        // Rows from the top: the "User Interface" group, Appearance, Language, the "System"
        // group, Reopen last session, Number of uncompressed files to cache.
        const QStringList strokes{
            QStringLiteral("Tab"),                                           // the grid, on its first row
            QStringLiteral("Down"),   QStringLiteral("Home"), QStringLiteral("Down"), // Appearance: Light
            QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Escape"), // past Language
            QStringLiteral("Down"),   QStringLiteral("Down"), QStringLiteral("space"),  // Reopen: off
            QStringLiteral("Down"),   QStringLiteral("Down"), QStringLiteral("Down"),
            QStringLiteral("Down"),   QStringLiteral("Escape"),                     // 25 files -> 22
        };
        ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, advancedPageId, strokes));
        // The page applies each row as it takes its keys (no edit delays); the close applies them too.
        keepShot(x, *sheet, run, QStringLiteral("advanced-sheet.png"));
        ASSERT_TRUE(closeSheet(x, run, keys, *sheet)) << run.diagnostics();
        XdoTool::park({1, 1});
        const QImage light = lightShot(x, *window, darkGrey);
        keep(run, light, QStringLiteral("advanced-light.png"));
        const double lightGrey = chromeGrey(light);
        EXPECT_GT(lightGrey, darkGrey + 80.0) << "the light appearance reaches the main window";
        ASSERT_TRUE(quit(keys, program, *window)) << run.diagnostics();
    }
    QString settings = readFile(settingsPath);
    ASSERT_FALSE(settings.isEmpty()) << run.diagnostics();
    EXPECT_EQ(attribute(settings, "iconTheme"), "1");
    EXPECT_EQ(attribute(settings, "reopenLastSession"), "false");
    EXPECT_EQ(attribute(settings, "numCachedConvertedFiles"), "22");

    {
        QProcess& program = run.start({}, true);
        const std::optional<xcb_window_t> window = mainWindow(x, run);
        ASSERT_TRUE(window.has_value()) << run.diagnostics();
        XdoTool::park({1, 1});
        ASSERT_TRUE(state.settle()) << state.report();
        const QImage shot = lightShot(x, *window, darkGrey);
        keep(run, shot, QStringLiteral("advanced-restarted.png"));
        const double restarted = chromeGrey(shot);
        EXPECT_GT(restarted, darkGrey + 80.0) << "the next start comes up light";
        ASSERT_TRUE(quit(keys, program, *window)) << run.diagnostics();
    }
    settings = readFile(settingsPath);
    EXPECT_EQ(attribute(settings, "iconTheme"), "1");
    EXPECT_EQ(attribute(settings, "reopenLastSession"), "false");
    EXPECT_EQ(attribute(settings, "numCachedConvertedFiles"), "22");
}

} // namespace ProgramAdvancedSettingsTest_detail
