#pragma once
// SandboxedProcessRunner: runs yt-dlp or the JavaScript runtime (deno) as a child process confined
// by bubblewrap. Every start builds the sandbox for that very run and logs it: the file system
// read-only, the users' home folders hidden except the home's .cache, the working folder and the
// program's folder read-write, the runtime's folder read-only, a private /tmp, the network shared.
// No other program is accepted, and without a usable bwrap nothing starts: a run is never
// unconfined.
//
// Offers the part of QProcess its callers use and forwards the child's four signals. A runner
// serves one run: construct (without parent), setWorkingDirectory where needed, start, wait or
// poll state(), read the output and exit code, destroy. Destroying it kills a child that still runs;
// the child (bwrap and the program it confines) also ends with the program when that is killed.
//
// Threads: a runner belongs to the thread that creates it and is used synchronously there; no event
// loop is needed (callers wait or poll). Nothing is shared between runners.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class SandboxedProcessRunnerPrivate;

class SandboxedProcessRunner : public QObject
{
    Q_OBJECT
public:
    explicit SandboxedProcessRunner(QObject* parent = nullptr);
    ~SandboxedProcessRunner() override;

    void setProgram(const QString& program);
    void setArguments(const QStringList& arguments);
    /// Working folder of the next start; when empty at start it becomes the program's own folder.
    void setWorkingDirectory(const QString& folder);
    /// Folders the child may read but never write, even below its read-write folders (a private
    /// folder of cookie files, for example).
    void setReadOnlyFolders(const QStringList& folders);

    /// False without starting anything when the program is empty, not yt-dlp or the runtime, or
    /// bwrap is missing (the last two are logged); otherwise starts the sandboxed child and tells
    /// whether it runs.
    bool start();
    bool start(const QString& program, const QStringList& arguments);

    bool waitForStarted(int msecs = 30000);
    /// -1 waits without limit. False at once when nothing runs.
    bool waitForFinished(int msecs = 30000);
    QProcess::ProcessState state() const;
    QByteArray readAllStandardOutput();
    QByteArray readAllStandardError();
    int exitCode() const;
    QProcess::ProcessError error() const;
    QString errorString() const;
    void terminate();
    void kill();

    /// The working folder as the last start completed it.
    QString workingDirectory() const;
    /// The bwrap arguments of the last start (empty before one); they end with "--", the program
    /// and its arguments.
    QStringList sandboxArguments() const;

signals:
    void finished(int exitCode, QProcess::ExitStatus exitStatus = QProcess::NormalExit);
    void started();
    void readyReadStandardOutput();
    void readyReadStandardError();

private:
    SandboxedProcessRunnerPrivate* d;
};
