#pragma once
// The outcome of a test process that ran one test case in a child of its own.
#include <QProcess>
#include <QString>

#include <string>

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
};
