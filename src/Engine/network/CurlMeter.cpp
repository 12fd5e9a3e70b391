#include "CurlMeter.h"

#include <QRegularExpression>

namespace {

// Longer than any meter line: a line this long is something else and is not kept.
constexpr qsizetype longestLine = 512;

int percentOf(const QString& line)
{
    // The heading begins with "%"; a meter line with its total percentage.
    static const QRegularExpression percent("^\\s*(\\d+)\\s");
    const QRegularExpressionMatch match = percent.match(line);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

int CurlMeter::feed(const QString& piece)
{
    m_open += piece;
    int value = -1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (m_open[i] != u'\r' && m_open[i] != u'\n')
            continue;
        const int found = percentOf(m_open.mid(start, i - start));
        if (found >= 0)
            value = found;
        start = i + 1;
    }
    m_open.remove(0, start);
    if (m_open.size() > longestLine)
        m_open.clear();
    const int open = percentOf(m_open);
    return open >= 0 ? open : value;
}
