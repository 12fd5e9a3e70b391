// Help > Technical Support Website in the real program on the test display, chosen with the real
// pointer: the address goes to the desktop's URL opener (xdg-open, which QDesktopServices runs;
// the run's own opener records what it is given). The address is the "SupportPage" service
// setting when one is set, else the built-in page.
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ProgramHelpCommandsTest_detail {

using namespace ProgramWalk;

TEST(ProgramHelpCommands, TheSupportWebsiteCommandOpensTheConfiguredAddressOrTheBuiltInPage)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    struct Case
    {
        const char* name;
        QString configured; ///< empty: no setting
        QString opened;
    };
    const Case cases[] = {
        {"configured", QStringLiteral("http://127.0.0.1:9/support/lumarel?lang=en"),
         QStringLiteral("http://127.0.0.1:9/support/lumarel?lang=en")},
        {"built in", QString(), QStringLiteral("https://www.lumarel.example/en/support/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("help-support"));
        if (!c.configured.isEmpty()) {
            const QString folder = run.root() + QStringLiteral("/config/Tervane Software");
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile settings(folder + QStringLiteral("/Lumarel.conf"));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write("[NetworkServices]\nSupportPage=" + c.configured.toUtf8() + "\n");
        }
        QProcess& program = run.start({}, true);
        const std::optional<xcb_window_t> window =
            waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
        ASSERT_TRUE(window.has_value()) << run.diagnostics();
        ASSERT_TRUE(run.waitForLog(QStringLiteral("Created new file"), 90000)) << run.diagnostics();
        QThread::msleep(2000);

        // Help is the menu bar's sixth title; the support website its seventh entry.
        const QString opened = run.root() + QStringLiteral("/desktop/opened.txt");
        std::string why;
        ASSERT_TRUE(PointerMenus::choose(x, run, *window, 5, 6, nullptr, &why)) << why;
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFile(opened).size() > 0; }, 20000)) << run.diagnostics();
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(), c.opened);
        EXPECT_FALSE(run.log().contains(QStringLiteral("The support website could not be opened")));

        x.requestClose(*window);
        ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    }
}

} // namespace ProgramHelpCommandsTest_detail
