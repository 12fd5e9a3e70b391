// The crash report through the real program and real X input: a run that crashes brings up the
// crash form ("lumarel --crash"); the user ticks "start in safe mode (reset settings)" and sends
// with Return; the local support server receives the report with "type" crash, the crash report
// and the log; the program then starts again, in safe mode.
#include "AccessibleFocus.h"
#include "ProgramRun.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "engine/network/LocalHttpServer.h"
#include "common/MissingService.h"

#include <QDir>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace ProgramCrashReportTest_detail {

std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(title, owns)).has_value(); }, ms);
    return found;
}

// Ends every program of the run by its process id (the crash form and the restarted program are
// not children of the test).
void endProgramsOf(const ProgramRun& run)
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const long pid = entry.toLong(&number);
        if (number && run.ownsPid(pid)) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "lumarel")
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
}

TEST(ProgramCrashReport, CrashFormSendsTheReportAndRestartsInSafeMode)
{
    X11Windows x;
    if (!x.available() || !XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(XdoTool::available() ? MissingService::display : MissingService::xdotool)
            << "no test display or no xdotool";
    ProgramRun run(QStringLiteral("crash-report"));
    const QString uploads = TestEnv::makeTempDir("uploads");
    LocalHttpServer server(uploads);
    ASSERT_TRUE(server.isRunning());
    {
        QDir().mkpath(QFileInfo(run.configFile()).absolutePath());
        QFile config(run.configFile());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        QTextStream out(&config);
        out << "[NetworkServices]\nSupportService=" << server.url("/support") << "\n"
            << "[SendSupportRequest]\nname=Ann Example\nemail=ann@example.org\n";
    }
    // Crashed once its start is complete: its window shows the new recording.
    ProgramState& state = run.state();
    QProcess& program = run.start({}, true);
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return !s.documents.empty(); }, 90000,
                              QStringLiteral("the new recording")))
        << state.report() << "\n" << run.diagnostics();
    ::kill(static_cast<pid_t>(program.processId()), SIGSEGV);
    program.waitForFinished(30000);

    const std::optional<xcb_window_t> form = waitForWindow(x, run, "Send crash report", 60000);
    ASSERT_TRUE(form.has_value()) << run.diagnostics();
    // The form takes keys once a field of it has the focus (the form runs on the program's bus).
    AccessibleTexts& a11y = run.accessible();
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return focusedBelow(a11y, QStringLiteral("Send crash report")); }, 30000))
        << "the form's message field never took the focus";
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        x.grab(*form).save(dir + "/program-crash-form.png");
    }
    // The remembered name and address are filled in, so the message has the focus; after it come
    // "Restart app" (checked) and "start in safe mode (reset settings)".
    X11Keys keys;
    keys.focus(*form);
    ASSERT_TRUE(XdoTool::keys({"Tab", "Tab", "space", "Return"}));
    const std::optional<xcb_window_t> done = waitForWindow(x, run, "Success", 30000);
    ASSERT_TRUE(done.has_value()) << run.diagnostics();
    keys.focus(*done);
    ASSERT_TRUE(XdoTool::keys({"Return"}));

    const QString request = uploads + "/support-1";
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFile::exists(request + "/fields.json"); }, 10000));
    QFile fields(request + "/fields.json");
    ASSERT_TRUE(fields.open(QIODevice::ReadOnly));
    const QJsonObject sent = QJsonDocument::fromJson(fields.readAll()).object();
    EXPECT_EQ(sent["type"].toString(), "crash");
    EXPECT_EQ(sent["name"].toString(), "Ann Example");
    EXPECT_EQ(sent["product"].toString(), "Lumarel [Linux]");
    EXPECT_TRUE(QFile::exists(request + "/crashreport"));
    EXPECT_TRUE(QFile::exists(request + "/logfile"));
    EXPECT_FALSE(QFile::exists(request + "/screenshot")) << "the crash form attaches no screenshot";

    EXPECT_TRUE(run.waitForLog("Starting in Safe Mode.", 60000)) << run.diagnostics();
    endProgramsOf(run);
}

} // namespace ProgramCrashReportTest_detail
