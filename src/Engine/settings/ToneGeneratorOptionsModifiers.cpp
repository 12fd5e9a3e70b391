// The modifier operations of the tone-generator profile, by row of the ModifierTargetTable.
#include "Engine/generator/ModifierTargetTable.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Options {

namespace {

using namespace ModifierTargetTable;

// Storage by kind: 0 noise, 1 sine, 2 gradient, 3 volume root, 4 nothing.
constexpr int storageOfKind[8] = {4, 3, 0, 1, 1, 4, 4, 2};

int storageOf(int row)
{
    return isValidRow(row) ? storageOfKind[rows[row].kind] : 4;
}

const NoiseParam& defaultNoise(int index)
{
    static const NoiseParam primary = [] { return NoiseParam(); }();
    static const NoiseParam other = [] {
        NoiseParam n;
        n.frequency = 1.0;
        return n;
    }();
    return index <= 1 ? primary : other;
}

const SineWaveParam& defaultSine(int index)
{
    static const SineWaveParam primary(false, 5.0, 50.0);
    static const SineWaveParam other(false, 1.0, 50.0);
    return index <= 1 ? primary : other;
}

const GradientParam& defaultGradient()
{
    static const GradientParam g;
    return g;
}

const ModifierParam& inertModifier()
{
    static const ModifierParam m;
    return m;
}

} // namespace

const NoiseParam& ToneGeneratorOptions::findNoiseParam(int index) const
{
    const auto it = NoiseParams.find(index);
    return it != NoiseParams.end() ? it->second : defaultNoise(index);
}

const SineWaveParam& ToneGeneratorOptions::findSineWaveParam(int index) const
{
    const auto it = SineWaveParams.find(index);
    return it != SineWaveParams.end() ? it->second : defaultSine(index);
}

const GradientParam& ToneGeneratorOptions::findGradientParam(int index) const
{
    const auto it = GradientParams.find(index);
    return it != GradientParams.end() ? it->second : defaultGradient();
}

SineWaveParam& ToneGeneratorOptions::getOrCreateSineWaveParam(int index)
{
    const auto it = SineWaveParams.find(index);
    if (it != SineWaveParams.end())
        return it->second;
    return SineWaveParams.emplace(index, SineWaveParam()).first->second;
}

const ModifierParam& ToneGeneratorOptions::getModifier(int row) const
{
    const int index = isValidRow(row) ? rows[row].paramIndex : noParam;
    switch (storageOf(row)) {
    case 0: return findNoiseParam(index);
    case 1: return findSineWaveParam(index);
    case 2: return findGradientParam(index);
    default: return inertModifier();
    }
}

ModifierParam* ToneGeneratorOptions::getOrCreateModifier(int row)
{
    const int index = isValidRow(row) ? rows[row].paramIndex : noParam;
    switch (storageOf(row)) {
    case 0: return &NoiseParams[index];
    case 1: return &getOrCreateSineWaveParam(index);
    case 2: {
        GradientParam& g = GradientParams[index];
        g.row = row;
        return &g;
    }
    default: return nullptr;
    }
}

bool ToneGeneratorOptions::isModifierEnabled(int row) const
{
    return getModifier(row).enabled;
}

void ToneGeneratorOptions::setModifierEnabled(int row, bool enabled)
{
    if (ModifierParam* m = getOrCreateModifier(row))
        m->enabled = enabled;
}

void ToneGeneratorOptions::disableAllModifiers()
{
    for (int row = 0; row < rowCount; ++row)
        if (isModifierEnabled(row))
            setModifierEnabled(row, false);
}

void ToneGeneratorOptions::applyModifierTo(int row, ModifierParam::Client& client) const
{
    getModifier(row).apply(client, isValidRow(row) ? rows[row].paramIndex : noParam);
}

