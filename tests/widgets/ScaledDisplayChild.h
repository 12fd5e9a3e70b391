#pragma once
// Runs the current test again in a child process on the test display with Qt's scale factor set,
// so that its widgets have that device pixel ratio on a real X screen. Usage at the top of a test:
//   if (!ScaledDisplayChild::inChild()) return ScaledDisplayChild::run({1, 2});
// The child runs the body once; scaleFactor() tells it which ratio it runs at.
#include "common/DisplayChild.h"
#include "common/MissingService.h"

#include <QProcess>

#include <initializer_list>

namespace ScaledDisplayChild {

inline constexpr const char* ratioVariable = "LUMAREL_SCALED_CHILD_RATIO";

inline bool inChild()
{
    return qEnvironmentVariableIsSet(ratioVariable);
}

/// The ratio the child was started for.
inline int scaleFactor()
{
    return qEnvironmentVariableIntValue(ratioVariable);
}

/// Parent side: one child per ratio; skips without a display.
inline void run(std::initializer_list<int> ratios)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY(X11Windows());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    for (const int ratio : ratios) {
        SCOPED_TRACE(ratio);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
        env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
        env.insert(QString::fromLatin1(DisplayChild::childVariable), QStringLiteral("1"));
        env.insert(QString::fromLatin1(ratioVariable), QString::number(ratio));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
        const bool finished = child.waitForFinished(120000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        ASSERT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            << output.toStdString();
        ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }
}

} // namespace ScaledDisplayChild
