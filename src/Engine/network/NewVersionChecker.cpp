#include "Engine/network/NewVersionChecker.h"

#include <QDebug>
#include <QList>

#include <cstdlib>

namespace NewVersionChecker_detail {

// Pieces between dots; runs of dots and dots at the ends make no empty piece.
QList<QByteArray> pieces(const QByteArray& text)
{
    QList<QByteArray> out;
    for (const QByteArray& piece : text.split('.'))
        if (!piece.isEmpty())
            out << piece;
    return out;
}

} // namespace NewVersionChecker_detail

namespace NewVersionChecker {

int handleResult(const QByteArray& runningVersion, QByteArray& reply, QByteArray& releaseVersion)
{
    const qsizetype open = reply.indexOf("<version>");
    const qsizetype close = reply.indexOf("</version>");
    if (open < 0 || close < 0 || open >= close) {
        qWarning() << "NewVersionChecker::handleResult(): No version tags in reply, content was:\n" << reply;
        return Problem;
    }
    const qsizetype start = open + 9;
    QByteArray between = reply.mid(start, std::max<qsizetype>(0, close - start));
    reply = between;
    const qsizetype nul = between.indexOf('\0');
    releaseVersion = nul >= 0 ? between.left(nul) : between;

    const QList<QByteArray> running = NewVersionChecker_detail::pieces(runningVersion);
    const QList<QByteArray> release = NewVersionChecker_detail::pieces(releaseVersion);
    if (running.size() != 4 || release.size() != 4) {
        qWarning() << "NewVersionChecker::handleResult(): invalid segments in reply, content was:\n" << between;
        return Problem;
    }
    const int runningBuild = std::atoi(running[3].constData());
    const int releaseBuild = std::atoi(release[3].constData());
    return runningBuild >= releaseBuild ? UpToDate : NewerAvailable;
}

} // namespace NewVersionChecker
