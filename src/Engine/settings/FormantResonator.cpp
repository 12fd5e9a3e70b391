#include "Engine/settings/FormantResonator.h"

#include "Engine/settings/FormantBandwidth.h"

void FormantResonator::setup(int sampleRate, bool isEnabled, double frequencyHz, double bandwidthHz)
{
    const double rate = static_cast<double>(sampleRate);
    enabled = isEnabled;
    frequency = frequencyHz / rate;
    if (bandwidthHz == 0.0)
        bandwidthHz = formantBandwidth(frequencyHz);
    bandwidth = bandwidthHz / rate;
    resonatorCoefficients(a, b, c, frequency, bandwidth);
}
