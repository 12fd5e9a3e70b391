// The built-in synthesizer through the program's own output path: a note played on it comes out of
// the sound server's default sink at its frequency, and the output player runs from the first
// note on until the stop check after the last note off.
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "LiveAudioSupport.h"
#include "common/ToneFrequency.h"
#include "common/MissingService.h"

#include <portaudio.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace LiveAudioSupport;

TEST(FSMidiOutDeviceLive, ANoteIsHeardAtItsFrequencyAndTheOutputStopsAfterTheLastNote)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    if (!QFileInfo("/usr/share/sounds/sf2/TimGM6mb.sf2").isFile())
        SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "timgm6mb-soundfont is not installed";
    ensurePortAudio(false);
    DeviceOptionsManager options;
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0)
            options.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
    }
    if (options.outputDevices.empty())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "PortAudio lists no \"pulse\" device";
    options.selectedOutput = 0;
    options.waveGeneratorSamplingRate2 = kRate;

    ASSERT_TRUE(FSMidiOutDevice::verifySoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    FSMidiOutDevice device(&options);
    device.open(0);
    ASSERT_TRUE(device.isOpen());
    PlayerBase* player = device.outputPlayer();
    EXPECT_FALSE(player->isActive(true)) << "nothing plays before the first note";

    SinkCapture capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.noteOn(0, 69, 110);
    EXPECT_TRUE(player->isActive(true)) << "the first note starts the output";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    device.noteOn(0, 72, 100);
    device.noteOff(0, 72);
    EXPECT_FALSE(device.stopTimer()->isActive()) << "a note still sounds";
    device.stopCheck();
    EXPECT_TRUE(player->isActive(true)) << "the stop check leaves a sounding note alone";
    device.noteOff(0, 69);
    EXPECT_TRUE(device.stopTimer()->isActive()) << "the last note off starts the 12 s timer";
    EXPECT_EQ(device.stopTimer()->interval(), 12000);
    device.noteOn(0, 69, 110);
    EXPECT_FALSE(device.stopTimer()->isActive()) << "a new note stops it";
    device.noteOff(0, 69);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.stopCheck(); // as the timer would, 12 s on
    EXPECT_FALSE(player->isActive(true));

    const std::vector<float> samples = capture.finish();
    size_t onset = 0;
    while (onset < samples.size() && std::fabs(samples[onset]) < 0.01f)
        ++onset;
    ASSERT_LT(onset + kRate, samples.size()) << "the note was heard on the sink";
    const std::vector<float> held(samples.begin() + long(onset + kRate / 4), samples.begin() + long(onset + kRate));
    EXPECT_NEAR(ToneFrequency::strongest(held, 0, 1, kRate, 300.0, 600.0), 440.0, 1.5);
}

} // namespace
