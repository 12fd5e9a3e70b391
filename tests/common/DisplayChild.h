#pragma once
// Widget tests driven by real input on the test display: the test executables run offscreen, so
// such a test runs itself again in a child process on the xcb platform and expects it to pass.
// Usage at the top of the test body: if (!DisplayChild::inChild()) return DisplayChild::run();
#include "app/X11Windows.h"
#include "MissingService.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace DisplayChild {

inline constexpr const char* childVariable = "LUMAREL_DISPLAY_CHILD";

inline bool inChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

/// Every thread's stack of a child that is still running (through gdb, when it is installed): a
/// child that hangs tells where it waits. The main thread comes first: on a loaded machine gdb can
/// run out of time before it reaches the last thread, and the main thread is the one that waits.
inline QString stacksOf(const QProcess& child)
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty() || child.state() != QProcess::Running)
        return QString();
    QProcess trace;
    trace.setProcessChannelMode(QProcess::MergedChannels);
    trace.start(gdb, {QStringLiteral("-p"), QString::number(child.processId()), QStringLiteral("-batch"),
                      QStringLiteral("-nx"), QStringLiteral("-ex"), QStringLiteral("thread apply 1 bt 60"),
                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt 40")});
    if (!trace.waitForFinished(60000)) {
        trace.kill();
        trace.waitForFinished(3000);
    }
    return QStringLiteral("\nthe child's threads when it was given up:\n") + QString::fromLocal8Bit(trace.readAll());
}

/// Parent side: runs the current test in a child on the test display; skips without a display.
inline void run()
{
    bool display = false;
    for (int attempt = 0; attempt < 20 && !display; ++attempt) {
        display = X11Windows().available();
        if (!display)
            QThread::msleep(50);
    }
    if (!display)
        SKIP_OR_FAIL_WITHOUT(MissingService::display) << "no test display (DISPLAY unset or not reachable)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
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
        if (!finished)
            output += stacksOf(child);
        if (!output.contains(QStringLiteral("could not connect to display")))
            break;
        QThread::msleep(200);
    }
    ASSERT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) << output.toStdString();
    ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace DisplayChild
