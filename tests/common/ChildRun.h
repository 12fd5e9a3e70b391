#pragma once
// The outcome of a test process that ran one test case in a child of its own.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

struct ChildRun
{
    bool finished = false;
    int exitCode = -1;
    std::string output;
    bool passed() const { return finished && exitCode == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos; }
    bool skipped() const { return output.find("[  SKIPPED ]") != std::string::npos; }

    /// Waits up to `timeoutMs` for a started child (channels merged) and takes its outcome.
    static ChildRun waitFor(QProcess& child, int timeoutMs)
    {
        ChildRun run;
        run.finished = child.waitForFinished(timeoutMs) && child.exitStatus() == QProcess::NormalExit;
        run.exitCode = child.exitCode();
        run.output = QString::fromUtf8(child.readAll()).toStdString();
        return run;
    }

    /// Runs the child entry `filter` (ChildEntry::filter) of this test program in a child with the
    /// extra environment `variables`, and waits up to `timeoutMs` for its outcome.
    static ChildRun runCase(const QString& filter, const std::vector<std::pair<QString, QString>>& variables,
                            int timeoutMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables)
            env.insert(name, value);
        env.remove(QStringLiteral("GTEST_OUTPUT"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + filter});
        return waitFor(child, timeoutMs);
    }
};
