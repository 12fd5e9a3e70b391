#pragma once
// Shared by the file-store tests: device settings to record with, a store in a private temp
// folder, and frames whose sample values tell where they came from.
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FileManagerTestSupport {

class FakeDeviceOptions : public DeviceOptionsManagerBase
{
public:
    bool tap = false;
    int channelFormat = RecordingFormat::Stereo;
    int bitDepth = RecordingFormat::BitDepth16;
    int rate = 48000;

    bool isInputCoreAudioTap() const override { return tap; }
    int getInputChannelFormat() const override { return channelFormat; }
    int getInputBitDepthType() const override { return bitDepth; }
    int getInputSamplingRate() const override { return rate; }
};

// Left and right sample of input frame p of the test streams: distinct per frame and channel,
// never 0, exact as 16-bit values.
inline short leftSample(int p) { return static_cast<short>(1 + (p * 7) % 30000); }
inline short rightSample(int p) { return static_cast<short>(-(1 + (p * 11) % 30000)); }

// n interleaved 16-bit stereo device frames starting at frame first.
inline std::vector<short> stereoStream(int first, int n)
{
    std::vector<short> out(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        out[static_cast<size_t>(i) * 2] = leftSample(first + i);
        out[static_cast<size_t>(i) * 2 + 1] = rightSample(first + i);
    }
    return out;
}

// A store with its own temp folder in a scratch folder and an open recording file.
struct Store
{
    FakeDeviceOptions device;
    std::string base = (TestEnv::makeTempDir(QStringLiteral("store")) + "/tervane-hvk-Temp/").toStdString();
    std::unique_ptr<FileManager> fm;

    explicit Store(int channelFormat = RecordingFormat::Stereo, int bitDepth = RecordingFormat::BitDepth16)
    {
        device.channelFormat = channelFormat;
        device.bitDepth = bitDepth;
        fm = std::make_unique<FileManager>(&device, nullptr);
        fm->createTempFolder(base);
    }

    // Records n frames of the stereo test stream (from frame first) as the device delivers them.
    void record(int first, int n, bool sync = false)
    {
        const auto bytes = stereoStream(first, n);
        fm->appendRecordedData(bytes.data(), n * 4, nullptr, sync);
    }
};

} // namespace FileManagerTestSupport
