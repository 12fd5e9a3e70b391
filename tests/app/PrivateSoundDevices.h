#pragma once
// A sound server of a test's own: a headless PulseAudio daemon with a microphone and a speaker
// (null sinks, as scripts/test-services.sh makes them) that only this test's program and its
// player use. The program picks its microphone by name from the server's device list (RtAudio),
// so a per-client default (PULSE_SOURCE) would not reach it; a server of its own does, and no
// other test's sound reaches its take while its playback reaches no other test's ears.
//
// The test process's PULSE_SERVER points at the private server while the object lives, so the
// program and the player the test starts use it. Stopped, and the variable restored, at the end.
//
// Thread contract: construct and destroy on the test's main thread, before and after the program
// runs (the environment variables are the process's).
#include "common/TestMain.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

class PrivateSoundDevices
{
public:
    PrivateSoundDevices()
    {
        const QString base = TestEnv::makeTempDir(QStringLiteral("pulse"));
        for (const char* sub : {"run/pulse", "state", "home"})
            QDir().mkpath(base + QLatin1Char('/') + QLatin1String(sub));
        QFile::setPermissions(base + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile script(base + QStringLiteral("/private.pa"));
        if (!script.open(QIODevice::WriteOnly))
            return;
        // The socket last: once its file is there, the devices are too.
        script.write("load-module module-null-sink sink_name=feed rate=48000 channels=1 norewinds=1\n"
                     "load-module module-remap-source source_name=mic master=feed.monitor "
                     "source_properties=device.description=Private_Mic\n"
                     "load-module module-null-sink sink_name=out rate=48000 channels=2 norewinds=1\n"
                     "set-default-sink out\n"
                     "set-default-source mic\n"
                     "load-module module-native-protocol-unix auth-anonymous=1\n");
        script.close();
        m_oldServer = qgetenv("PULSE_SERVER");
        m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
        const QString socket = base + QStringLiteral("/run/pulse/native");
        const QString server = QStringLiteral("unix:") + socket;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), base + QStringLiteral("/run"));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), base + QStringLiteral("/run/pulse"));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), base + QStringLiteral("/state"));
        env.insert(QStringLiteral("HOME"), base + QStringLiteral("/home"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        // The shared test server holds PulseAudio's name on the session bus; a second daemon that
        // finds it taken gives up.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        // A killed test must not leave its server running.
        m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_daemon.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                        QStringLiteral("--log-target=file:") + base + QStringLiteral("/pulse.log")});
        if (!m_daemon.waitForStarted(10000))
            return;
        qputenv("PULSE_SERVER", server.toUtf8());
        // An answer is what shows the server runs and the socket is its own, not a file left
        // behind. The socket's file comes with bind(), a moment before the server listens on it,
        // and a connection in between is refused: the answer is asked for until it comes.
        m_up = waitForSocket(socket, 10000) && waitForAnswer(10000);
    }
    ~PrivateSoundDevices()
    {
        if (m_hadServer)
            qputenv("PULSE_SERVER", m_oldServer);
        else
            qunsetenv("PULSE_SERVER");
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000)) {
                m_daemon.kill();
                m_daemon.waitForFinished(5000);
            }
        }
    }
    PrivateSoundDevices(const PrivateSoundDevices&) = delete;
    PrivateSoundDevices& operator=(const PrivateSoundDevices&) = delete;

    /// The server's process (a test may stop it to hold every stream).
    qint64 daemonPid() const { return m_daemon.processId(); }
    bool ok() const { return m_up; }

    /// The sink whose monitor is the program's microphone (play the singer into it).
    const QString feed = QStringLiteral("feed");
    /// The sink the program plays into.
    const QString speaker = QStringLiteral("out");

private:
    /// Waits until the file `path` is there (its folder watched by inotify), the daemon has ended
    /// (its pidfd becomes readable) or `ms` pass; true when the file is there.
    bool waitForSocket(const QString& path, int ms) const
    {
        const QByteArray file = QFile::encodeName(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch < 0)
            return false;
        const int daemon = int(::syscall(SYS_pidfd_open, pid_t(m_daemon.processId()), 0));
        const bool watched = ::inotify_add_watch(watch, folder.constData(), IN_CREATE | IN_MOVED_TO) >= 0;
        QElapsedTimer timer;
        timer.start();
        bool there = ::access(file.constData(), F_OK) == 0;
        while (watched && !there && timer.elapsed() < ms) {
            pollfd events[2] = {{watch, POLLIN, 0}, {daemon, POLLIN, 0}};
            const int woke = ::poll(events, daemon >= 0 ? 2 : 1, int(ms - timer.elapsed()));
            if (woke < 0 && errno != EINTR)
                break;
            if (woke > 0 && (events[1].revents & POLLIN) != 0)
                break; // the daemon ended
            char drained[4096];
            while (::read(watch, drained, sizeof drained) > 0) {
            }
            there = ::access(file.constData(), F_OK) == 0;
        }
        there = there || ::access(file.constData(), F_OK) == 0;
        if (daemon >= 0)
            ::close(daemon);
        ::close(watch);
        return there;
    }

    /// Asks the server for its information until it answers, the daemon has ended or `ms` pass;
    /// true when it answered.
    bool waitForAnswer(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!pactl({QStringLiteral("info")})) {
            // The pause between two asks, ended early by the daemon's end.
            if (m_daemon.state() == QProcess::NotRunning || m_daemon.waitForFinished(20) || timer.elapsed() >= ms)
                return false;
        }
        return true;
    }

    static bool pactl(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QProcess m_daemon;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    bool m_up = false;
};
