#include "views/voicerange/AmbitusViewSizeCalculator.h"

#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/CDPI.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>

namespace {

QString glyphs(std::initializer_list<char16_t> codes)
{
    QString s;
    for (char16_t c : codes)
        s.append(QChar(c));
    return s;
}

// Staff geometry: positions in 1/28 octave; the offsets of the classes C .. B.
constexpr int staffOffsets[12] = {6, 9, 10, 13, 14, 18, 21, 22, 25, -2, 1, 2};
constexpr double baseSizeFactor = 8.428571428571429;

int staffPosition(int n)
{
    const int pitchClass = ((n % 12) + 12) % 12;
    int octave = int(std::floor(n / 12.0));
    if (pitchClass < 9)
        --octave;
    return 28 * octave + 21 + staffOffsets[pitchClass];
}

} // namespace

const QString& AmbitusViewSizeCalculator::noteGlyph() { static const QString s = glyphs({0xF0DF}); return s; }
const QString& AmbitusViewSizeCalculator::sharpNoteGlyphs() { static const QString s = glyphs({0xF023, 0xF0DF}); return s; }
const QString& AmbitusViewSizeCalculator::flatNoteGlyphs() { static const QString s = glyphs({0xF062, 0xF0DF}); return s; }
const QString& AmbitusViewSizeCalculator::clefSharpNoteGlyphs()
{
    static const QString s = glyphs({0xF026, 0xF023, 0xF0DF});
    return s;
}
const QString& AmbitusViewSizeCalculator::sharpGlyph() { static const QString s = glyphs({0xF023}); return s; }
const QString& AmbitusViewSizeCalculator::flatGlyph() { static const QString s = glyphs({0xF062}); return s; }
const QString& AmbitusViewSizeCalculator::trebleClefGlyph() { static const QString s = glyphs({0xF026}); return s; }
const QString& AmbitusViewSizeCalculator::bassClefGlyph() { static const QString s = glyphs({0xF03F}); return s; }
const QString& AmbitusViewSizeCalculator::octaveUpGlyph() { static const QString s = glyphs({0xF0C3}); return s; }
const QString& AmbitusViewSizeCalculator::octaveDownGlyph() { static const QString s = glyphs({0xF0D7}); return s; }
const QString& AmbitusViewSizeCalculator::dotSpaceGlyphs() { static const QString s = glyphs({0xF02E, 0x0020}); return s; }

double AmbitusViewSizeCalculator::staffFrequency(int noteIndex)
{
    const double a4 = FrequencyConverter::getInstance().getNoteFrequency(FrequencyConverter::concertAIndex);
    const double f0 = a4 * std::pow(2.0, -4.75);
    return f0 * std::pow(2.0, (staffPosition(noteIndex) + 2) / 28.0);
}

AmbitusViewSizeCalculator::AmbitusViewSizeCalculator(LinLogConverter* conv)
    : converter(conv)
{
}

bool AmbitusViewSizeCalculator::isVertical() const
{
    return converter != nullptr && converter->getCountFromEnd();
}

void AmbitusViewSizeCalculator::readOptions(const Options::WindowLayout& options, int* stepDistance, int* widthLimit)
{
    const double ratio = CDPI::devicePixelRatio();
    *stepDistance = int(options.staveDistance * ratio);
    *widthLimit = int(options.maxStaffWidth * ratio);
}

int AmbitusViewSizeCalculator::preferredExtent()
{
    return preferredExtent(Options::SkarnelOptions::getInstance().windowLayout);
}

int AmbitusViewSizeCalculator::preferredExtent(const Options::WindowLayout& options)
{
    int d = 0;
    int w = 0;
    readOptions(options, &d, &w);
    if (isVertical())
        return w;
    int result = 0;
    return layout(&result, d, w) ? result : 0;
}

void AmbitusViewSizeCalculator::update(int* result)
{
    int d = 0;
    int w = 0;
    readOptions(Options::SkarnelOptions::getInstance().windowLayout, &d, &w);
    layout(result, d, w);
}

bool AmbitusViewSizeCalculator::layout(int* result, int stepDistance, int widthLimit)
{
    const bool vertical = isVertical();
    double base;
    if (vertical) {
        const double e4 = converter->countedPixel(converter->frequencyToPixel(staffFrequency(52)));
        const double g4 = converter->countedPixel(converter->frequencyToPixel(staffFrequency(55)));
        base = std::abs(e4 - g4) * baseSizeFactor + 0.5;
    } else {
        base = stepDistance * 2 * baseSizeFactor + 0.5;
    }
    staffFont = QFont(QString::fromLatin1(fontFamily));
    valid = false;
    const int pixelSize = int(int(base) / 2.22);
    if (pixelSize == 0)
        return false;

    staffFont.setPixelSize(pixelSize);
    const QFontMetricsF metrics(staffFont);
    const QRectF clefRect = metrics.boundingRect(clefSharpNoteGlyphs());
    smallStaffFont = staffFont;
    smallStaffFont.setPixelSize(std::max(1, int(pixelSize / 1.5)));

    const double needed = clefRect.width() + 3.0;
    double width = needed;
    glyphScale = 1.0;
    if (vertical && needed > widthLimit) {
        glyphScale = widthLimit / needed;
        width = widthLimit;
    }

    const QFontMetrics intMetrics(staffFont);
    ascent = intMetrics.ascent();
    noteAdvance = intMetrics.horizontalAdvance(noteGlyph());
    sharpNoteAdvance = intMetrics.horizontalAdvance(sharpNoteGlyphs());
    flatNoteAdvance = intMetrics.horizontalAdvance(flatNoteGlyphs());
    clefAdvance = intMetrics.horizontalAdvance(clefSharpNoteGlyphs().left(2));
    noteWidth = NoteMath::roundToInt(noteAdvance * glyphScale);
    sharpNoteWidth = NoteMath::roundToInt(sharpNoteAdvance * glyphScale);
    flatNoteWidth = NoteMath::roundToInt(flatNoteAdvance * glyphScale);
    clefWidth = NoteMath::roundToInt(clefAdvance * glyphScale);
    halfNoteWidth = noteWidth / 2;
    valid = true;
    if (result != nullptr)
        *result = vertical ? int(width) : 50 * stepDistance;
    return true;
}

int AmbitusViewSizeCalculator::noteHeadWidth() const
{
    return isVertical() ? int(noteAdvance * glyphScale) : 0;
}

int AmbitusViewSizeCalculator::accidentalNoteWidth(bool sharp) const
{
    if (!isVertical())
        return 0;
    return int((sharp ? sharpNoteAdvance : flatNoteAdvance) * glyphScale);
}

int AmbitusViewSizeCalculator::extentToStepDistance(int extent)
{
    return int(extent / 50.0 + 0.5);
}

int AmbitusViewSizeCalculator::stepDistanceToExtent(int stepDistance)
{
    return int(stepDistance * 50.0);
}
