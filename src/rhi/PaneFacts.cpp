#include "rhi/PaneFacts.h"

#include "Engine/settings/LinLogConverter.h"

#include <algorithm>

namespace {
// QString::number never uses the locale: a point and no group separators on every system.
QString factNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace

QString PaneFacts::number(double value, int decimals)
{
    return factNumber(value, decimals);
}

void PaneFacts::add(const QString& key, const QString& value)
{
    m_pairs.append(key + QStringLiteral(": ") + value);
}

void PaneFacts::addNumber(const QString& key, double value, int decimals, const QString& unit)
{
    add(key, unit.isEmpty() ? factNumber(value, decimals) : factNumber(value, decimals) + QLatin1Char(' ') + unit);
}

void PaneFacts::addSeconds(const QString& key, std::optional<double> seconds)
{
    if (seconds)
        addNumber(key, *seconds, 6, QStringLiteral("s"));
    else
        add(key, QStringLiteral("none"));
}

void PaneFacts::addSpan(const QString& key, std::optional<std::pair<double, double>> seconds)
{
    if (seconds)
        add(key, factNumber(seconds->first, 6) + QStringLiteral(" to ") + factNumber(seconds->second, 6) + QStringLiteral(" s"));
    else
        add(key, QStringLiteral("none"));
}

void PaneFacts::addNotes(const QString& key, std::vector<int> noteIndices)
{
    std::sort(noteIndices.begin(), noteIndices.end());
    noteIndices.erase(std::unique(noteIndices.begin(), noteIndices.end()), noteIndices.end());
    QStringList numbers;
    // The converter counts from C0; MIDI counts from the C an octave below.
    for (int note : noteIndices)
        numbers.append(QString::number(note + 12));
    add(key, numbers.isEmpty() ? QStringLiteral("none") : numbers.join(QLatin1Char(' ')));
}

void PaneFacts::addTimeAxis(bool horizontal, double start, double end, int pixels, std::optional<double> cursor,
                            std::optional<std::pair<double, double>> selection, std::optional<double> playhead)
{
    add(QStringLiteral("time axis"), horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"));
    addSeconds(QStringLiteral("time start"), start);
    addSeconds(QStringLiteral("time end"), end);
    // Ten significant digits: a column of a long recording still converts to the right frame.
    add(QStringLiteral("seconds per pixel"), QString::number(pixels > 0 ? (end - start) / pixels : 0.0, 'g', 10));
    addSeconds(QStringLiteral("cursor"), cursor);
    addSpan(QStringLiteral("selection"), selection);
    addSeconds(QStringLiteral("playhead"), playhead);
}

void PaneFacts::addFrequencyAxis(bool vertical, bool logarithmic, double low, double high)
{
    add(QStringLiteral("frequency axis"), vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
    add(QStringLiteral("frequency scale"), logarithmic ? QStringLiteral("logarithmic") : QStringLiteral("linear"));
    addNumber(QStringLiteral("frequency low"), low, 3, QStringLiteral("Hz"));
    addNumber(QStringLiteral("frequency high"), high, 3, QStringLiteral("Hz"));
}

void PaneFacts::addFrequencyAxis(bool vertical, const LinLogConverter& axis)
{
    addFrequencyAxis(vertical, axis.isLogarithmic(), axis.pixelToFrequency(axis.getPixelOrigin()),
                     axis.pixelToFrequency(axis.getPixelEnd()));
}

void PaneFacts::addLevelAxis(bool vertical, double top, double bottom, bool decibels)
{
    add(QStringLiteral("level axis"), vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"));
    const QString unit = decibels ? QStringLiteral("dB") : QString();
    addNumber(QStringLiteral("level top"), top, decibels ? 2 : 4, unit);
    addNumber(QStringLiteral("level bottom"), bottom, decibels ? 2 : 4, unit);
}

void PaneFacts::PitchLine::add(double seconds, double hz)
{
    if (points == 0) {
        startSeconds = seconds;
        startHz = hz;
        lowHz = hz;
        highHz = hz;
    }
    ++points;
    endSeconds = seconds;
    endHz = hz;
    lowHz = std::min(lowHz, hz);
    highHz = std::max(highHz, hz);
}

void PaneFacts::addPitchLine(const PitchLine& line)
{
    if (line.points == 0) {
        add(QStringLiteral("pitch line"), QStringLiteral("none"));
        return;
    }
    addNumber(QStringLiteral("pitch line"), line.points, 0, QStringLiteral("points"));
    const auto point = [](double hz, double seconds) {
        return factNumber(hz, 2) + QStringLiteral(" Hz at ") + factNumber(seconds, 6) + QStringLiteral(" s");
    };
    add(QStringLiteral("pitch line start"), point(line.startHz, line.startSeconds));
    add(QStringLiteral("pitch line end"), point(line.endHz, line.endSeconds));
    add(QStringLiteral("pitch line range"),
        factNumber(line.lowHz, 2) + QStringLiteral(" to ") + factNumber(line.highHz, 2) + QStringLiteral(" Hz"));
}
