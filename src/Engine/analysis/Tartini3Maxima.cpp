// tartini::Tartini3: the search for the key maxima of the NSDF and the choice by harmonics.
#include "Engine/analysis/HarmonicLevelProbe.h"
#include "Engine/analysis/Tartini3.h"

#include <algorithm>
#include <limits>

namespace tartini {

void Tartini3::appendMaximum(int lag, int& best)
{
    keyMaxima.emplace_back(lag, nsdf[lag]);
    if (best == 0 || nsdf[lag] > nsdf[best])
        best = lag;
}

int Tartini3::findKeyMaxima()
{
    const float* n = nsdf.data();
    const int count = maxLag;
    const int last = count - 1;
    const int third = (count - 1) / 3;
    int best = 0;

    // Start after the first zero crossing (the lobe around lag 0 is no candidate) ...
    int p = 0;
    if (count >= 4) {
        const int limit = std::max(third, 1);
        p = limit;
        for (int t = 0; t < limit; ++t) {
            if (n[t] <= 0.0f) {
                p = t;
                break;
            }
        }
    }
    while (p < last && n[p] <= 0.0f)
        ++p;
    if (p == 0)
        p = 1;
    // ... or, when the function stays positive over the first third (a low, strongly periodic
    // signal), at the end of its first fall.
    if (p == third) {
        int q = std::max(last, 0);
        for (int t = 0; t < last; ++t) {
            if (n[t] <= n[t + 1]) {
                q = t;
                break;
            }
        }
        p = std::max(q, 1);
    }

    // One maximum per positive region: the highest local maximum between two zero crossings.
    int region = -1;
    int tau = p;
    while (tau < last) {
        if (n[tau] > n[tau - 1] && n[tau] >= n[tau + 1] && (region < 0 || n[tau] > n[region]))
            region = tau;
        if (tau + 1 < last && n[tau + 1] <= 0.0f) {
            if (region >= 0) {
                appendMaximum(region, best);
                region = -1;
            }
            ++tau;
            while (tau < last && n[tau] <= 0.0f)
                ++tau;
        } else {
            ++tau;
        }
    }
    if (region >= 0)
        appendMaximum(region, best);
    return best;
}

int Tartini3::findKeyMaximaBetweenMinima()
{
    const float* n = nsdf.data();
    const int last = maxLag - 1;
    int best = 0;
    if (last < 1)
        return 0;

    // Skip the fall from lag 0.
    int p = last;
    for (int t = 0; t < last; ++t) {
        if (n[t] <= n[t + 1]) {
            p = t;
            break;
        }
    }
    p = std::max(p, 1);

    // Every hill between two minima whose top lies above 0.1 is a key maximum.
    while (p < last) {
        while (p < last && n[p] <= 0.0f)
            ++p;
        if (p >= last)
            break;
        int q = p;
        while (q < last && n[q + 1] >= n[q])
            ++q;
        int e = q;
        while (e < last && n[e + 1] <= n[e] && n[e + 1] > 0.0f)
            ++e;
        if (q < last && n[q] > 0.1f)
            appendMaximum(q, best);
        p = e + 1;
    }
    return best;
}

double Tartini3::scoreOfLag(double lag) const
{
    return probe->harmonicScore(scoredHarmonics, sampleRate / lag);
}

int Tartini3::chooseByHarmonics(int count)
{
    candidates.clear();
    int bestPeak = -1;
    int bestScore = -1;
    int secondScore = -1;
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -std::numeric_limits<double>::infinity();

    for (int k = 0; k < count; ++k) {
        const int tau = keyMaxima[static_cast<size_t>(k)].first;
        if (tau <= minLag || tau >= maxLag)
            continue;
        double lag = 0.0;
        double value = 0.0;
        refine(tau, lag, value);
        Candidate c;
        c.lag = tau;
        c.peak = static_cast<float>(value);
        c.frequency = static_cast<float>(sampleRate / static_cast<float>(lag));
        c.score = static_cast<float>(probe->harmonicScore(scoredHarmonics, c.frequency));
        const int index = static_cast<int>(candidates.size());
        candidates.push_back(c);
        // Ties keep the earlier (shorter-lag) candidate.
        if (bestPeak < 0 || c.peak > candidates[static_cast<size_t>(bestPeak)].peak)
            bestPeak = index;
        if (bestScore < 0 || c.score > candidates[static_cast<size_t>(bestScore)].score) {
            secondScore = bestScore;
            bestScore = index;
        } else if (secondScore < 0 || c.score > candidates[static_cast<size_t>(secondScore)].score) {
            secondScore = index;
        }
        smallest = std::min(smallest, static_cast<double>(c.score));
        largest = std::max(largest, static_cast<double>(c.score));
    }

    if (candidates.size() == 1)
        return candidates.front().lag;
    if (candidates.empty())
        return 0;
    if (bestPeak == bestScore)
        return candidates[static_cast<size_t>(bestPeak)].lag;
    rescoreNeighbours(candidates[static_cast<size_t>(bestScore)]);
    if (secondScore >= 0)
        rescoreNeighbours(candidates[static_cast<size_t>(secondScore)]);
    if (largest == smallest)
        return 0;

    // The greatest weighted score wins; on a tie the later (longer-lag) candidate.
    double running = smallest;
    int chosen = 0;
    for (Candidate& c : candidates) {
        const double weighted = (1.0 + 0.07 * c.peak) * c.score;
        c.weightedScore = static_cast<float>(weighted);
        if (weighted >= running) {
            chosen = c.lag;
            running = weighted;
        }
    }
    return chosen;
}

void Tartini3::rescoreNeighbours(Candidate& candidate)
{
    // The integer lag of a maximum may sit between two bins of a harmonic: the best score of the
    // lags around it stands for the candidate.
    const int tau = candidate.lag;
    double best = candidate.score;
    const auto consider = [&](int lag) {
        if (lag < maxLag)
            best = std::max(best, scoreOfLag(lag));
    };
    if (tau >= 2)
        consider(tau - 1);
    if (tau > 2)
        consider(tau - 2);
    consider(tau + 1);
    consider(tau + 2);
    candidate.score = static_cast<float>(best);
}

} // namespace tartini
