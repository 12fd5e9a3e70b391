#pragma once
// The curl processes running on this machine, found by a text in their command lines (/proc).
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace CurlProcesses {

/// The command lines (arguments joined by blanks) of running /usr/bin/curl processes that name
/// `needle`.
inline QStringList commandLines(const QString& needle)
{
    QStringList found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        QFile file("/proc/" + pid + "/cmdline");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray line = file.readAll();
        line.replace('\0', ' ');
        if (line.startsWith("/usr/bin/curl") && line.contains(needle.toUtf8()))
            found << QString::fromUtf8(line);
    }
    return found;
}

} // namespace CurlProcesses
