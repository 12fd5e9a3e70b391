// Which recording formats the chosen input offers (probing through the recorder) and the repair of
// a chosen format the device refuses. Members of DeviceOptionsManager.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputFormats.h"
#include "Engine/audio/RecorderBase.h"

#include <algorithm>
#include <set>

namespace InputFormatCapabilitiesDetail {

// The standard rates, then the chosen input's default rate when it is not among them.
std::vector<int> candidateRates(const DeviceOptionsManager& options)
{
    std::vector<int> rates = getStandardSamplingRates();
    if (const DeviceInfo* input = options.getSelectedInputDevice()) {
        const int rate = input->getDefaultSampleRate();
        if (rate >= 1 && std::find(rates.begin(), rates.end(), rate) == rates.end())
            rates.push_back(rate);
    }
    return rates;
}

// 44100, 48000, then the other candidates from the last to the first.
std::vector<int> fallbackRates(const DeviceOptionsManager& options)
{
    std::vector<int> rates{44100, 48000};
    const std::vector<int> candidates = candidateRates(options);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (*it != 44100 && *it != 48000)
            rates.push_back(*it);
    }
    return rates;
}

int positionIn(const std::vector<int>& list, int value)
{
    return indexOf(list.data(), list.data() + list.size(), value);
}

bool contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace InputFormatCapabilitiesDetail

void DeviceOptionsManager::enumerateValidSettings(RecorderBase& recorder)
{
    inputSamplingRates.clear();
    inputChannelFormats.clear();
    inputBitDepthTypes.clear();

    std::set<int> rates;
    bool monoWorked = false;
    bool stereoWorked = false;
    for (int rate : InputFormatCapabilitiesDetail::candidateRates(*this)) {
        if (recorder.testFormat(FormatRequest{rate, 0, 2})) {
            rates.insert(rate);
            monoWorked = true;
        }
        if (recorder.testFormat(FormatRequest{rate, 1, 2})) {
            rates.insert(rate);
            stereoWorked = true;
        }
    }
    inputSamplingRates.assign(rates.begin(), rates.end());
    if (monoWorked)
        inputChannelFormats.push_back(0);
    if (stereoWorked)
        inputChannelFormats.insert(inputChannelFormats.end(), {1, 2, 3});
    inputBitDepthTypes = {0, 1, 2};
}

void DeviceOptionsManager::applyRecorderFormats(RecorderBase& recorder)
{
    if (isInputSoundGenerator()) {
        inputSamplingRate2 = waveGeneratorSamplingRate2;
        return;
    }
    if (recorder.testFormat(FormatRequest{inputSamplingRate2, inputChannelFormat3, inputBitDepthType}))
        return;

    const std::vector<int> fallbacks = InputFormatCapabilitiesDetail::fallbackRates(*this);
    auto firstAccepted = [&](int channelFormat) {
        for (int rate : fallbacks) {
            if (recorder.testFormat(FormatRequest{rate, channelFormat, inputBitDepthType}))
                return rate;
        }
        return 0;
    };
    int channelFormat = inputChannelFormat3;
    int rate = firstAccepted(channelFormat);
    if (rate == 0) {
        // Mono and stereo swap; every two-channel format falls back to mono.
        channelFormat = channelFormat == 0 ? 1 : 0;
        rate = firstAccepted(channelFormat);
        if (rate == 0)
            return;
    }
    setInputSamplingRate(rate);
    inputChannelFormat3 = channelFormat;
}

void DeviceOptionsManager::setInputSamplingRate(int hz)
{
    inputSamplingRate2 = hz;
    if (hz > 0 && isInputSoundGenerator())
        waveGeneratorSamplingRate2 = hz;
}

void DeviceOptionsManager::selectInputSamplingRate(int index)
{
    const bool inside = index >= 0 && index < static_cast<int>(inputSamplingRates.size());
    setInputSamplingRate(inside ? inputSamplingRates[static_cast<size_t>(index)] : getDefaultSamplingRate());
}

int DeviceOptionsManager::getInputSamplingRateIndex() const
{
    return InputFormatCapabilitiesDetail::positionIn(inputSamplingRates, inputSamplingRate2);
}

int DeviceOptionsManager::indexOfInputSamplingRate(int hz) const
{
    return InputFormatCapabilitiesDetail::positionIn(inputSamplingRates, hz);
}

bool DeviceOptionsManager::isInputSamplingRateSupported(int hz) const
{
    return InputFormatCapabilitiesDetail::contains(inputSamplingRates, hz);
}

int DeviceOptionsManager::getBitDepthIndex() const
{
    return InputFormatCapabilitiesDetail::positionIn(inputBitDepthTypes, inputBitDepthType);
}

int DeviceOptionsManager::getChannelFormatIndex() const
{
    return InputFormatCapabilitiesDetail::positionIn(inputChannelFormats, inputChannelFormat3);
}

bool DeviceOptionsManager::isChannelFormatSupported(int format) const
{
    return InputFormatCapabilitiesDetail::contains(inputChannelFormats, format);
}

void DeviceOptionsManager::setWaveGeneratorSamplingRateIndex(int index)
{
    const std::vector<int>& rates = getStandardSamplingRates();
    const bool inside = index >= 0 && index < static_cast<int>(rates.size());
    waveGeneratorSamplingRate2 = inside ? rates[static_cast<size_t>(index)] : getDefaultSamplingRate();
}

int DeviceOptionsManager::getWaveGeneratorSamplingRateIndex() const
{
    return InputFormatCapabilitiesDetail::positionIn(getStandardSamplingRates(), waveGeneratorSamplingRate2);
}
