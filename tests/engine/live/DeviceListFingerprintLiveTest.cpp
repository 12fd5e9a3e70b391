// The fingerprint of the real PortAudio list (the test sound server's "pulse" and "default" among
// it) is the SHA-1 that sha1sum gives for the text rebuilt from PortAudio's own answers.
#include "Engine/audio/DeviceListFingerprint.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "common/MissingService.h"

#include <QProcess>

#include <portaudio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace SoundServerTest {
bool serverAnswers(); // SoundServerTest.cpp
}

namespace DeviceListFingerprintLiveTest {

std::string sha1sumOf(const std::string& text)
{
    QProcess tool;
    tool.start(QStringLiteral("sha1sum"), {});
    if (!tool.waitForStarted(5000))
        return {};
    tool.write(text.data(), static_cast<qint64>(text.size()));
    tool.closeWriteChannel();
    tool.waitForFinished(10000);
    return tool.readAllStandardOutput().left(40).toStdString();
}

TEST(DeviceListFingerprintLive, EqualsSha1sumOfTheListRebuiltFromPortAudio)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    std::string rebuilt;
    std::vector<std::string> lines;
    const bool initialisedBefore = Pa_GetDeviceCount() >= 0; // another test may hold PortAudio
    ASSERT_EQ(Pa_Initialize(), paNoError);
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        const PaHostApiInfo* host = info ? Pa_GetHostApiInfo(info->hostApi) : nullptr;
        if (!host)
            continue;
        char line[256];
        std::snprintf(line, sizeof line, "api:%s in:%i out:%i name:%s", host->name, info->maxInputChannels,
                      info->maxOutputChannels, info->name);
        lines.push_back(line);
        rebuilt += std::string(line) + ";\n";
    }
    Pa_Terminate();
    ASSERT_NE(rebuilt.find("name:pulse;"), std::string::npos) << rebuilt;

    DeviceListFingerprint fingerprint;
    EXPECT_EQ(fingerprint.text, rebuilt);
    EXPECT_EQ(fingerprint.hash, sha1sumOf(rebuilt));
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line + ";\n";
    EXPECT_EQ(fingerprint.sortedHash, sha1sumOf(sorted));
    // PortAudio is left as it was found.
    EXPECT_EQ(Pa_GetDeviceCount() >= 0, initialisedBefore);

    // The device options hand out the same pair.
    DeviceOptionsManager options;
    std::string sortedHash;
    EXPECT_EQ(options.getDeviceListFingerprint(sortedHash), fingerprint.hash);
    EXPECT_EQ(sortedHash, fingerprint.sortedHash);
}

} // namespace DeviceListFingerprintLiveTest
