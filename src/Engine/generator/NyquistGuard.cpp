#include "Engine/generator/NyquistGuard.h"

#include "platform/vector/VectorOps.h"
#include "platform/vector/VectorWindows.h"

#include <algorithm>

void NyquistGuard::setFade(int length)
{
    fadeLength = std::max(length, 0);
    fadeTable.assign(static_cast<size_t>(2 * fadeLength), 1.0);
    if (fadeLength > 0) {
        vec::winHann(fadeTable.data(), 2 * fadeLength);
        vec::subCRev(fadeTable.data(), 1.0, 2 * fadeLength);
    }
    crossings.clear();
    crossings.reserve(64);
}

void NyquistGuard::record(bool on, int position)
{
    // The list never needs more than a handful; a pathological pitch curve cannot make it grow
    // on the audio thread.
    if (crossings.size() < crossings.capacity())
        crossings.push_back({on, position});
}

bool NyquistGuard::step(double s, int j, OvertoneFadeState& state, double* signal, int zeroEnd)
{
    const bool above = s >= limit;
    switch (state.mode) {
    case OvertoneFadeState::Sounding:
        if (!above)
            return true;
        record(false, j);
        state.mode = OvertoneFadeState::Muted;
        return false;
    case OvertoneFadeState::Muted:
        if (above)
            return false;
        if (fadeLength < 1) {
            state.mode = OvertoneFadeState::Sounding;
            return true;
        }
        state.mode = OvertoneFadeState::FadingIn;
        state.fadeInRemaining = 2 * fadeLength - 1;
        state.fadeInStart = j;
        return true;
    default: // fading in
        if (above) {
            // Back above the limit before the fade-in completed: everything since it began is
            // silenced (the part in this block; the block before silenced its own part when its
            // look-ahead saw this).
            if (signal) {
                const int first = std::max(state.fadeInStart, 0);
                for (int k = first; k < zeroEnd; ++k)
                    signal[k] = 0.0;
            }
            state.mode = OvertoneFadeState::Muted;
            return false;
        }
        if (--state.fadeInRemaining <= 0) {
            record(true, state.fadeInStart);
            state.mode = OvertoneFadeState::Sounding;
        }
        return true;
    }
}

double NyquistGuard::run(const double* steps, double* signal, int count, OvertoneFadeState& state, double phase)
{
    for (int j = 0; j < count; ++j) {
        phase += steps[j];
        signal[j] = step(steps[j], j, state, signal, j) ? phase : 0.0;
    }
    return phase;
}

void NyquistGuard::lookAhead(const double* steps, int from, int to, OvertoneFadeState state, double* signal)
{
    for (int j = from; j < to; ++j)
        step(steps[j], j, state, signal, from);
}

void NyquistGuard::applyFades(double* signal, int count)
{
    const int L = fadeLength;
    if (L > 0) {
        for (const Crossing& c : crossings) {
            if (c.on) {
                const int first = std::max(c.position, 0);
                const int last = std::min(c.position + L, count);
                for (int j = first; j < last; ++j)
                    signal[j] *= fadeTable[static_cast<size_t>(L + j - c.position)];
            } else {
                const int first = std::max(c.position - L, 0);
                const int last = std::min(c.position, count);
                for (int j = first; j < last; ++j)
                    signal[j] *= fadeTable[static_cast<size_t>(j - (c.position - L))];
            }
        }
    }
    crossings.clear();
}
