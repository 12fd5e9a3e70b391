#include "mainwindow/NewRecordingName.h"

#include <QDate>
#include <QSettings>
#include <QSystemSemaphore>

namespace NewRecordingNameDetail {
/// The last number this process handed out; the default when the settings hold none.
int lastNumber = 0;
} // namespace NewRecordingNameDetail

QString NewRecordingName::next(const QDate& today)
{
    QSystemSemaphore lock(QStringLiteral("{38E70B3B-34CC-4CC9-9526-14A624E9320F}"), 1, QSystemSemaphore::Open);
    lock.acquire();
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
    lock.release();
    return QStringLiteral("%1%2_%3").arg(QStringLiteral("hv"), date).arg(number, 2, 10, QLatin1Char('0'));
}
