#include "Engine/network/NewVersionChecker.h"

#include "Engine/network/WebRequest.h"

#include <QDebug>
#include <QList>

#include <cctype>
#include <limits>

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

// The number a piece starts with, read as C's atoi reads it (leading blanks, an optional sign,
// then digits up to the first other character; none: 0), held at the ends of the range instead
// of overflowing.
qint64 leadingNumber(const QByteArray& piece)
{
    qsizetype i = 0;
    while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i])))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
        negative = piece[i++] == '-';
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i) {
        const int digit = piece[i] - '0';
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
    }
    return negative ? -value : value;
}

// The log shows what a reply held, as an excerpt: a broken service may send anything, of any size.
void warn(const char* text, const QByteArray& content)
{
    qWarning().noquote() << text << QLatin1Char('"') + WebRequest::logExcerpt(content) + QLatin1Char('"');
}

} // namespace NewVersionChecker_detail

namespace NewVersionChecker {

using namespace NewVersionChecker_detail;

int handleResult(const QByteArray& runningVersion, QByteArray& reply, QByteArray& releaseVersion)
{
    const qsizetype open = reply.indexOf("<version>");
    const qsizetype close = reply.indexOf("</version>");
    if (open < 0 || close < 0 || open >= close) {
        warn("NewVersionChecker::handleResult(): No version tags in reply, content was:\n", reply);
        return Problem;
    }
    const qsizetype start = open + 9;
    QByteArray between = reply.mid(start, std::max<qsizetype>(0, close - start));
    reply = between;
    const qsizetype nul = between.indexOf('\0');
    releaseVersion = nul >= 0 ? between.left(nul) : between;

    const QList<QByteArray> running = pieces(runningVersion);
    const QList<QByteArray> release = pieces(releaseVersion);
    if (running.size() != 4 || release.size() != 4) {
        warn("NewVersionChecker::handleResult(): invalid segments in reply, content was:\n", between);
        return Problem;
    }
    // major, minor, patch and build in this order: the first that differs decides.
    for (int i = 0; i < 4; ++i) {
        const qint64 ours = leadingNumber(running[i]);
        const qint64 theirs = leadingNumber(release[i]);
        if (ours != theirs)
            return ours > theirs ? UpToDate : NewerAvailable;
    }
    return UpToDate;
}

} // namespace NewVersionChecker
