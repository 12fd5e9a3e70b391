#include "views/voicerange/AmbitusStaff.h"

#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

namespace AmbitusStaff {

namespace {

// Staff offsets of the pitch classes C .. B; A, A-sharp and B count to the octave of their C.
constexpr int staffOffsets[12] = {6, 9, 10, 13, 14, 18, 21, 22, 25, -2, 1, 2};
// Diatonic ordinal of each pitch class within its octave, -1 for the black keys.
constexpr int naturalOrdinal[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
constexpr int naturalClass[7] = {0, 2, 4, 5, 7, 9, 11};
// Enough for any real axis (1 Hz doubled 64 times is far beyond every frequency range).
constexpr int maxOctaveSteps = 64;

int floorDiv(int a, int b)
{
    return int(std::floor(double(a) / double(b)));
}

int pitchClass(int note)
{
    return ((note % 12) + 12) % 12;
}

} // namespace

int staffPosition(int note)
{
    const int cls = pitchClass(note);
    int octave = floorDiv(note, 12);
    if (cls < 9)
        --octave;
    return 28 * octave + 21 + staffOffsets[cls];
}

int diatonicStep(int note)
{
    const int ordinal = naturalOrdinal[pitchClass(note)];
    return ordinal < 0 ? -1 : 7 * floorDiv(note, 12) + ordinal;
}

double positionFrequency(double q)
{
    const double a4 = FrequencyConverter::getInstance().getNoteFrequency(FrequencyConverter::concertAIndex);
    return a4 * std::pow(2.0, -4.75) * std::pow(2.0, q / 28.0);
}

double stepFrequency(int step)
{
    const int note = 12 * floorDiv(step, 7) + naturalClass[((step % 7) + 7) % 7];
    return positionFrequency(staffPosition(note) + 2);
}

NotePlacement placeNote(int note, bool preferSharps)
{
    NotePlacement placement;
    placement.position = staffPosition(note);
    if (diatonicStep(note) >= 0) {
        placement.step = diatonicStep(note);
        placement.kind = 5;
    } else if (preferSharps) {
        placement.step = diatonicStep(note - 1);
        placement.kind = 6;
    } else {
        placement.step = diatonicStep(note + 1);
        placement.kind = 7;
    }
    return placement;
}

std::vector<int> ledgerSteps(int step, bool horizontal, int* drawnStep)
{
    std::vector<int> lines;
    int drawn = step;
    if (step == middleCStep) {
        lines.push_back(step);
    } else if (step <= 17) {
        if (horizontal && step < 10)
            drawn = step + 7;
        for (int s = drawn + (drawn & 1); s <= 16; s += 2)
            lines.push_back(s);
    } else if (step >= 39) {
        if (horizontal && step > 46)
            drawn = step - 7;
        for (int s = drawn - (drawn & 1); s >= 40; s -= 2)
            lines.push_back(s);
    }
    if (drawnStep != nullptr)
        *drawnStep = drawn;
    return lines;
}

void visibleRange(const LinLogConverter& converter, double* low, double* high)
{
    const double a = converter.valueToFrequency(converter.getMinValue());
    const double b = converter.valueToFrequency(converter.getMaxValue());
    *low = std::min(a, b);
    *high = std::max(a, b);
}

std::vector<double> centreOctaves(double centre, double low, double high)
{
    std::vector<double> centres;
    if (!(centre > 0.0) || !std::isfinite(centre))
        return centres;
    const double lo = std::isfinite(low) ? std::max(low, 1.0) : 1.0;
    const double hi = std::isfinite(high) ? std::max(high, lo) : lo;
    double c = centre;
    for (int k = 0; k < maxOctaveSteps && c > 2.0 * lo; ++k)
        c *= 0.5;
    for (int k = 0; k < maxOctaveSteps && c <= hi; ++k) {
        centres.push_back(c);
        c *= 2.0;
    }
    return centres;
}

int axisPixel(const LinLogConverter& converter, double frequency)
{
    return NoteMath::roundToInt(converter.countedPixel(converter.frequencyToPixel(frequency)));
}

namespace {

// Whether a range with these outer bounds covers the point along the axis; fills the hit's
// rectangle across the column or row [from, to].
bool coversAlongAxis(const LinLogConverter& converter, bool vertical, double outerStart, double outerEnd, int from,
                     int to, int x, int y, RangeHit* hit)
{
    const int a = axisPixel(converter, outerStart);
    const int b = axisPixel(converter, outerEnd);
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    const int along = vertical ? y : x;
    if (along < lo || along > hi)
        return false;
    if (vertical) {
        hit->rectLeft = from;
        hit->rectRight = to;
        hit->rectTop = lo;
        hit->rectBottom = hi;
    } else {
        hit->rectLeft = lo;
        hit->rectRight = hi;
        hit->rectTop = from;
        hit->rectBottom = to;
    }
    return true;
}

} // namespace

RangeHit rangeAt(const Options::AmbitusData& profile, const LinLogConverter& converter, bool vertical, int width,
                 int height, int x, int y)
{
    RangeHit hit;
    const int n = int(profile.ranges.size());
    if (n == 0)
        return hit;
    const int c = (vertical ? width : height) / n;
    if (c < 3)
        return hit;
    for (int i = 0; i < n; ++i) {
        // Columns run in list order; rows from the top hold the list from its end.
        const int index = vertical ? i : n - 1 - i;
        const Options::AmbitusData::Range& range = profile.ranges[static_cast<std::size_t>(index)];
        if (!(range.center > 0.0))
            continue;
        const int from = c * i + 1;
        const int to = c * i + c - 1;
        const int across = vertical ? x : y;
        if (across < from || across > to)
            continue;
        if (profile.displayMode != Options::AmbitusData::DisplayByCenter) {
            if (!coversAlongAxis(converter, vertical, range.outerStart, range.outerEnd, from, to, x, y, &hit))
                return RangeHit();
            const bool inside = range.center >= range.innerStart && range.center <= range.innerEnd;
            hit.toneHz = inside ? range.center : (range.innerStart + range.innerEnd) / 2.0;
            hit.index = index;
            return hit;
        }
        double low = 0.0;
        double high = 0.0;
        visibleRange(converter, &low, &high);
        for (double centre : centreOctaves(range.center, low, high)) {
            Options::AmbitusData::Range octave = range;
            octave.center = centre;
            octave.applyCentRadius(profile.centRadius);
            if (coversAlongAxis(converter, vertical, octave.outerStart, octave.outerEnd, from, to, x, y, &hit)) {
                hit.toneHz = centre;
                hit.index = index;
                return hit;
            }
        }
        return RangeHit();
    }
    return hit;
}

} // namespace AmbitusStaff
