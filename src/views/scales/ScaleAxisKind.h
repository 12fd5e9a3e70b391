#pragma once
// What a scale measures: selects its caption ("Frequency (Hz)", or only "Hz") and the sample
// text from which the width of its labels is computed (ScaleCaptionTables).

enum class ScaleAxisKind : int
{
    TimeSeconds = 0,
    TimeMinutesSeconds = 1,
    TimeHoursMinutesSeconds = 2,
    Frequency = 3,
    Intensity = 4,
    Decibel = 5,
    Amplitude = 6,
    FirstResonance = 7,
    SecondResonance = 8,
    TimeMilliseconds = 9,
    ContactQuotient = 10,
    EggCycleTime = 11,
    DeggCycleTime = 12,
    VibratoRate = 13,
    VibratoExtent = 14,
    Distance = 15,
};

inline constexpr int scaleAxisKindCount = 16;
