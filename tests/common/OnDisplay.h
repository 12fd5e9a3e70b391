#pragma once
// Runs a widget test on the test display (Xvfb, xcb platform) with real window-system input: the
// test executable itself runs offscreen, so the test starts itself again in a child process on xcb
// and expects that run to pass.
//
//   TEST(Suite, Name) { if (!OnDisplay::inChild()) return OnDisplay::runInChild(); ... }
#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

namespace OnDisplay {

inline bool inChild()
{
    return qEnvironmentVariableIsSet("LUMAREL_ON_DISPLAY_CHILD");
}

inline void runInChild()
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no test display (DISPLAY unset)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LUMAREL_ON_DISPLAY_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    bool finished = false;
    // Xvfb now and then refuses a connection made while other clients close theirs.
    for (int attempt = 0; attempt < 3; ++attempt) {
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
        finished = child.waitForFinished(120000);
        output = QString::fromLocal8Bit(child.readAll());
        if (!output.contains(QStringLiteral("could not connect to display")))
            break;
        QThread::msleep(200);
    }
    ASSERT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << output.toStdString();
    ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace OnDisplay
