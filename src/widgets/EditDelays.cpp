#include "widgets/EditDelays.h"

#include <QSettings>

int EditDelays::percent()
{
    const QSettings settings;
    bool ok = false;
    const int value = settings.value(QStringLiteral("Tuning/EditDelayPercent"), 100).toInt(&ok);
    return ok && value >= 0 ? value : 100;
}

int EditDelays::scaled(int ms)
{
    return int(qint64(ms) * percent() / 100);
}
