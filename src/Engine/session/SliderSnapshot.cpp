#include "Engine/session/SliderSnapshot.h"

#include "Engine/session/Slider.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

namespace SliderSnapshotMerge {

/// Shorter stretches than this (seconds) are boundaries of one instant, not notes.
constexpr double minimumStretch = 0.001;

double centsBetween(double a, double b)
{
    return a > 0.0 && b > 0.0 ? NoteMath::cents(a, b) : 120000.0;
}

} // namespace SliderSnapshotMerge

void SliderSnapshot::addEntry(const SliderSnapshotEntry& entry)
{
    entries.push_back(entry);
    count = int(entries.size());
}

void SliderSnapshot::sortEntries()
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SliderSnapshotEntry& a, const SliderSnapshotEntry& b) { return a.begin < b.begin; });
}

float SliderSnapshot::lastEnd() const
{
    return entries.empty() ? 0.0f : entries.back().end;
}

void SliderSnapshot::mergeSimultaneous(bool snap)
{
    using namespace SliderSnapshotMerge;
    sortEntries();
    std::vector<double> boundaries;
    boundaries.reserve(entries.size() * 2);
    for (const SliderSnapshotEntry& entry : entries) {
        boundaries.push_back(entry.begin);
        boundaries.push_back(entry.end);
    }
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());

    std::vector<SliderSnapshotEntry> merged;
    std::vector<double> sounding;
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const double a = boundaries[i];
        const double b = boundaries[i + 1];
        if (b - a < minimumStretch)
            continue;
        sounding.clear();
        for (const SliderSnapshotEntry& entry : entries) {
            if (entry.begin < b - minimumStretch && entry.end > a + minimumStretch)
                sounding.push_back(entry.fundamental);
        }
        if (sounding.empty())
            continue;
        std::sort(sounding.begin(), sounding.end());
        double f = sounding[0];
        int overtones = 0;
        if (sounding.size() >= 2) {
            const long k = sounding[0] > 0.0 ? std::max(1L, std::lround(sounding[1] / sounding[0])) : 1L;
            overtones = int(std::min<long>(k - 1, Slider::maxLineCount));
            if (snap && k > 1)
                f = FrequencyConverter::getInstance().roundToNoteFrequency(sounding[1]) / double(k);
        }
        if (!merged.empty()) {
            SliderSnapshotEntry& previous = merged.back();
            if (std::fabs(centsBetween(previous.fundamental, f)) <= 1.0 && previous.numOvertones == overtones
                && std::fabs(double(previous.end) - a) <= minimumStretch) {
                previous.end = float(b);
                continue;
            }
        }
        SliderSnapshotEntry entry;
        entry.fundamental = float(f);
        entry.begin = float(a);
        entry.end = float(b);
        entry.numOvertones = std::int16_t(overtones);
        merged.push_back(entry);
    }
    entries = std::move(merged);
    count = int(entries.size());
}
