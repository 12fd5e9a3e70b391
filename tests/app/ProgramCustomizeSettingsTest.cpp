// The customisation pages of the settings sheet in the real program under real X input
// (xdotool). Keyboard Shortcuts: the grid's row "New" reached by the arrow keys opens its key
// editor, a new key typed there forks the read-only built-in profile, and once the sheet is closed
// the new key makes a new document in the main window while the old one (Ctrl+N) no longer does.
// Pictures (customize-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// there too.
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramCustomizeSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int hotkeysPageId = 8;

/// Escape until the sheet is gone: the first one may only close an editor open in a grid.
bool escapeSheet(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t sheet)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys.focus(sheet);
        XdoTool::keys({QStringLiteral("Escape")});
        if (ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Settings"), 50).has_value(); }, 3000))
            return true;
    }
    return false;
}

TEST(ProgramCustomizeSettings, AShortcutTypedOnTheHotkeyPageRunsItsCommandAndTheOldOneNoLonger)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("customize-hotkeys"));
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Created new file"), 60000)) << run.diagnostics();
    X11Keys keys;
    const QString created = QStringLiteral("Created new file");

    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    // Tab enters the grid on its "File" group; Down makes "New" current and opens its key editor.
    ASSERT_TRUE(typeOnPage(x, keys, *sheet, hotkeysPageId,
                           {QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("ctrl+shift+j")}));
    QThread::msleep(2000); // the key editor ends its recording after a second; then the page applies
    keepShot(x, *sheet, run, QStringLiteral("customize-hotkey-typed.png"));
    ASSERT_TRUE(escapeSheet(x, run, keys, *sheet)) << run.diagnostics();
    QThread::msleep(1000);

    const qsizetype before = run.log().count(created);
    keys.focus(*window);
    QThread::msleep(400);
    XdoTool::keys({QStringLiteral("ctrl+n")});
    QThread::msleep(2500);
    EXPECT_EQ(run.log().count(created), before) << "the old key no longer makes a document";
    keys.focus(*window);
    QThread::msleep(400);
    XdoTool::keys({QStringLiteral("ctrl+shift+j")});
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return run.log().count(created) > before; }, 10000))
        << "the new key makes a document\n" << run.diagnostics();
    keepShot(x, *window, run, QStringLiteral("customize-hotkey-new-document.png"));

    x.requestClose(*window);
    ProgramRun::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 20000);
}

} // namespace ProgramCustomizeSettingsTest_detail
