#pragma once
// What the tone-generator pages share when they build and set up their forms: naming a widget as
// it is created, and the unit codes and slider modes of NumericEditWidget::setup.
//
// Threads: GUI thread only.
#include "dialogs/customize/FormNaming.h"

#include <QString>

namespace ToneGeneratorForm {

// NumericEditSpinBox unit codes.
constexpr int noUnit = 0;
constexpr int unitHz = 1;
constexpr int unitPercent = 2;
constexpr int unitDb = 3;
constexpr int unitCent = 4;
constexpr int unitMilliseconds = 5;
constexpr int unitSeconds = 6;
// NumericEditWidget slider modes.
constexpr int linear = 0;
constexpr int logarithmic = 1;

/// The amplitude type of drawn or matched harmonic amplitudes ("Custom").
constexpr int customAmplitudeType = 4;

using FormNaming::named;

} // namespace ToneGeneratorForm
