#pragma once
// The value generators of the tone generator's synthesis graph (SoundRenderer family):
//   GenerateConstant               c
//   ModifierLinearGradient         from + k step for k < n, then to
//   ModifierLinearGradientReturn   up to the peak over n/2 samples, back to from over the rest
//   ModifierBellCurve2             mid - amplitude cos(w k): a full period back to from (return),
//                                  else half a period ending near to
//   GenerateNoise                  GradientNoise::sample, continuing across blocks
//   GenerateSimpleSineWave         a cos(2 pi r i + phase), phase kept modulo 2 pi; starts at 3 pi/2
//                                  so the wave starts at 0 and rises. An amplitude <= 0 or a
//                                  frequency at or above half the rate gives zeros.
// A gradient over 0 samples gives its final value throughout (from for the returning forms).
//
// Threads: as SoundRenderer.

#include "Engine/generator/GenerateConstant.h"
#include "Engine/generator/ModifierLinearGradient.h"
#include "Engine/generator/ModifierLinearGradientReturn.h"
#include "Engine/generator/ModifierBellCurve2.h"
#include "Engine/generator/GenerateNoise.h"
#include "Engine/generator/GenerateSimpleSineWave.h"
