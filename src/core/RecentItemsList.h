#pragma once
// RecentItemsList: a most-recent-first list of texts (file paths) kept as a string list under one
// QSettings key, at most `maximum` entries long. Every operation reads and writes the stored list,
// so several windows or instances see one list.
//
// Threads: main thread (QSettings of the default organisation).
#include <QString>
#include <QStringList>

class RecentItemsList
{
public:
    RecentItemsList(const QString& key, int maximum) : key(key), maximum(maximum) {}

    /// Puts `text` at the front (removing it elsewhere) and drops entries beyond the maximum.
    void add(const QString& text) const;
    /// Removes every entry equal to `text`.
    void remove(const QString& text) const;
    /// The stored list, most recent first.
    QStringList items() const;

    /// The main window's recent files: key "recentFileList", at most 10.
    static const RecentItemsList& recentFiles();

    QString key;
    int maximum;
};
