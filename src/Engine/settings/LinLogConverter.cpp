#include "Engine/settings/LinLogConverter.h"

#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteMath.h"
#include "core/StringTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace LinLogConverterImpl {

// Equal within a relative tolerance of 1e-9 (at least 1e-9 absolute).
bool nearlySame(double a, double b)
{
    return std::abs(a - b) <= std::max({std::abs(a), std::abs(b), 1.0}) * 1e-9;
}

} // namespace LinLogConverterImpl

LinLogConverter::LinLogConverter(double lowestFrequency) : m_lowestFrequency(lowestFrequency)
{
    setDefaults();
}

LinLogConverter::~LinLogConverter() = default;

void LinLogConverter::setDefaults()
{
    m_scaleMode = logarithmicMode;
    m_pixelLength = 100.0;
    m_pixelOrigin = 0.0;
    m_pixelEnd = 100.0;
    m_centrePixel = 50.0;
    m_sortRanges = true;
    m_countFromEnd = false;
    setRange(false, 16.0, 4186.0);
    m_changed = true;
}

void LinLogConverter::assignKeepingPixels(const LinLogConverter& other)
{
    if (m_pixelLength == other.m_pixelLength && m_countFromEnd == other.m_countFromEnd) {
        *this = other;
        return;
    }
    const double formerLength = m_pixelLength;
    const bool formerCountFromEnd = m_countFromEnd;
    *this = other;
    setNumPixels(NoteMath::truncToInt(formerLength));
    m_countFromEnd = formerCountFromEnd;
}

double LinLogConverter::frequencyToValue(double f) const
{
    if (!isLogarithmic())
        return f;
    return f > 0.0 ? std::log2(f * m_inverseWorkingMin) : 0.0;
}

double LinLogConverter::valueToFrequency(double value) const
{
    return isLogarithmic() ? std::exp2(value) * m_workingMin : value;
}

void LinLogConverter::setRange(bool snapToPianoKeys, double min, double max)
{
    if (!std::isfinite(min))
        min = 0.0;
    if (!std::isfinite(max))
        max = 0.0;
    if (isLogarithmic()) {
        min = std::max(min, m_lowestFrequency);
        max = std::max(max, m_lowestFrequency);
    }
    if (max < min && m_sortRanges)
        std::swap(min, max);
    if (std::abs(max - min) < 1.0)
        max = min + 1.0;

    m_requiredMin = min;
    m_requiredMax = max;
    m_adjustPianoKeys = snapToPianoKeys;

    if (snapToPianoKeys) {
        const FrequencyConverter& notes = FrequencyConverter::getInstance();
        if (min >= snapLowest && min <= snapHighest)
            min = notes.getKeyUnitFrequency(notes.getKeyPosition(notes.getNoteIndex(min, false)));
        if (max >= snapLowest && max <= snapHighest)
            max = notes.getKeyUnitFrequency(notes.getKeyPosition(notes.getNoteIndex(max, false)) + 4);
    }

    m_workingMin = min;
    m_inverseWorkingMin = 1.0 / min;
    if (isLogarithmic()) {
        m_minValue = min > 0.0 ? std::log2(min * m_inverseWorkingMin) : 0.0;
        m_maxValue = max > 0.0 ? std::log2(max * m_inverseWorkingMin) : 0.0;
    } else {
        m_minValue = min;
        m_maxValue = max;
    }
    m_valueSpan = m_maxValue - m_minValue;
    m_centreValue = (m_minValue + m_maxValue) / 2.0;
    m_valuePerPixel = m_valueSpan / m_pixelLength;
    m_pixelsPerValue = m_pixelLength / m_valueSpan;
    m_changed = true;
}

void LinLogConverter::setScaleMode(int mode, bool reapply)
{
    if (mode == m_scaleMode)
        return;
    m_scaleMode = mode;
    m_changed = true;
    if (reapply)
        setRange(true, m_requiredMin, m_requiredMax);
}

void LinLogConverter::recomputePixelFactors()
{
    m_valuePerPixel = m_valueSpan / m_pixelLength;
    m_pixelsPerValue = m_pixelLength / m_valueSpan;
}

void LinLogConverter::setNumPixels(int n)
{
    if (!(m_valueSpan > 0.0))
        m_valueSpan = 1.0;
    if (n < 2)
        n = 1;
    m_pixelOrigin = 0.0;
    m_pixelEnd = double(n);
    m_pixelLength = double(n);
    m_centrePixel = double(n) / 2.0;
    recomputePixelFactors();
}

void LinLogConverter::setPixelRange(double a, double b)
{
    if (!(m_valueSpan > 0.0))
        m_valueSpan = 1.0;
    if (a > b && m_sortRanges) {
        m_pixelOrigin = b;
        m_pixelEnd = a;
    } else {
        m_pixelOrigin = a;
        m_pixelEnd = b;
    }
    m_pixelLength = m_pixelEnd - m_pixelOrigin;
    m_centrePixel = m_pixelOrigin + m_pixelLength / 2.0;
    recomputePixelFactors();
}

bool LinLogConverter::scrollByPixels(double dx)
{
    double lower = pixelToFrequency(-dx);
    double upper = pixelToFrequency(m_pixelLength - dx);
    if (isLogarithmic()) {
        if (lower < m_lowestFrequency) {
            lower = m_lowestFrequency;
            upper = m_lowestFrequency * std::exp2(m_valueSpan);
        } else if (upper > maxLogFrequency) {
            lower = maxLogFrequency * std::exp2(-m_valueSpan);
            upper = maxLogFrequency;
        }
    } else {
        if (lower < m_lowestFrequency) {
            lower = m_lowestFrequency;
            upper = std::min(m_lowestFrequency + m_valueSpan, maxLinearFrequency);
        } else if (upper > maxLinearFrequency) {
            lower = std::max(maxLinearFrequency - m_valueSpan, m_lowestFrequency);
            upper = maxLinearFrequency;
        }
    }
    setRange(false, lower, upper);
    return true;
}

