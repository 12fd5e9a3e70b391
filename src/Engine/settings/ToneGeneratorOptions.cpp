#include "Engine/settings/ToneGeneratorOptions.h"

#include "Engine/generator/ModifierTargetTable.h"
#include "Engine/generator/PitchStepCurve.h"

#include <algorithm>

namespace Options {

ToneGeneratorOptions::ToneGeneratorOptions()
{
    createGradientEntries();
}

ToneGeneratorOptions::~ToneGeneratorOptions() = default;

std::string ToneGeneratorOptions::getElementName() const
{
    return entryElementName;
}

void ToneGeneratorOptions::createGradientEntries()
{
    for (int index = 1; index <= 5; ++index) {
        GradientParam& g = GradientParams[index];
        g.row = ModifierTargetTable::gradientRowOfIndex[index];
    }
}

namespace {
bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}
} // namespace

void ToneGeneratorOptions::setWaveformType(int v)
{
    if (inRange(v, 0, 1))
        waveformType = v;
}
void ToneGeneratorOptions::setFundamentalType(int v)
{
    if (inRange(v, 0, 12))
        fundamentalType = v;
}
void ToneGeneratorOptions::setOvertoneNumberType(int v)
{
    if (inRange(v, 0, 2))
        overtoneNumberType = v;
}
void ToneGeneratorOptions::setOvertoneSpacingType(int v)
{
    if (inRange(v, 0, 3))
        overtoneSpacingType = v;
}
void ToneGeneratorOptions::setOvertoneAmplitudeType(int v)
{
    if (inRange(v, 0, 4))
        overtoneAmplitudeType = v;
}
void ToneGeneratorOptions::setFormantModelType(int v)
{
    if (inRange(v, 0, 3))
        formantModelType = v;
}
void ToneGeneratorOptions::setMagnitudeType(int v)
{
    if (inRange(v, 0, 6))
        magnitudeType = v;
}

bool ToneGeneratorOptions::isPitchedFundamental() const
{
    return fundamentalType >= 0 && fundamentalType < 12 && ((0xF3E >> fundamentalType) & 1) != 0;
}

void ToneGeneratorOptions::setCustomAmplitudes(const std::vector<double>& values)
{
    CustomAmplitudes.resize(maxCustomAmplitudes, 0.0);
    const size_t n = std::min(values.size(), static_cast<size_t>(maxCustomAmplitudes));
    std::copy(values.begin(), values.begin() + static_cast<long>(n), CustomAmplitudes.begin());
}

void ToneGeneratorOptions::setCustomAmplitude(int index, double value)
{
    if (index < 0 || index >= maxCustomAmplitudes)
        return;
    if (CustomAmplitudes.size() < static_cast<size_t>(index + 1))
        CustomAmplitudes.resize(static_cast<size_t>(index + 1), 0.0);
    CustomAmplitudes[static_cast<size_t>(index)] = value;
}

void ToneGeneratorOptions::prepareNoteSliderSteps()
{
    if (fundamentalType != 11)
        return;
    if (CustomSteps.sliders.size() <= 1)
        fundamentalType = 0;
    if (!CustomSteps.sliders.empty())
        fundamentalFrom = static_cast<double>(CustomSteps.sliders.front().fundamental);
}

int ToneGeneratorOptions::pitchStepCount(int noteLimit) const
{
    if (!isPitchedFundamental())
        return 0;
    PitchStepCurve curve;
    curve.build(std::max(noteLimit, 1), returnToStart, fundamentalType, &CustomSteps, fundamentalFrom, fundamentalTo,
                transitionFraction);
    const int notes = std::min(curve.valueCount, std::max(noteLimit, 0));
    return notes < 2 ? 0 : notes - 1;
}

void ToneGeneratorOptions::applyProfile(const ToneGeneratorOptions& profile, bool replaceResonances,
                                        bool replaceFundamentalRange)
{
    const ToneGeneratorOptions saved = *this;
    *this = profile;
    if (!replaceResonances && !profile.overwriteAll) {
        DefaultNode.timeFraction = saved.DefaultNode.timeFraction;
        DefaultNode.smoothness = saved.DefaultNode.smoothness;
        DefaultNode.duration = saved.DefaultNode.duration;
        DefaultNode.color = saved.DefaultNode.color;
        DefaultNode.filters = saved.DefaultNode.filters;
        DefaultNode.lipdiameter = saved.DefaultNode.lipdiameter;
        Nodes = saved.Nodes;
        selectedNode = saved.selectedNode;
    }
    if (!replaceFundamentalRange && !profile.overwriteAll) {
        fundamentalFrom = saved.fundamentalFrom;
        fundamentalTo = saved.fundamentalTo;
    }
}

} // namespace Options
