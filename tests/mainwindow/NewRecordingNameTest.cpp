// New recordings are named "hv" + date + "_" + the day's running number, kept in the shared
// settings; two programs naming recordings at the same moment never hand out one number twice.
#include "mainwindow/NewRecordingName.h"

#include "common/TestMain.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSettings>

#include <gtest/gtest.h>

#include <future>

namespace NewRecordingNameTest_detail {

TEST(NewRecordingName, DateFormAndRunningNumberOfTheDay)
{
    const QDate may1(2024, 5, 1);
    struct Case
    {
        const char* lastDate; // stored before; null: nothing stored
        int fileNum;
        QDate today;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, 0, may1, "hv2024-05-01_01"},           // first recording ever
        {"2024-05-01", 1, may1, "hv2024-05-01_02"},      // the second of the day
        {"2024-04-30", 7, may1, "hv2024-05-01_01"},      // a new day starts again at 1
        {"2024-05-01", 99, may1, "hv2024-05-01_100"},    // three digits once past 99
        {"2024-05-01", 9, may1, "hv2024-05-01_10"},
    };
    for (const Case& c : cases) {
        {
            QSettings settings;
            settings.remove(QStringLiteral("Settings"));
            if (c.lastDate != nullptr) {
                settings.setValue(QStringLiteral("Settings/LastDate"), QString::fromLatin1(c.lastDate));
                settings.setValue(QStringLiteral("Settings/FileNum"), c.fileNum);
            }
        }
        EXPECT_EQ(NewRecordingName::next(c.today), QString::fromLatin1(c.expected)) << c.expected;
        QSettings settings;
        EXPECT_EQ(settings.value(QStringLiteral("Settings/LastDate")).toString(), QStringLiteral("2024-05-01"));
    }
}

// Child side: names recordings into the settings folder the parent gives and prints them.
TEST(NewRecordingName, TwoProcessesNeverShareANumber)
{
    const int perProcess = 25;
    if (qEnvironmentVariableIsSet("LUMAREL_NAME_CHILD_CONFIG")) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           qEnvironmentVariable("LUMAREL_NAME_CHILD_CONFIG"));
        for (int i = 0; i < perProcess; ++i)
            printf("NAME %s\n", qPrintable(NewRecordingName::next(QDate(2024, 5, 1))));
        fflush(stdout);
        return;
    }

    const QString shared = TestEnv::makeTempDir(QStringLiteral("names"));
    QProcess children[2];
    for (QProcess& child : children) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMAREL_NAME_CHILD_CONFIG"), shared);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=NewRecordingName.TwoProcessesNeverShareANumber")});
    }
    QSet<QString> names;
    for (QProcess& child : children) {
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        int count = 0;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("NAME ")) {
                names.insert(QString::fromLatin1(line.mid(5)));
                ++count;
            }
        EXPECT_EQ(count, perProcess);
    }
    // Every number from 1 to 50 exactly once.
    ASSERT_EQ(names.size(), 2 * perProcess);
    for (int n = 1; n <= 2 * perProcess; ++n)
        EXPECT_TRUE(names.contains(QStringLiteral("hv2024-05-01_%1").arg(n, 2, 10, QLatin1Char('0')))) << n;
}

// A copy killed between creating the name's lock file and writing its id into it leaves the file
// empty: the next name is still handed out, and not after waiting for good.
TEST(NewRecordingName, ALockFileLeftEmptyByAKilledCopyHoldsNoName)
{
    {
        QSettings settings;
        settings.remove(QStringLiteral("Settings"));
    }
    const QString settingsFile = QSettings().fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
    {
        QFile empty(settingsFile + QStringLiteral(".recordingname.lock"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    auto name = std::async(std::launch::async, [] { return NewRecordingName::next(QDate(2024, 5, 1)); });
    if (name.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the name waits on the empty lock file";
        std::quick_exit(1); // the waiting thread cannot be ended any other way
    }
    EXPECT_EQ(name.get(), QStringLiteral("hv2024-05-01_01"));
}

} // namespace NewRecordingNameTest_detail
