#pragma once
// Runs the real program in a private environment of its own (HOME, XDG folders, TMPDIR), on the test
// display or offscreen, and reads what it leaves behind: the log, the settings, the data folder.
#include "app/ProgramPath.h"
#include "app/ProgramState.h"
#include "common/SharedShaderCache.h"
#include "common/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <memory>

class ProgramRun
{
public:
    explicit ProgramRun(const QString& hint = QStringLiteral("run"))
        : m_root(TestEnv::makeTempDir(hint))
    {
        for (const char* sub : {"home", "config", "data", "cache", "tmp", "desktop"})
            QDir().mkpath(m_root + QLatin1Char('/') + QLatin1String(sub));
        SharedShaderCache::linkInto(m_root + QStringLiteral("/cache"));
        rememberVerifiedSoundFont();
        // The desktop's opener (folders shown after an export, web pages) is a stand-in that notes
        // what it was given: the real one would open windows on a developer's desktop, and without
        // a desktop it spends seconds of processor time per call searching for an application.
        QFile opener(desktopOpener());
        if (opener.open(QIODevice::WriteOnly)) {
            opener.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1/desktop/opened.txt'\n").arg(m_root).toUtf8());
            opener.close();
            opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    ~ProgramRun()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }

    QProcessEnvironment environment(bool onDisplay) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_root + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_root + QStringLiteral("/cache"));
        env.insert(QStringLiteral("TMPDIR"), m_root + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_root + QStringLiteral("/etc-xdg"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), onDisplay ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        // Ahead of the system's opener; a test's own stand-in in this run's folder stays first.
        const QString path = env.value(QStringLiteral("PATH"));
        const QString found = QStandardPaths::findExecutable(QStringLiteral("xdg-open"), path.split(QLatin1Char(':')));
        if (!found.startsWith(m_root + QLatin1Char('/')))
            env.insert(QStringLiteral("PATH"), QFileInfo(desktopOpener()).path() + QLatin1Char(':') + path);
        return env;
    }

    /// `adjust` (may be empty) changes the environment before the start; `workingFolder` (empty:
    /// the test's own) is the folder the program starts in.
    QProcess& start(const QStringList& arguments, bool onDisplay,
                    const std::function<void(QProcessEnvironment&)>& adjust = {}, const QString& workingFolder = {})
    {
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment(onDisplay);
        if (m_bus)
            m_bus->adjust(env);
        if (adjust)
            adjust(env);
        m_process->setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            m_process->setWorkingDirectory(workingFolder);
        // Into files, never into pipes nobody reads while the test waits: a full pipe would stop the
        // program in its next write. The files also tell what a failed run printed.
        m_process->setStandardOutputFile(m_root + QStringLiteral("/stdout.txt"));
        m_process->setStandardErrorFile(m_root + QStringLiteral("/stderr.txt"));
        if (m_launcher.isEmpty())
            m_process->start(lumarelBinary(), arguments);
        else
            m_process->start(m_launcher.front(), m_launcher.mid(1) + QStringList{lumarelBinary()} + arguments);
        m_process->waitForStarted(10000);
        return *m_process;
    }

    /// What the program knows about its panes, read through its accessibility tree
    /// (ProgramState). Asked for before start(), the program starts on a private bus of its own
    /// with its accessibility on (its reader then fails at once if that bus could not start).
    ProgramState& state()
    {
        if (!m_state)
            m_state = std::make_unique<ProgramState>(accessible());
        return *m_state;
    }
    /// The program's accessibility tree on the private bus of state(); asked for before start(),
    /// like state().
    AccessibleTexts& accessible()
    {
        if (!m_bus) {
            m_bus = std::make_unique<AccessibleTexts>();
            m_busStarted = m_bus->start();
        }
        return *m_bus;
    }
    /// The private bus of state() started (false: dbus-daemon is missing or failed).
    bool stateBusStarted() const { return m_busStarted; }

    /// Later starts run the program through `launcher` (a command and its arguments, given the
    /// program and its arguments last; it must exec the program, so the process stays the one
    /// started); empty: directly.
    void setLauncher(const QStringList& launcher) { m_launcher = launcher; }

