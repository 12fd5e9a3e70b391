#include "views/scales/ScaleCaptionTables.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace ScaleCaptionTablesDetail {

using Table = std::array<QString, scaleAxisKindCount>;

struct Tables
{
    Table full;
    Table first;
    Table second;
    Table third;
    Table unit;
    Table widest;
};

Tables& tables()
{
    static Tables storage;
    return storage;
}

// Source texts handed to translation, in kind order.
const std::array<const char*, scaleAxisKindCount> captions = {
    QT_TRANSLATE_NOOP("QObject", "Time (s)"),
    QT_TRANSLATE_NOOP("QObject", "Time (m:s)"),
    QT_TRANSLATE_NOOP("QObject", "Time (h:m:s)"),
    QT_TRANSLATE_NOOP("QObject", "Frequency (Hz)"),
    QT_TRANSLATE_NOOP("QObject", "Intensity (dB)"),
    "dB", // the same in every language
    QT_TRANSLATE_NOOP("QObject", "Amplitude"),
    QT_TRANSLATE_NOOP("QObject", "First Resonance Frequency"),
    QT_TRANSLATE_NOOP("QObject", "Second Resonance Frequency"),
    QT_TRANSLATE_NOOP("QObject", "Time (ms)"),
    QT_TRANSLATE_NOOP("QObject", "Contact Quotient"),
    QT_TRANSLATE_NOOP("QObject", "EGG cycle_time"),
    QT_TRANSLATE_NOOP("QObject", "dEGG cycle_time"),
    QT_TRANSLATE_NOOP("QObject", "Vibrato Rate (Hz)"),
    QT_TRANSLATE_NOOP("QObject", "Vibrato Extent (ct)"),
    QT_TRANSLATE_NOOP("QObject", "Distance (m)"),
};

const std::array<const char*, scaleAxisKindCount> widestSamples = {
    "00.000", "00:00.000", "10:00:00.000", "200000", "-144", "-144", "-1.00", "9999",
    "9999",   "00000.00",  "1.00",         "1.00",   "1.00", "",     "",      "100",
};

constexpr int decibelKind = static_cast<int>(ScaleAxisKind::Decibel);

QString shownWord(QString word)
{
    return word.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString trimmed(const QString& word)
{
    qsizetype begin = 0;
    qsizetype end = word.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (begin < end && blank(word[begin]))
        ++begin;
    while (end > begin && blank(word[end - 1]))
        --end;
    return word.mid(begin, end - begin);
}

const QString& entry(const Table& table, ScaleAxisKind kind)
{
    static const QString none;
    const int i = static_cast<int>(kind);
    return i >= 0 && i < scaleAxisKindCount ? table[static_cast<size_t>(i)] : none;
}

} // namespace ScaleCaptionTablesDetail

void ScaleCaptionTables::build(bool force)
{
    using namespace ScaleCaptionTablesDetail;
    Tables& t = tables();
    if (!force && !t.full[0].isEmpty())
        return;
    for (int kind = 0; kind < scaleAxisKindCount; ++kind) {
        const auto k = static_cast<size_t>(kind);
        const QString text = kind == decibelKind ? QString::fromLatin1(captions[k])
                                                 : QCoreApplication::translate("QObject", captions[k]);
        t.full[k] = text;
        t.first[k].clear();
        t.second[k].clear();
        t.third[k].clear();
        t.unit[k].clear();
        QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& word : words)
            word = trimmed(word);
        if (words.size() < 2) {
            t.first[k] = text;
            continue;
        }
        t.first[k] = shownWord(words[0]);
        t.second[k] = shownWord(words[1]);
        if (words.size() >= 3)
            t.third[k] = shownWord(words[2]);
        t.unit[k] = QString(words[1]).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    }
    for (int kind = 0; kind < scaleAxisKindCount; ++kind)
        t.widest[static_cast<size_t>(kind)] = QString::fromLatin1(widestSamples[static_cast<size_t>(kind)]);
}

QString ScaleCaptionTables::caption(ScaleAxisKind kind)
{
    return ScaleCaptionTablesDetail::entry(ScaleCaptionTablesDetail::tables().full, kind);
}

QString ScaleCaptionTables::unitCaption(ScaleAxisKind kind)
{
    return ScaleCaptionTablesDetail::entry(ScaleCaptionTablesDetail::tables().unit, kind);
}

QString ScaleCaptionTables::firstWord(ScaleAxisKind kind)
{
    return ScaleCaptionTablesDetail::entry(ScaleCaptionTablesDetail::tables().first, kind);
}

QString ScaleCaptionTables::secondWord(ScaleAxisKind kind)
{
    return ScaleCaptionTablesDetail::entry(ScaleCaptionTablesDetail::tables().second, kind);
}

QString ScaleCaptionTables::thirdWord(ScaleAxisKind kind)
{
    return ScaleCaptionTablesDetail::entry(ScaleCaptionTablesDetail::tables().third, kind);
}

QString ScaleCaptionTables::widestSample(ScaleAxisKind kind)
{
    return ScaleCaptionTablesDetail::entry(ScaleCaptionTablesDetail::tables().widest, kind);
}

QString ScaleCaptionTables::shownCaption(ScaleAxisKind kind, bool unitsOnly)
{
    return unitsOnly ? unitCaption(kind) : caption(kind);
}
