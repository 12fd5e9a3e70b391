// Crash-report mode: a pending report is saved under its dated name (readable by the user alone),
// shown through the form hook, and both the copy and the pending report are discarded; a normal
// start discards an unshown report without showing anything.
#include "core/IOTempFiles.h"
#include "core/SystemToolsMac.h"
#include "platform/crash/CrashCapture.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace SystemToolsMacCrashTest_detail {

class RecordingForm : public SystemToolsMac::CrashReportFormHook
{
public:
    SystemToolsMac::CrashFormAnswer runCrashForm(const QString& reportFile) override
    {
        shown << reportFile;
        // What the form finds while it is open.
        QFile copy(reportFile);
        if (copy.open(QIODevice::ReadOnly))
            contents << copy.readAll();
        struct stat st;
        modes << (::stat(QFile::encodeName(reportFile).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1);
        return {}; // no restart in tests
    }
    QStringList shown;
    QList<QByteArray> contents;
    QList<int> modes;
};

void plantReport(const QByteArray& content)
{
    QFile f(SystemToolsMac::pendingCrashReportPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Installs the form and gives the test a temporary folder of its own: the private temporary
// folder is per user, and test processes of one user run side by side.
struct FormInstalled {
    RecordingForm form;
    QByteArray oldTmp = qgetenv("TMPDIR");
    FormInstalled()
    {
        qputenv("TMPDIR", QFile::encodeName(TestEnv::makeTempDir(QStringLiteral("tmp"))));
        SystemToolsMac::setCrashReportFormHook(&form);
    }
    ~FormInstalled()
    {
        SystemToolsMac::setCrashReportFormHook(nullptr);
        if (oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }
};

TEST(SystemToolsMacCrash, CrashModeSavesShowsAndDiscardsThePendingReport)
{
    FormInstalled installed;
    const QByteArray content = QByteArray(CrashCapture::reportMagic) + "signal: 11 (SIGSEGV)\n";
    plantReport(content);
    EXPECT_FALSE(SystemToolsMac::startCrashReporter(true));
    EXPECT_FALSE(CrashCapture::isArmed());
    ASSERT_EQ(installed.form.shown.size(), 1);
    const QString saved = installed.form.shown.front();
    EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(IO::privateTempPath()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                    "^hv\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d__Lumarel__6\\.0\\.1\\.10106\\.plcrash$"))
                    .match(QFileInfo(saved).fileName())
                    .hasMatch())
        << saved.toStdString();
    ASSERT_EQ(installed.form.contents.size(), 1);
    EXPECT_EQ(installed.form.contents.front(), content);
    EXPECT_EQ(installed.form.modes.front(), 0600) << "the copy is the user's alone";
    EXPECT_FALSE(QFile::exists(saved)) << "the copy goes once the form has shown it";
    EXPECT_FALSE(QFile::exists(SystemToolsMac::pendingCrashReportPath()));
}

TEST(SystemToolsMacCrash, CrashModeWithoutAUsableReportShowsNothing)
{
    FormInstalled installed;
    EXPECT_FALSE(SystemToolsMac::startCrashReporter(true)); // nothing pending
    plantReport("garbage");
    EXPECT_FALSE(SystemToolsMac::startCrashReporter(true)); // not a report of ours
    EXPECT_TRUE(installed.form.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(SystemToolsMac::pendingCrashReportPath())) << "discarded all the same";
}

TEST(SystemToolsMacCrash, NormalStartDiscardsAnUnshownReportAndArms)
{
    FormInstalled installed;
    plantReport(QByteArray(CrashCapture::reportMagic));
    EXPECT_TRUE(SystemToolsMac::startCrashReporter(false));
    EXPECT_TRUE(CrashCapture::isArmed());
    CrashCapture::disarm();
    EXPECT_TRUE(installed.form.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(SystemToolsMac::pendingCrashReportPath()));
}

} // namespace SystemToolsMacCrashTest_detail