    QString root() const { return m_root; }
    /// The program started last; null before the first start.
    QProcess* process() const { return m_process.get(); }
    /// True when process `pid` runs in this environment (its TMPDIR is this run's).
    bool ownsPid(long pid) const
    {
        if (pid <= 0)
            return false;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly))
            return false;
        const QByteArray wanted = "TMPDIR=" + (m_root + QStringLiteral("/tmp")).toUtf8();
        return environ.readAll().split('\0').contains(wanted);
    }
    /// The program's data folder in this environment.
    QString dataFolder() const { return m_root + QStringLiteral("/data/Tervane Software/Lumarel/"); }
    QString configFile() const { return m_root + QStringLiteral("/config/Tervane Software/Lumarel.conf"); }

    QString log() const
    {
        QFile file(dataFolder() + QStringLiteral("Lumarel.log"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    template <typename Predicate>
    static bool waitUntil(Predicate predicate, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!predicate()) {
            if (timer.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    /// What the last started program printed on standard output and standard error so far.
    QByteArray standardOutput() const { return readFile(m_root + QStringLiteral("/stdout.txt")); }
    QByteArray standardError() const { return readFile(m_root + QStringLiteral("/stderr.txt")); }
    /// The report a crash of the program left in its private temporary folder: the pending one,
    /// or the copy its crash-report run made of it to show; empty when there is none.
    QString crashReport() const
    {
        QStringList found;
        const QDir temporary(m_root + QStringLiteral("/tmp"));
        for (const QString& folder : temporary.entryList({QStringLiteral("lumarel-*")}, QDir::Dirs)) {
            const QDir own(temporary.filePath(folder));
            for (const QString& name : own.entryList({QStringLiteral("*.plcrash")}, QDir::Files))
                found << own.filePath(name);
            found << own.filePath(QStringLiteral("CrashReports/pending.report"));
        }
        // The copy holds the same text as the pending report while both are there.
        QString text;
        for (const QString& path : found)
            if (const QString report = QString::fromUtf8(readFile(path)); !text.contains(report))
                text += report;
        return text;
    }

    /// True once the program started last has ended (it is then reaped and its end known).
    bool ended() const { return m_process && (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(0)); }

    /// The log, the program's own output, how it ended and the report of a crash, for a failure
    /// message.
    std::string diagnostics() const
    {
        const QString crash = crashReport();
        QString end;
        if (ended())
            end = m_process->exitStatus() == QProcess::CrashExit
                      ? QStringLiteral("--- the program ended by signal or crash ---\n")
                      : QStringLiteral("--- the program ended with exit code %1 ---\n").arg(m_process->exitCode());
        // A program that still runs when a test fails may be the failure (a hang): where each of
        // its threads stands tells why.
        const QString stacks = m_process && !ended() ? threadStacks(m_process->processId()) : QString();
        return (end + QStringLiteral("--- log ---\n") + log() + QStringLiteral("--- stderr ---\n") +
                QString::fromUtf8(standardError()) +
                (crash.isEmpty() ? QString() : QStringLiteral("--- crash report ---\n") + crash) +
                (stacks.isEmpty() ? QString() : QStringLiteral("--- threads of the running program ---\n") + stacks))
            .toStdString();
    }

    /// The stacks of every thread of process `pid`, as the debugger reads them (the process stops
    /// for as long as that takes and goes on); empty without a debugger or when it cannot attach.
    static QString threadStacks(qint64 pid)
    {
        const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
        if (gdb.isEmpty() || pid <= 0)
            return QString();
        QProcess debugger;
        debugger.setProcessChannelMode(QProcess::MergedChannels);
        debugger.start(gdb, {QStringLiteral("-batch"), QStringLiteral("-nx"), QStringLiteral("-p"), QString::number(pid),
                             QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
        if (!debugger.waitForFinished(60000)) {
            debugger.kill();
            debugger.waitForFinished(5000);
        }
        // The frames only: the debugger's notes about symbols it loads say nothing of the hang.
        QStringList frames;
        for (const QString& line : QString::fromUtf8(debugger.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('#')) || line.startsWith(QStringLiteral("Thread ")))
                frames << line;
        return frames.isEmpty() ? QString() : frames.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    bool waitForLog(const QString& text, int ms) const
    {
        return waitUntil([&] { return log().contains(text); }, ms);
    }

private:
    /// The program hashes the system's 140 MB General MIDI font (close to a second of processor
    /// time) on every start whose settings do not remember it as verified, and every run here is a
    /// first start. The settings remember it as a machine that has started the program once
    /// would; a test that writes the settings file whole (the font checks among them) replaces
    /// this and gets the first start's check.
    void rememberVerifiedSoundFont() const
    {
        const QFileInfo font(QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"));
        if (!font.isFile())
            return;
        QSettings settings(configFile(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("SoundFont"));
        settings.setValue(QStringLiteral("LastPath"), font.absoluteFilePath());
        settings.setValue(QStringLiteral("LastFileSize"), font.size());
        settings.setValue(QStringLiteral("LastModifiedTime"), font.lastModified().toMSecsSinceEpoch());
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString desktopOpener() const { return m_root + QStringLiteral("/desktop/xdg-open"); }

    QString m_root;
    QStringList m_launcher;
    std::unique_ptr<AccessibleTexts> m_bus;
    bool m_busStarted = false;
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<QProcess> m_process;
};
