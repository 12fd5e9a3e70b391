#pragma once
// The shared test signals with their ground truth (../shared/signals beside the checkout), made by
// their generator into a folder of the test's own. Without them a CI run fails, since the
// program's main road must have been tried there, and any other run skips.
#include "common/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <string>

namespace SharedSignals {

/// Runs the generator into `folder`; false, with `why`, when it did not run or made no `expected`.
inline bool generateInto(const QString& folder, const QString& expected, std::string& why)
{
    QProcess generator;
    generator.start(QStringLiteral("/usr/bin/python3"),
                    {QString::fromUtf8(TestEnv::sourcePath("../shared/signals/gen_signals.py")), folder});
    if (generator.waitForFinished(120000) && generator.exitCode() == 0 && QFile::exists(folder + '/' + expected))
        return true;
    why = "the signal generator did not run (../shared/signals beside the checkout, python3-numpy): " +
          generator.readAllStandardError().toStdString();
    return false;
}

inline bool mustExist()
{
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

} // namespace SharedSignals

/// In a test body: `folder` (a new const QString) holds the generated signals, among them
/// `expected`; without them the test fails in CI and skips elsewhere.
#define LUMAREL_SHARED_SIGNALS(folder, expected)                                                    \
    const QString folder = TestEnv::makeTempDir(QStringLiteral("signals"));                         \
    if (std::string why; !SharedSignals::generateInto(folder, QStringLiteral(expected), why)) {     \
        if (SharedSignals::mustExist())                                                             \
            FAIL() << why;                                                                          \
        GTEST_SKIP() << why;                                                                        \
    }
