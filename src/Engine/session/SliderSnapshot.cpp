#include "Engine/session/SliderSnapshot.h"

#include "Engine/session/Slider.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <queue>
#include <set>
#include <utility>
#include <vector>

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

    // One sweep over the stretches: an entry starts to sound in the first stretch that ends after
    // its begin and stops in the first that starts at or after its end (both only ever move
    // forward), so each entry goes in and out once. Looking at every entry for every stretch took
    // minutes for the hundred thousand notes of a large file.
    std::vector<SliderSnapshotEntry> merged;
    std::multiset<double> sounding; // the fundamentals sounding in the stretch, lowest first
    using Ending = std::pair<double, double>; // end, fundamental
    std::priority_queue<Ending, std::vector<Ending>, std::greater<Ending>> byEnd;
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const double a = boundaries[i];
        const double b = boundaries[i + 1];
        if (b - a < minimumStretch)
            continue;
        for (; next < entries.size(); ++next) {
            const SliderSnapshotEntry& entry = entries[next];
            if (!(entry.begin < b - minimumStretch)) {
                if (std::isnan(entry.begin))
                    continue; // never sounds
                break;
            }
            if (std::isnan(entry.fundamental))
                continue; // no place among the others
            sounding.insert(entry.fundamental);
            byEnd.emplace(entry.end, entry.fundamental);
        }
        while (!byEnd.empty() && !(byEnd.top().first > a + minimumStretch)) {
            sounding.erase(sounding.find(byEnd.top().second));
            byEnd.pop();
        }
        if (sounding.empty())
            continue;
        const double lowest = *sounding.begin();
        double f = lowest;
        int overtones = 0;
        if (sounding.size() >= 2) {
            const double second = *std::next(sounding.begin());
            const long k = lowest > 0.0 ? std::max(1L, std::lround(second / lowest)) : 1L;
            overtones = int(std::min<long>(k - 1, Slider::maxLineCount));
            if (snap && k > 1)
                f = FrequencyConverter::getInstance().roundToNoteFrequency(second) / double(k);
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
