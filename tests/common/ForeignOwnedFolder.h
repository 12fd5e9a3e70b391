#pragma once
// A folder that belongs to another user, for tests of code that must leave such folders alone.
// Only root can bring one about: an unprivileged child ("nobody", uid 65534, through setpriv) makes
// it, as a neighbour on the same machine would, in a staging folder of this test that it may enter;
// it is then moved to where the test wants it.
#include "common/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <sys/stat.h>

namespace ForeignOwnedFolder {

inline constexpr unsigned otherUid = 65534;

// Lets "nobody" pass through every folder from `folder` (inside the test's root folder) up to the
// test's root folder; above that, the way must already be open. False when it is not.
inline bool openTheWay(const QString& folder)
{
    const QString root = QDir(TestEnv::root()).absolutePath();
    QString dir = QDir(folder).absolutePath();
    if (dir != root && !dir.startsWith(root + QLatin1Char('/')))
        return false;
    for (;; dir = QFileInfo(dir).absolutePath()) {
        struct stat st{};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
            return false;
        const bool ours = dir.size() >= root.size();
        if ((st.st_mode & S_IXOTH) == 0 &&
            (!ours || ::chmod(QFile::encodeName(dir).constData(), (st.st_mode & 07777) | S_IXOTH) != 0))
            return false;
        if (dir == QStringLiteral("/"))
            return true;
    }
}

// Makes `path` (missing; its parent existing, on the same volume as the test's root) a folder of
// uid 65534 with mode 0777, holding "theirs.txt" and "temp/theirs.txt" (also theirs). Answers an
// empty text on success, else why it could not be made (the caller skips then): not root, no
// setpriv, or a way the child cannot take.
inline QString make(const QString& path)
{
    if (!TestEnv::runningAsRoot())
        return QStringLiteral("only root can make a folder that belongs to another user");
    const QString staging = TestEnv::makeTempDir(QStringLiteral("foreign"));
    if (!QFile::setPermissions(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther) ||
        !openTheWay(staging))
        return QStringLiteral("the staging folder cannot be opened to another user");
    const QString made = staging + QStringLiteral("/made");
    QProcess child;
    child.setWorkingDirectory(QStringLiteral("/"));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(otherUid), QStringLiteral("--regid=%1").arg(otherUid),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                 QStringLiteral("-c"),
                 QStringLiteral("umask 0 && mkdir \"$1\" \"$1/temp\" && echo theirs > \"$1/theirs.txt\" && "
                                "echo theirs > \"$1/temp/theirs.txt\""),
                 QStringLiteral("sh"), made});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("setpriv could not make the folder: ") + QString::fromLocal8Bit(child.readAll());
    if (!QDir().rename(made, path))
        return QStringLiteral("the folder could not be moved to ") + path;
    return QString();
}

// Whether the folder and both of its files are still there, unchanged.
inline bool untouched(const QString& path)
{
    for (const QString& file : {QStringLiteral("/theirs.txt"), QStringLiteral("/temp/theirs.txt")}) {
        QFile f(path + file);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != "theirs\n")
            return false;
    }
    return QFileInfo(path).ownerId() == otherUid;
}

} // namespace ForeignOwnedFolder