bool LinLogConverter::zoomAtPixel(bool allowBeyondMax, double pixel, double anchorFrequency, double factor)
{
    double lower = pixelToFrequency(pixel - pixel / factor);
    double upper = pixelToFrequency(pixel + (m_pixelLength - pixel) / factor);
    if (lower < m_lowestFrequency)
        upper += m_lowestFrequency - lower;
    if (upper > maxLogFrequency && !allowBeyondMax)
        return false;
    lower = std::max(m_lowestFrequency, lower);
    upper = std::min(maxLogFrequency, upper);
    if (!(lower < upper))
        return false;
    if (factor >= 1.0 && lower > 0.0 && upper > 0.0 && NoteMath::cents(upper, lower) <= minZoomCents)
        return false; // zooming in stops short of a minor third

    setRange(false, lower, upper);

    if (anchorFrequency != 0.0) {
        const int d = NoteMath::truncToInt(double(NoteMath::roundToInt(frequencyToPixel(anchorFrequency))) - pixel);
        if (d != 0)
            m_centrePixel -= double(d);
    }
    return true;
}

bool LinLogConverter::wheelZoom(FrequencyZoomState& state, double pixel, double key, double delta)
{
    using LinLogConverterImpl::nearlySame;
    const double lower = pixelToFrequency(m_pixelOrigin);
    const double upper = pixelToFrequency(m_pixelEnd);
    const bool continues = state.valid && nearlySame(key, state.key) && nearlySame(m_pixelLength, state.pixelLength)
                           && nearlySame(lower, state.lastLower) && nearlySame(upper, state.lastUpper);
    if (!continues) {
        state.startLower = state.lastLower = lower;
        state.startUpper = state.lastUpper = upper;
        state.anchorPixel = pixel;
        state.key = key;
        state.pixelLength = m_pixelLength;
        state.accumulatedDelta = 0.0;
        state.valid = true;
    }

    const double previousDelta = state.accumulatedDelta;
    state.accumulatedDelta += delta;

    LinLogConverter zoomed(*this);
    zoomed.setRange(false, state.startLower, state.startUpper);
    if (!zoomed.zoomAtPixel(true, state.anchorPixel, 0.0,
                            std::pow(wheelNotchFactor, state.accumulatedDelta / wheelNotch))) {
        state.accumulatedDelta = previousDelta;
        return false;
    }
    *this = zoomed;
    state.lastLower = pixelToFrequency(m_pixelOrigin);
    state.lastUpper = pixelToFrequency(m_pixelEnd);
    return true;
}

void LinLogConverter::centreOnFrequency(double f)
{
    const double pixel = frequencyToPixel(f);
    if (m_countFromEnd) {
        // The counted pixel grows where the axis pixel shrinks, so its distance from the centre
        // is the scroll that brings f there.
        scrollByPixels(double(NoteMath::truncToInt(countedPixel(pixel))) - m_centrePixel);
    } else {
        // On an axis counted from its origin the content must move the other way: from the
        // pixel of f toward the centre.
        scrollByPixels(m_centrePixel - double(NoteMath::truncToInt(pixel)));
    }
}

int LinLogConverter::getMinNoteRow() const
{
    return FrequencyConverter::getInstance().getNaturalNoteListRow(m_requiredMin);
}

int LinLogConverter::getMaxNoteRow() const
{
    return FrequencyConverter::getInstance().getNaturalNoteListRow(m_requiredMax);
}

void LinLogConverter::readXML(const XmlElement& element)
{
    int mode = linearMode;
    const XmlAttribute modeAttribute = element.findAttribute("scaleMode");
    if (!modeAttribute.isEmpty())
        mode = XmlValues::parseInt(modeAttribute.value()) != 0 ? logarithmicMode : linearMode;
    if (mode != m_scaleMode) {
        m_scaleMode = mode;
        m_changed = true;
    }
    getXmlDouble(m_requiredMin, element, "requiredMin");
    getXmlDouble(m_requiredMax, element, "requiredMax");
    getXmlBool(m_adjustPianoKeys, element, "adjustPianoKeys");
    // setRange clamps what the file holds (NaN, ends below the lowest frequency, reversed or
    // empty ranges) before any view sizes itself from the range.
    setRange(m_adjustPianoKeys, m_requiredMin, m_requiredMax);
}

void LinLogConverter::writeXML(XmlElement element)
{
    setXmlInt(element, "scaleMode", m_scaleMode);
    setXmlDouble(element, "requiredMin", m_requiredMin);
    setXmlDouble(element, "requiredMax", m_requiredMax);
    setXmlBool(element, "adjustPianoKeys", m_adjustPianoKeys);
}

std::string LinLogConverter::getDescription() const
{
    StringTable* table = StringTable::instance();
    if (table == nullptr)
        return std::string();
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    const std::string lowerName = notes.getNoteName(notes.getNoteIndex(m_requiredMin, false));
    const std::string upperName = notes.getNoteName(notes.getNoteIndex(m_requiredMax, false));
    std::string text;
    table->formatStdText(StringTable::STR_RANGE_DESCRIPTION, text, lowerName.c_str(), upperName.c_str(),
                         NoteMath::truncToInt(m_requiredMin + 0.5), NoteMath::truncToInt(m_requiredMax + 0.5),
                         isLogarithmic() ? "log" : "lin");
    return text;
}
