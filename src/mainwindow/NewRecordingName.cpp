#include "mainwindow/NewRecordingName.h"

#include <QDate>
#include <QLockFile>
#include <QSettings>

namespace NewRecordingNameDetail {
/// The last number this process handed out; the default when the settings hold none.
int lastNumber = 0;
} // namespace NewRecordingNameDetail

QString NewRecordingName::next(const QDate& today)
{
    // A lock file beside the settings file: a System V semaphore is removed by the process that
    // made it when that process lets it go, even while another instance still waits on it, and
    // then two instances can hand out one number.
    QLockFile lock(QSettings().fileName() + QStringLiteral(".recordingname.lock"));
    lock.setStaleLockTime(0); // stale only when its holder is gone
    lock.lock();
    int number = 1;
    const QString date = today.toString(QStringLiteral("yyyy-MM-dd"));
    {
        QSettings settings;
        // Another instance may have written since this process last read the file.
        settings.sync();
        settings.beginGroup(QStringLiteral("Settings"));
        if (settings.value(QStringLiteral("LastDate")).toString() == date)
            number = settings.value(QStringLiteral("FileNum"), NewRecordingNameDetail::lastNumber).toInt() + 1;
        NewRecordingNameDetail::lastNumber = number;
        settings.setValue(QStringLiteral("FileNum"), number);
        settings.setValue(QStringLiteral("LastDate"), date);
        settings.endGroup();
        // On disk before the next instance may read it.
        settings.sync();
    }
    lock.unlock();
    return QStringLiteral("%1%2_%3").arg(QStringLiteral("hv"), date).arg(number, 2, 10, QLatin1Char('0'));
}
