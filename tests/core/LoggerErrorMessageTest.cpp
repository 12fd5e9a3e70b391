// showErrorMessage: logged exactly once without a widget application; shown through the installed
// presenter (after ending the wait cursors) inside a QApplication.
#include "LoggerTestSupport.h"

#include "core/ErrorMessagePresenter.h"
#include "core/NullStringTable.h"
#include "common/ChildEntry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

using LoggerTestSupport::LoggerFixture;

namespace LoggerErrorMessageTestDetail {

class FakeTable : public NullStringTable
{
public:
    QString getString(StringID id) const override
    {
        return id == StringTable::STR_ERROR ? QStringLiteral("Error") : QStringLiteral("text %1").arg(int(id));
    }
    void loadTexts() override {}
};

class FakePresenter : public ErrorMessagePresenter
{
public:
    FakePresenter() { ErrorMessagePresenter::install(this); }
    ~FakePresenter() { ErrorMessagePresenter::install(nullptr); }
    void endWaitCursors() override { calls << QStringLiteral("endWaitCursors"); }
    void showWarning(const QString& title, const QString& text) override
    {
        calls << QStringLiteral("showWarning(%1, %2)").arg(title, text);
    }
    QStringList calls;
};

const char* const childVariable = "LUMAREL_LOGGER_WIDGET_CHILD";

} // namespace LoggerErrorMessageTestDetail

using LoggerErrorMessageTestDetail::FakePresenter;
using LoggerErrorMessageTestDetail::FakeTable;

using LoggerShowErrorMessage = LoggerFixture;

TEST_F(LoggerShowErrorMessage, WithoutWidgetApplicationEachFormLogsOnceAndShowsNothing)
{
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    FakeTable table;
    FakePresenter presenter; // installed, but there is no widget application to show it in
    openLog(3);

    showErrorMessage(QStringLiteral("not logged by the caller"), false);
    showErrorMessage(QStringLiteral("logged as asked"), true);
    showErrorMessage("from a UTF-8 text \xC3\xA4", false);
    showErrorMessage(int(StringTable::STR_ERROR) + 1);

    EXPECT_TRUE(presenter.calls.isEmpty());
    EXPECT_EQ(bodies(), (QStringList{"(Message) Program started", "(Error)   not logged by the caller",
                                     "(Error)   logged as asked", QStringLiteral("(Error)   from a UTF-8 text \u00E4"),
                                     "(Error)   text 58"}));
}

TEST_F(LoggerShowErrorMessage, WithoutPresenterOnlyLogs)
{
    openLog(3);
    showErrorMessage(QStringLiteral("no presenter"), false);
    EXPECT_EQ(bodies().last(), QStringLiteral("(Error)   no presenter"));
}

// Runs the test below in a child process whose application object is a QApplication.
TEST(LoggerShowErrorMessageWidgets, ShowsThroughThePresenterAfterEndingWaitCursors)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(LoggerErrorMessageTestDetail::childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("LoggerShowErrorMessageWidgets", "ChildProcess"));
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("WIDGET-CHILD-DONE"))) << output.toStdString();
}

// Only meaningful inside the child started above: it replaces the test's application object by a
// QApplication and then ends the process itself.
CHILD_ENTRY(LoggerShowErrorMessageWidgets, ChildProcess)
{
    if (qEnvironmentVariableIsEmpty(LoggerErrorMessageTestDetail::childVariable))
        GTEST_SKIP() << "runs only as the child of ShowsThroughThePresenterAfterEndingWaitCursors";

    delete QCoreApplication::instance();
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    (void)app;

    const QString logPath = TestEnv::makeTempDir(QStringLiteral("log")) + QStringLiteral("/Lumarel.log");
    {
        FakeTable table;
        FakePresenter presenter;
        Logger logger;
        logger.open(logPath.toUtf8().constData(), 3, true);

        showErrorMessage(QStringLiteral("shown only"), false);
        showErrorMessage(QStringLiteral("shown and logged"), true);
        showErrorMessage(int(StringTable::STR_ERROR) + 1);

        EXPECT_EQ(presenter.calls, (QStringList{"endWaitCursors", "showWarning(Error, shown only)",
                                                "endWaitCursors", "showWarning(Error, shown and logged)",
                                                "endWaitCursors", "showWarning(Error, text 58)"}));
        EXPECT_EQ(LoggerTestSupport::fileBodies(logPath),
                  (QStringList{"(Message) Program started", "(Error)   shown and logged", "(Error)   text 58"}));
    }
    const bool failed = testing::Test::HasFailure();
    std::printf("WIDGET-CHILD-DONE\n");
    std::fflush(stdout);
    QDir(TestEnv::root()).removeRecursively();
    // The test main still holds the deleted application object: end here.
    std::_Exit(failed ? 1 : 0);
}
