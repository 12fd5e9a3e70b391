// The process-wide pieces under the device layer: the one PortAudio initialisation, the RtAudio
// API tables, the system's version text and the microphone permission check.
#include "DeviceEnumerationFakeSource.h"

#include "Engine/audio/AudioBackendContext.h"
#include "Engine/audio/MicrophoneAccess.h"
#include "Engine/audio/PortAudioGuard.h"

#include "core/StringTableQt.h"

#include <gtest/gtest.h>

#include <portaudio.h>
#include <sys/utsname.h>

#include <cstring>

namespace DeviceEnumerationContextTest {

TEST(DeviceEnumerationContext, PortAudioIsInitialisedOnceAndRestartable)
{
    DeviceEnumerationLog log;
    EXPECT_FALSE(hasPortAudioGuard());
    EXPECT_LT(Pa_GetDeviceCount(), 0); // not initialised yet
    ensurePortAudio(false);
    ensurePortAudio(false);
    ASSERT_TRUE(hasPortAudioGuard());
    EXPECT_GE(Pa_GetDeviceCount(), 0);

    // The guard holds exactly one initialisation: one termination of our own ends PortAudio.
    ASSERT_EQ(Pa_Initialize(), paNoError);
    ASSERT_EQ(Pa_Terminate(), paNoError);
    EXPECT_GE(Pa_GetDeviceCount(), 0);

    ensurePortAudio(true);
    EXPECT_TRUE(hasPortAudioGuard());
    EXPECT_GE(Pa_GetDeviceCount(), 0);
    EXPECT_EQ(log.text().find("Pa_"), std::string::npos) << log.text(); // success logs nothing
}

TEST(DeviceEnumerationContext, RtAudioApiTables)
{
    using namespace AudioBackendContext;
    EXPECT_EQ(rtAudioApiList(), (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(getRtAudioApiPrefix(6), QStringLiteral("ASIO: "));
    EXPECT_EQ(getRtAudioApiPrefix(1), QString());
    EXPECT_EQ(getRtAudioApiPrefix(3), QStringLiteral("JACK: "));
    EXPECT_EQ(getRtAudioApiPrefix(2), QStringLiteral("ALSA: "));
    EXPECT_EQ(getRtAudioApiPrefix(4), QString());
    EXPECT_EQ(getRtAudioApiPrefix(42), QString());
    EXPECT_TRUE(isListedPortAudioHostApi(8));
    EXPECT_TRUE(isListedPortAudioHostApi(12));
    EXPECT_FALSE(isListedPortAudioHostApi(5));
    EXPECT_FALSE(isListedPortAudioHostApi(7));
}

TEST(DeviceEnumerationContext, SystemVersionText)
{
    struct utsname system {};
    std::strcpy(system.sysname, "Linux");
    std::strcpy(system.release, "6.1.0-18-amd64");
    EXPECT_EQ(AudioBackendContext::osVersionText("Debian GNU/Linux 12 (bookworm)", &system),
              QStringLiteral("Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64)"));
    // uname failing: no kernel part.
    EXPECT_EQ(AudioBackendContext::osVersionText("Debian GNU/Linux 12 (bookworm)", nullptr),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // Fields filled to their very end are not read past.
    std::memset(system.release, 'x', sizeof system.release);
    EXPECT_TRUE(AudioBackendContext::osVersionText("P", &system).endsWith(QString(sizeof system.release, 'x') + ")"));

    const QString real = AudioBackendContext::osVersionText();
    EXPECT_TRUE(real.contains(QStringLiteral("(Linux "))) << real.toStdString();
}

TEST(DeviceEnumerationContext, MicrophonePermission)
{
    StringTableQt texts;
    DeviceEnumerationLog log;
    EXPECT_EQ(MicrophoneAccess::authorizationStatus(), MicrophoneAccess::Status::Authorized);
    EXPECT_TRUE(requestMicrophoneAccess());

    // Never asked: the system is asked, this attempt does not record; allowed later: it does.
    MicrophoneAccess::Status status = MicrophoneAccess::Status::NotDetermined;
    int asked = 0;
    MicrophoneAccess::installForTesting([&] { return status; }, [&] { ++asked; });
    EXPECT_FALSE(requestMicrophoneAccess());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log.text().find("Access to microphone denied."), std::string::npos);
    status = MicrophoneAccess::Status::Authorized;
    EXPECT_TRUE(requestMicrophoneAccess());

    for (auto refused : {MicrophoneAccess::Status::Denied, MicrophoneAccess::Status::Restricted}) {
        status = refused;
        EXPECT_FALSE(requestMicrophoneAccess());
    }
    EXPECT_EQ(asked, 1);
    EXPECT_NE(log.text().find("Access to microphone denied."), std::string::npos);
    MicrophoneAccess::installForTesting(nullptr, nullptr);
    EXPECT_TRUE(requestMicrophoneAccess());
}

} // namespace DeviceEnumerationContextTest
