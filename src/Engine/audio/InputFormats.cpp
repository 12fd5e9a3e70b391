#include "Engine/audio/InputFormats.h"

#include <algorithm>

const std::vector<int>& getStandardSamplingRates()
{
    static const std::vector<int> rates{11025, 22050, 44100, 48000};
    return rates;
}

const std::vector<int>& getSupportedSamplingRates()
{
    return getStandardSamplingRates();
}

int getDefaultSamplingRate()
{
    return 44100;
}

void getChannelFormats(int channelCount, int format, std::vector<int>& formats, int& index)
{
    index = 0;
    if (channelCount == 0) {
        formats.clear();
        return;
    }
    if (channelCount == 1) {
        formats = {0};
        return;
    }
    formats = {1, 2, 3};
    // The audio + EGG formats record the same input channel as StereoLeft/StereoRight.
    if (format == 5)
        format = 3;
    else if (format == 4)
        format = 2;
    index = indexOf(formats.data(), formats.data() + formats.size(), format);
}

int indexOf(const int* first, const int* last, int value)
{
    const int* found = std::find(first, last, value);
    return found == last ? 0 : static_cast<int>(found - first);
}
