#include "Engine/media/SandboxedProcessRunner.h"

#include "Engine/media/JsRuntime.h"
#include "core/Logger.h"
#include "platform/sandbox/BubblewrapSandbox.h"
#include "platform/process/ChildProcessDeath.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

// Private part of a runner. Declared here: nothing else uses it.
class SandboxedProcessRunnerPrivate : public QObject
{
public:
    explicit SandboxedProcessRunnerPrivate(SandboxedProcessRunner* owner);

    /// Decides the confinement of the run and builds the bwrap arguments; false when the program
    /// may not run (logged).
    bool writeProfile();

    SandboxedProcessRunner* runner;
    QString program;
    QString canonicalProgram;
    QStringList arguments;
    QString workingDirectory;
    QStringList readOnlyFolders;
    QStringList profile; ///< the bwrap arguments of the last start
    std::unique_ptr<QProcess> process;
};

namespace SandboxedProcessRunner_detail {
const int registeredExitStatus = qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
}

SandboxedProcessRunnerPrivate::SandboxedProcessRunnerPrivate(SandboxedProcessRunner* owner)
    : runner(owner), process(std::make_unique<QProcess>())
{
    (void)SandboxedProcessRunner_detail::registeredExitStatus;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    // bwrap's own --die-with-parent covers the sandboxed program only once bwrap runs; this also
    // covers bwrap itself from the moment it is started.
    ChildProcessDeath::endWithProgram(*process);
    QObject::connect(process.get(), &QProcess::finished, runner,
                     [this](int code, QProcess::ExitStatus status) { emit runner->finished(code, status); });
    QObject::connect(process.get(), &QProcess::started, runner, [this] { emit runner->started(); });
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, runner,
                     [this] { emit runner->readyReadStandardOutput(); });
    QObject::connect(process.get(), &QProcess::readyReadStandardError, runner,
                     [this] { emit runner->readyReadStandardError(); });
}

bool SandboxedProcessRunnerPrivate::writeProfile()
{
    using BubblewrapSandbox::canonicalPath;
    const QFileInfo programInfo(program);
    const bool isYtDlp = programInfo.baseName().toLower().contains(QLatin1String("yt-dlp"));
    if (workingDirectory.isEmpty())
        workingDirectory = programInfo.absolutePath();
    canonicalProgram = canonicalPath(programInfo.absoluteFilePath());
    const bool runtimeInstalled = JsRuntime::isInstalled();
    const bool isRuntime = runtimeInstalled && canonicalPath(JsRuntime::executablePath()) == canonicalProgram;
    if (!isYtDlp && !isRuntime) {
        logError("Sandbox profiles are currently only supported for yt-dlp and the JavaScript runtime");
        return false;
    }

    BubblewrapSandbox::Rules rules;
    rules.home = canonicalPath(QDir::homePath());
    rules.workingDirectory = canonicalPath(workingDirectory);
    const QString programFolder = canonicalPath(programInfo.absolutePath());
    if (programFolder != rules.workingDirectory)
        rules.readWrite << programFolder;
    if (runtimeInstalled)
        rules.readOnly << canonicalPath(JsRuntime::installFolder());
    for (const QString& folder : readOnlyFolders)
        rules.readOnlyOnTop << canonicalPath(folder);
    profile = BubblewrapSandbox::arguments(rules, canonicalProgram, arguments);

    logMessage("Generated yt-dlp sandbox profile:");
    logMessage(BubblewrapSandbox::commandLine(BubblewrapSandbox::toolPath(), profile));
    return true;
}

SandboxedProcessRunner::SandboxedProcessRunner(QObject* parent)
    : QObject(parent), d(new SandboxedProcessRunnerPrivate(this))
{
}

SandboxedProcessRunner::~SandboxedProcessRunner()
{
    delete d; // QProcess's destructor kills a child that still runs and waits for it
}

void SandboxedProcessRunner::setProgram(const QString& program)
{
    d->program = program;
}

void SandboxedProcessRunner::setArguments(const QStringList& arguments)
{
    d->arguments = arguments;
}

void SandboxedProcessRunner::setWorkingDirectory(const QString& folder)
{
    d->workingDirectory = folder;
}

void SandboxedProcessRunner::setReadOnlyFolders(const QStringList& folders)
{
    d->readOnlyFolders = folders;
}

bool SandboxedProcessRunner::start()
{
    if (d->program.isEmpty())
        return false;
    if (!BubblewrapSandbox::isToolUsable()) {
        logError(QStringLiteral("bwrap not found or not executable (%1); the sandboxed program was not started")
                     .arg(BubblewrapSandbox::toolPath()));
        return false;
    }
    if (!d->writeProfile())
        return false;
    d->process->setWorkingDirectory(d->workingDirectory);
    d->process->setProgram(BubblewrapSandbox::toolPath());
    d->process->setArguments(d->profile);
    d->process->start(QIODevice::ReadWrite);
    return d->process->state() != QProcess::NotRunning;
}

bool SandboxedProcessRunner::start(const QString& program, const QStringList& arguments)
{
    setProgram(program);
    setArguments(arguments);
    return start();
}

bool SandboxedProcessRunner::waitForStarted(int msecs)
{
    if (d->process->state() == QProcess::NotRunning)
        return false;
    return d->process->waitForStarted(msecs);
}

bool SandboxedProcessRunner::waitForFinished(int msecs)
{
    if (d->process->state() == QProcess::NotRunning)
        return false;
    return d->process->waitForFinished(msecs);
}

QProcess::ProcessState SandboxedProcessRunner::state() const
{
    return d->process->state();
}

QByteArray SandboxedProcessRunner::readAllStandardOutput()
{
    return d->process->readAllStandardOutput();
}

QByteArray SandboxedProcessRunner::readAllStandardError()
{
    return d->process->readAllStandardError();
}

int SandboxedProcessRunner::exitCode() const
{
    return d->process->exitCode();
}

QProcess::ProcessError SandboxedProcessRunner::error() const
{
    return d->process->error();
}

QString SandboxedProcessRunner::errorString() const
{
    return d->process->errorString();
}

void SandboxedProcessRunner::terminate()
{
    d->process->terminate();
}

void SandboxedProcessRunner::kill()
{
    d->process->kill();
}

QString SandboxedProcessRunner::workingDirectory() const
{
    return d->workingDirectory;
}

QStringList SandboxedProcessRunner::sandboxArguments() const
{
    return d->profile;
}
