// Help > Check for New Version against a local version service. A release newer in any of its
// four numbers is announced, the running one is current; an answer without version tags is a
// problem, and a huge one (200 MB of zero bytes) is read only up to a small bound, neither held
// nor written to the log.
#include "app/MessageHandler.h"
#include "app/ProcessMemory.h"
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "core/AppVersion.h"
#include "dialogs/ModalStep.h"
#include "dialogs/NewVersionDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/network/LocalHttpServer.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace MainWindowVersionCheckTest_detail {

void writeServed(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(MainWindowVersionCheck, WholeVersionsCompareAndHugeAnswersStayBounded)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    const QString www = TestEnv::makeTempDir("www");
    ASSERT_EQ(AppVersion::text(), "6.0.1.10106") << "the rows below are written for this version";
    writeServed(www + "/newer.xml", "<xml><version>99.0.0.9999</version></xml>");
    writeServed(www + "/current.xml", "<xml><version>6.0.1.10106</version></xml>");
    LocalHttpServer server(www);
    ASSERT_TRUE(server.isRunning());
    LogCapture log;
    const QtMessageHandler previous = qInstallMessageHandler(messageHandler);
    MainWindow window;
    window.initialize();

    struct Case
    {
        const char* path;
        const char* shown; // a part of the status or of the link
    };
    const Case cases[] = {
        {"/files/newer.xml", "to download the new version."},
        {"/files/current.xml", "You already have the latest version (6.0.1.10106)."},
        {"/big?mb=200", "There was a problem while checking for a new version."},
        {"/big?mb=200&length=0", "There was a problem while checking for a new version."},
    };
    for (const Case& c : cases) {
        QSettings().setValue("NetworkServices/VersionService", server.url(c.path));
        const qint64 logBefore = log.text().size();
        ProcessMemory::resetOwnPeak();
        const qint64 before = ProcessMemory::peakResidentBytes(QCoreApplication::applicationPid());
        auto shown = std::make_shared<QString>();
        ModalStep::on<NewVersionDialog>([shown](NewVersionDialog* dialog) {
            const QString checking = "Checking if a new version is available,<br/>please wait...";
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return dialog->downloadLinkLabel()->isVisible() || dialog->statusLabel()->text() != checking; },
                60000));
            QLabel* link = dialog->downloadLinkLabel();
            *shown = dialog->statusLabel()->text() + "|" + (link->isVisible() ? link->text() : QString());
            QTest::mouseClick(dialog->button(), Qt::LeftButton);
        });
        window.action(MainWindow::ID_HELP_CHECKFORNEWVERSION)->trigger();
        const qint64 peak = ProcessMemory::peakResidentBytes(QCoreApplication::applicationPid());
        EXPECT_TRUE(shown->contains(c.shown)) << c.path << ": " << shown->toStdString();
        EXPECT_LT(peak - before, qint64(100) * 1024 * 1024) << c.path << ": the answer is not held";
        EXPECT_LT(log.text().size() - logBefore, 4000) << c.path << ": the log holds an excerpt at most";
    }
    qInstallMessageHandler(previous);
    QSettings().remove("NetworkServices");
}

} // namespace MainWindowVersionCheckTest_detail
