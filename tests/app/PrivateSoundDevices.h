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
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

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
        script.write("load-module module-native-protocol-unix auth-anonymous=1\n"
                     "load-module module-null-sink sink_name=feed rate=48000 channels=1 norewinds=1\n"
                     "load-module module-remap-source source_name=mic master=feed.monitor "
                     "source_properties=device.description=Private_Mic\n"
                     "load-module module-null-sink sink_name=out rate=48000 channels=2 norewinds=1\n"
                     "set-default-sink out\n"
                     "set-default-source mic\n");
        script.close();
        m_oldServer = qgetenv("PULSE_SERVER");
        m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
        const QString server = QStringLiteral("unix:") + base + QStringLiteral("/run/pulse/native");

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
        for (int attempt = 0; attempt < 200 && !m_up; ++attempt) {
            m_up = pactl({QStringLiteral("info")});
            if (!m_up && m_daemon.state() == QProcess::NotRunning)
                break;
            if (!m_up)
                QThread::msleep(50);
        }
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