void ToneGeneratorOptions::applyGradientStepEdit(int which, int steps, double fromShown, double toShown,
                                                 double stepShown)
{
    if (storageOf(selectedModifier) != 2)
        return;
    auto* gradient = static_cast<GradientParam*>(getOrCreateModifier(selectedModifier));
    gradient->setRange(fromShown, toShown);
    const int pitchSteps = isPitchedFundamental() ? pitchStepCount(100) : 0;
    const double span = gradient->to - gradient->from;
    if (which != 3) {
        if (isPitchedFundamental())
            gradient->stepSize = pitchSteps > 0 ? span / pitchSteps : 0.0;
        else
            gradient->stepSize = span / std::max(steps, 1);
        return;
    }
    if (isPitchedFundamental() && pitchSteps != 0 && stepShown != 0.0) {
        gradient->setRange(gradient->from, gradient->from + stepShown * pitchSteps);
        gradient->stepSize = (gradient->to - gradient->from) / pitchSteps;
    } else {
        gradient->stepSize = stepShown;
    }
}

bool ToneGeneratorOptions::hasEnabledChildModifier(int row) const
{
    if (!isValidRow(row))
        return false;
    for (int r = row + 1; r < rowCount && rows[r].parent == row; ++r)
        if (isModifierEnabled(r))
            return true;
    return false;
}

bool ToneGeneratorOptions::hasEnabledFrequencyModifier(int sineRow) const
{
    return hasEnabledChildModifier(sineRow + 1);
}

bool ToneGeneratorOptions::hasEnabledAmplitudeModifier(int sineRow) const
{
    return hasEnabledChildModifier(sineRow + 5);
}

bool ToneGeneratorOptions::hasEnabledSineModifiers(int sineRow) const
{
    return hasEnabledFrequencyModifier(sineRow) || hasEnabledAmplitudeModifier(sineRow);
}

void ToneGeneratorOptions::gradientFactors(const GradientParam& gradient, int row, double& from, double& to,
                                           double& base) const
{
    const int unit = gradient.unit();
    from = GradientParam::toFactor(unit, gradient.from);
    to = GradientParam::toFactor(unit, gradient.to);
    base = 1.0;
    if (!isValidRow(row))
        return;
    const int index = rows[row].paramIndex;
    if (index == 1 || index == 0)
        return;
    // The sine this gradient modulates: the parent row, or the grandparent past a group row.
    int parent = rows[row].parent;
    if (isValidRow(parent) && rows[parent].paramIndex == noParam)
        parent = rows[parent].parent;
    const int sineIndex = isValidRow(parent) ? rows[parent].paramIndex : noParam;
    const SineWaveParam& sine = findSineWaveParam(sineIndex);
    if (GradientParam::isCentParamIndex(index)) {
        base = sine.frequency;
        from *= base;
        to *= base;
    } else {
        base = sine.amplitude;
    }
}

GradientParam ToneGeneratorOptions::effectiveGradient(int row, double rate) const
{
    const int index = isValidRow(row) ? rows[row].paramIndex : noParam;
    GradientParam g = findGradientParam(index);
    if (!g.enabled)
        return g;
    double from = 0.0, to = 0.0, base = 1.0;
    gradientFactors(g, row, from, to, base);
    const double centsPerLn = 1200.0 / std::numbers::ln2;
    if (GradientParam::isCentParamIndex(index)) {
        if (g.isLog) {
            const auto cents = [&](double v) { return v > 0.0 && base > 0.0 ? centsPerLn * std::log(v / base) : 120000.0; };
            g.from = cents(from);
            g.to = cents(to);
        } else {
            g.from = from * 2.0 * std::numbers::pi / rate;
            g.to = to * 2.0 * std::numbers::pi / rate;
        }
    } else if (g.isLog) {
        const double floor = std::pow(10.0, -150.0 / 20.0);
        g.from = centsPerLn * std::log(from > 0.0 ? from : floor);
        g.to = centsPerLn * std::log(to > 0.0 ? to : floor);
    } else {
        g.from = from;
        g.to = to;
    }
    return g;
}

} // namespace Options
