#include "core/RecentItemsList.h"

#include <QSettings>

void RecentItemsList::add(const QString& text) const
{
    QStringList list = items();
    list.removeAll(text);
    list.prepend(text);
    while (list.size() > maximum)
        list.removeLast();
    QSettings().setValue(key, list);
}

void RecentItemsList::remove(const QString& text) const
{
    QStringList list = items();
    list.removeAll(text);
    QSettings().setValue(key, list);
}

QStringList RecentItemsList::items() const
{
    return QSettings().value(key).toStringList();
}

const RecentItemsList& RecentItemsList::recentFiles()
{
    static const RecentItemsList list(QStringLiteral("recentFileList"), 10);
    return list;
}
