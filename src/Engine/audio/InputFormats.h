#pragma once
// Sampling rates and channel-format lists of the recording settings; the probing and repair of the
// chosen input format are members of DeviceOptionsManager (enumerateValidSettings,
// applyRecorderFormats) in DeviceOptionsManagerFormats.cpp.

#include <vector>

/// 11025, 22050, 44100, 48000 (Hz), built on first use, lives until exit.
const std::vector<int>& getStandardSamplingRates();
/// Same list.
const std::vector<int>& getSupportedSamplingRates();
/// 44100 Hz.
int getDefaultSamplingRate();

/// formats: {} for channelCount 0, {0} for 1, {1, 2, 3} otherwise (format 5 taken as 3, 4 as 2);
/// index: the position of format in the list, 0 when absent or for 0 and 1 channels.
void getChannelFormats(int channelCount, int format, std::vector<int>& formats, int& index);

/// Position of the first element equal to value, 0 when absent.
int indexOf(const int* first, const int* last, int value);
