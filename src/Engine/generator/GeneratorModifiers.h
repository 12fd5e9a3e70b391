#pragma once
// The combinators and modifiers of the tone generator's synthesis graph (SoundRenderer family):
//   SumCents           the first renderer's values plus each further one's
//   AddCentsToValue    apply (and render): dst *= 2^(inner / 1200)
//   MultiplyConstant   apply: dst *= c
//   MultiplyVector     apply: dst *= inner
//   CompoundModifier   render (and apply): first.render(dst), then second.apply(dst)
//   GenerateSineWave   a modulating sine whose phase steps come from a frequency renderer (in
//                      phase steps, or cents around a base step), optionally shaped by an
//                      amplitude modifier, scaled by its amplitude
//
// Threads: as SoundRenderer.

#include "Engine/generator/SumCents.h"
#include "Engine/generator/AddCentsToValue.h"
#include "Engine/generator/MultiplyConstant.h"
#include "Engine/generator/MultiplyVector.h"
#include "Engine/generator/CompoundModifier.h"
#include "Engine/generator/GenerateSineWave.h"
