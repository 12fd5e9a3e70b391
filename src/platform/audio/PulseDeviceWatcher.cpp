#include "platform/audio/PulseDeviceWatcher.h"

#include "platform/process/ChildProcessDeath.h"

#include <QDebug>

PulseDeviceWatcher::PulseDeviceWatcher()
{
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    QObject::connect(&process, &QProcess::errorOccurred, [](QProcess::ProcessError error) {
        qWarning("PulseDeviceWatcher: pactl subscribe failed (%d); device changes are not watched",
                 static_cast<int>(error));
    });
    // pactl runs until it is killed: when the program is killed or crashes, the destructor never
    // runs, and the orphan would keep its connection to the sound server for good (a server takes
    // only so many). The kernel ends it with the program instead.
    ChildProcessDeath::endWithProgram(process);
    process.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")}, QIODevice::ReadOnly);
}

PulseDeviceWatcher::~PulseDeviceWatcher()
{
    process.disconnect();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Bounded: a child that does not go away must not hold the program's exit.
        if (!process.waitForFinished(2000))
            qWarning("PulseDeviceWatcher: pactl did not exit within 2000 ms");
    }
}

bool PulseDeviceWatcher::isDeviceEvent(const QByteArray& line)
{
    // "Event 'new' on sink #3", "Event 'remove' on source #7", "Event 'change' on server #-1".
    const bool addOrRemove = line.contains("'new'") || line.contains("'remove'");
    if (addOrRemove &&
        (line.contains(" on sink #") || line.contains(" on source #") || line.contains(" on card #")))
        return true;
    return line.contains("'change' on server");
}

void PulseDeviceWatcher::readLines()
{
    partial += process.readAllStandardOutput();
    bool changed = false;
    for (qsizetype end = partial.indexOf('\n'); end >= 0; end = partial.indexOf('\n')) {
        changed = isDeviceEvent(partial.left(end)) || changed;
        partial.remove(0, end + 1);
    }
    if (changed)
        notify();
}
