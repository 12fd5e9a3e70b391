#pragma once
// Runs the real program in a mount namespace of its own, in which shell commands first mount what
// a test needs (a small tmpfs that fills up, a folder made read-only): what really fails for root,
// whom file modes do not stop. Nothing is mounted outside that namespace, so nothing is left
// mounted however the test ends.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace PrivateMounts {

/// Whether the program can be run so here (root, and unshare works).
inline bool available()
{
    if (::geteuid() != 0)
        return false;
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

/// A launcher for ProgramRun::setLauncher: runs `commands` (sh, may use the environment's
/// variables), then the program in their place.
inline QStringList launcher(const QString& commands)
{
    return {QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
            QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), commands + QStringLiteral(" && exec \"$@\""),
            QStringLiteral("sh")};
}

/// Commands that make the folder in variable `folderVariable` read-only, and keep the files in
/// `writableVariables` writable in it (as in a folder whose mode forbids new files).
inline QString readOnlyFolder(const QString& folderVariable, const QStringList& writableVariables = {})
{
    QString commands = QStringLiteral("mount --bind \"$%1\" \"$%1\" && mount -o remount,bind,ro \"$%1\"").arg(folderVariable);
    for (const QString& file : writableVariables)
        commands += QStringLiteral(" && mount --bind \"$%1\" \"$%1\" && mount -o remount,bind,rw \"$%1\"").arg(file);
    return commands;
}

/// Commands that mount a tmpfs of `kilobytes` over the folder in variable `folderVariable`.
inline QString smallDisk(const QString& folderVariable, int kilobytes)
{
    return QStringLiteral("mount -t tmpfs -o size=%1k lumarel-test \"$%2\"").arg(kilobytes).arg(folderVariable);
}

} // namespace PrivateMounts
