#pragma once
// The built-in tone-generator profiles as records: the defaults fragment
// res/defaults-fragments/ToneGeneratorOptionsTable.xml is exactly what writing them gives.
#include "Engine/settings/ToneGeneratorOptions.h"

#include <string>
#include <utility>
#include <vector>

namespace BuiltInToneProfiles {

inline Options::ToneGeneratorOptions base(const char* description)
{
    Options::ToneGeneratorOptions p;
    p.category = p.categorySource = "Presets";
    p.description = p.descriptionSource = description;
    p.readOnly = true;
    p.isDefault = true;
    return p;
}

inline Options::FilterParam filter(double frequency, double bandwidth)
{
    Options::FilterParam f;
    f.enabled = true;
    f.frequency = frequency;
    f.bandwidth = bandwidth;
    return f;
}

inline std::vector<std::pair<std::string, Options::ToneGeneratorOptions>> profiles()
{
    std::vector<std::pair<std::string, Options::ToneGeneratorOptions>> list;

    // A steady sung vowel /a/: 220 Hz with five resonances applied.
    Options::ToneGeneratorOptions vowel = base("A steady 220 Hz tone shaped by the resonances of the vowel /a/");
    vowel.fundamentalFrom = 220.0;
    vowel.fundamentalTo = 440.0;
    vowel.applyFormantFilter = true;
    vowel.DefaultNode.filters = {filter(800.0, 80.0), filter(1150.0, 90.0), filter(2900.0, 120.0),
                                 filter(3900.0, 130.0), filter(4950.0, 140.0)};
    vowel.numVisibleFilterParams = 5;
    list.emplace_back("Default Settings", vowel);

    Options::ToneGeneratorOptions steady = base("A steady 220 Hz tone with 12 harmonics");
    steady.fundamentalFrom = 220.0;
    steady.fundamentalTo = 440.0;
    steady.numVisibleFilterParams = 0;
    list.emplace_back("Steady tone", steady);

    Options::ToneGeneratorOptions vibrato = base("A 220 Hz tone with a vibrato of 5.5 Hz and +-50 cents");
    vibrato.fundamentalFrom = 220.0;
    vibrato.fundamentalTo = 440.0;
    vibrato.numVisibleFilterParams = 0;
    vibrato.SineWaveParams[0] = Options::SineWaveParam(true, 5.5, 50.0);
    list.emplace_back("Vibrato tone", vibrato);

    Options::ToneGeneratorOptions scale = base("The major scale over one octave and back");
    scale.fundamentalType = 2;
    scale.duration = 8.0;
    scale.fundamentalFrom = 220.0;
    scale.fundamentalTo = 440.0;
    scale.returnToStart = true;
    scale.numVisibleFilterParams = 0;
    list.emplace_back("Major scale", scale);

    Options::ToneGeneratorOptions sweep = base("A logarithmic sweep over three octaves");
    sweep.fundamentalType = 7;
    sweep.duration = 6.0;
    sweep.fundamentalFrom = 110.0;
    sweep.fundamentalTo = 880.0;
    sweep.overtoneNumberType = 1;
    sweep.numVisibleFilterParams = 0;
    list.emplace_back("Sweep", sweep);

    Options::ToneGeneratorOptions crescendo = base("A steady tone rising from -42 dB to full level in steps of 6 dB");
    crescendo.fundamentalFrom = 165.0;
    crescendo.fundamentalTo = 330.0;
    crescendo.duration = 8.0;
    crescendo.numVisibleFilterParams = 0;
    Options::GradientParam& volume = crescendo.GradientParams[1];
    volume.enabled = true;
    volume.type = 2;
    volume.isLog = true;
    volume.from = -42.0;
    volume.to = 0.0;
    volume.stepSize = 6.0;
    list.emplace_back("Crescendo", crescendo);

    Options::ToneGeneratorOptions irregular = base("A 196 Hz tone whose pitch wanders irregularly");
    irregular.fundamentalFrom = 196.0;
    irregular.fundamentalTo = 392.0;
    irregular.numVisibleFilterParams = 0;
    irregular.NoiseParams[0].enabled = true;
    list.emplace_back("Irregular pitch", irregular);

    Options::ToneGeneratorOptions click = base("A click track at 100 beats per minute, four beats to the bar");
    click.fundamentalType = 12;
    click.duration = 60.0;
    click.fundamentalFrom = 1760.0;
    click.fundamentalTo = 880.0;
    click.clickTempo = 100.0;
    click.numVisibleFilterParams = 0;
    list.emplace_back("Click track", click);
    return list;
}

} // namespace BuiltInToneProfiles
