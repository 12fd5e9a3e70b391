// Help > Technical Support Website in the real program on the test display, chosen with the real
// pointer: the address goes to the desktop's URL opener (xdg-open; the run's own opener records
// what it is given). The address is the "SupportPage" service setting when one is set, else the
// built-in page.
//
// On a desktop where nothing can open a web page (xdg-open finds no browser, says so on its error
// output and ends with status 3), Help Topics, Show Quickstart Tutorial and Technical Support
// Website each tell the user in a box and write the reason to the log, instead of doing nothing.
// Pictures: help-nobrowser-*.png.
#include "MessageBoxText.h"
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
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
        run.accessible(); // the menu is chosen where the program's accessibility places its entries
        if (!c.configured.isEmpty()) {
            const QString folder = run.root() + QStringLiteral("/config/Tervane Software");
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile settings(folder + QStringLiteral("/Lumarel.conf"));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write("[NetworkServices]\nSupportPage=" + c.configured.toUtf8() + "\n");
        }
        // The new recording the program starts with, settled before the menu is opened.
        xcb_window_t shown = 0;
        ASSERT_TRUE(startShowing(x, run, {}, QString(), shown));
        const std::optional<xcb_window_t> window = shown;
        QProcess& program = *run.process();

        const QString opened = run.root() + QStringLiteral("/desktop/opened.txt");
        std::string why;
        ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Help"),
                                              QStringLiteral("Technical Support Website"), nullptr, &why))
            << why;
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFile(opened).size() > 0; }, 20000)) << run.diagnostics();
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(), c.opened);
        EXPECT_FALSE(run.log().contains(QStringLiteral("The support website could not be opened")));

        x.requestClose(*window);
        ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    }
}

TEST(ProgramHelpCommands, WithoutAWebBrowserTheHelpEntriesSaySo)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    struct Case
    {
        const char* name;
        const char* box;
        const char* logged;
        const char* told; ///< a part of the box's text
    };
    const Case cases[] = {
        {"Help Topics", "Help", "The help page https://www.lumarel.example/en/doc/ could not be opened",
         "the online help is currently unreachable"},
        {"Show Quickstart Tutorial", "Help",
         "The help page https://www.lumarel.example/en/doc/quickstart/ could not be opened",
         "the online help is currently unreachable"},
        {"Technical Support Website", "Technical Support Website", "The support website could not be opened",
         "no web browser could be started.\nIts address is https://www.lumarel.example/en/support/"},
    };
    ProgramRun run(QStringLiteral("help-nobrowser"));
    run.accessible(); // the boxes are read through the program's accessibility
    // The desktop's opener as xdg-open behaves where no web browser is installed.
    {
        QFile opener(run.root() + QStringLiteral("/desktop/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    }
    xcb_window_t shown = 0;
    ASSERT_TRUE(startShowing(x, run, {}, QString(), shown));
    const std::optional<xcb_window_t> window = shown;
    QProcess& program = *run.process();
    X11Keys keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Help"), QString::fromLatin1(c.name), nullptr, &why))
            << why;
        const std::optional<xcb_window_t> box = waitForDialog(x, run, QString::fromLatin1(c.box), 20000);
        ASSERT_TRUE(box.has_value()) << titles(x, run) << "\n" << run.diagnostics();
        keepShot(x, *box, run, QStringLiteral("help-nobrowser-%1.png").arg(QString::fromLatin1(c.name).section(QLatin1Char(' '), 0, 0)));
        EXPECT_TRUE(run.log().contains(QString::fromLatin1(c.logged))) << run.diagnostics();
        EXPECT_TRUE(run.log().contains(QStringLiteral("xdg-open: no method available for opening"))) << run.diagnostics();
        const std::optional<QString> told = messageBoxText(run.accessible(), x, *box);
        ASSERT_TRUE(told.has_value());
        EXPECT_TRUE(told->contains(QString::fromLatin1(c.told))) << told->toStdString();
        ASSERT_TRUE(keys.focus(*box));
        ASSERT_TRUE(keys.press(*box, QStringLiteral("Return")));
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*box); }, 10000));
    }
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramHelpCommandsTest_detail
