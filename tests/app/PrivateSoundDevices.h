#pragma once
// A microphone and a speaker of a test's own on the test sound server (scripts/test-services.sh):
// two null sinks; the program the test starts records from the first's monitor (PULSE_SOURCE)
// and plays into the second (PULSE_SINK), so that no other test's sound reaches its take and its
// playback reaches no other test's ears. The modules are unloaded again at the end.
//
// Thread contract: construct and destroy on the test's main thread, before and after the program
// runs (the environment variables are the process's).
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <utility>

class PrivateSoundDevices
{
public:
    PrivateSoundDevices()
    {
        const QString tag = QString::number(QCoreApplication::applicationPid());
        feed = QStringLiteral("lumarel_test_feed_") + tag;
        speaker = QStringLiteral("lumarel_test_out_") + tag;
        for (const auto& [name, channels] : {std::pair{feed, 1}, std::pair{speaker, 2}}) {
            QString index;
            if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + name,
                        QStringLiteral("rate=48000"), QStringLiteral("channels=%1").arg(channels),
                        QStringLiteral("norewinds=1")},
                       &index))
                return;
            modules << index;
        }
        qputenv("PULSE_SOURCE", (feed + QStringLiteral(".monitor")).toUtf8());
        qputenv("PULSE_SINK", speaker.toUtf8());
    }
    ~PrivateSoundDevices()
    {
        qunsetenv("PULSE_SOURCE");
        qunsetenv("PULSE_SINK");
        for (const QString& index : modules)
            pactl({QStringLiteral("unload-module"), index});
    }
    PrivateSoundDevices(const PrivateSoundDevices&) = delete;
    PrivateSoundDevices& operator=(const PrivateSoundDevices&) = delete;

    bool ok() const { return modules.size() == 2; }

    /// The sink whose monitor is the program's microphone (play the singer into it).
    QString feed;
    /// The sink the program plays into.
    QString speaker;

private:
    static bool pactl(const QStringList& arguments, QString* output = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return false;
        if (output != nullptr)
            *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        return true;
    }

    QStringList modules;
};
