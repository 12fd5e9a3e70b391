// The engine's MIDI: the out device chosen by the setting, the players of the tone hub's channels
// 0 and 1, the tuning of channel 0 to the concert pitch, MIDI input selecting tones (through a
// JACK loopback) and nothing after shutdown.
#include "AppEngineTestSupport.h"

#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/audio/RtMidiClients.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/generator/MidiTonePlayer2.h"
#include "Engine/generator/PianoMidiPlayer.h"
#include "Engine/generator/RtMidiOutDevice.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/FrequencyConverter.h"

#include "common/TestJackServer.h"
#include "fakes/RecordingMidiOutDevice.h"

#include <RtMidi.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace {

using AppEngineTestSupport::EngineFixture;
using AppEngineMidi = EngineFixture;

TEST(AppEngineMidiTuning, CentsBetweenTheConcertPitchAndTheStandardScale)
{
    EXPECT_FLOAT_EQ(AppEngineImplementation::midiTuningCents(440.0), 0.0f);
    EXPECT_NEAR(AppEngineImplementation::midiTuningCents(442.0), 7.85, 0.005);
    EXPECT_NEAR(AppEngineImplementation::midiTuningCents(432.0), -31.77, 0.005);
    // 466 Hz is nearest to A#4 (466.16 Hz), a little below it.
    EXPECT_NEAR(AppEngineImplementation::midiTuningCents(466.0), -0.61, 0.01);
}

TEST_F(AppEngineMidi, TheSettingChoosesTheOutDeviceAndTheChannelPlayers)
{
    engine->deviceOptions->selectedMidiOut = 0;
    engine->openMidi(false);
    EXPECT_EQ(handle->getMidiOutDevice(), nullptr);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(0), engine->pianoMidiPlayer);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(1), engine->midiTonePlayer);
    EXPECT_EQ(engine->pianoMidiPlayer->getDevice(), nullptr);

    engine->deviceOptions->selectedMidiOut = 1;
    engine->openMidi(false);
    auto* synth = dynamic_cast<FSMidiOutDevice*>(handle->getMidiOutDevice());
    ASSERT_NE(synth, nullptr) << "index 1 is the built-in synthesizer";
    EXPECT_EQ(engine->pianoMidiPlayer->getDevice(), synth);
    EXPECT_EQ(engine->midiTonePlayer->getDevice(), synth);
    engine->openMidi(false);
    EXPECT_EQ(handle->getMidiOutDevice(), synth) << "a device of the right kind stays";

    engine->deviceOptions->selectedMidiOut = 3;
    engine->openMidi(false);
    EXPECT_NE(dynamic_cast<RtMidiOutDevice*>(handle->getMidiOutDevice()), nullptr) << "index 3 is RtMidi port 1";
    EXPECT_EQ(engine->midiTonePlayer->getDevice(), handle->getMidiOutDevice());

    // Negative instruments hand the channels to the software tone generator.
    engine->deviceOptions->midiOutInstrument = -1;
    engine->deviceOptions->tonePlayerInstrument = -1;
    engine->openMidi(false);
    EXPECT_NE(engine->toneDispatcher.getPlayer(0), engine->pianoMidiPlayer);
    EXPECT_NE(engine->toneDispatcher.getPlayer(1), engine->midiTonePlayer);
}

TEST_F(AppEngineMidi, TheSynthesizerIsTunedToANon440ConcertPitch)
{
    if (!QFileInfo("/usr/share/sounds/sf2/TimGM6mb.sf2").isFile())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";
    ASSERT_TRUE(FSMidiOutDevice::verifySoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    const double previous = converter.a1Freq;
    converter.a1Freq = 442.0;
    engine->deviceOptions->selectedMidiOut = 1;
    engine->openMidi(false);
    MidiOutDevice* device = handle->getMidiOutDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->isOpen());
    EXPECT_EQ(device->pitchBends()[0], 322) << "7.85 cents of a 200-cent bend range";
    converter.a1Freq = previous;
    engine->retuneMidi();
    EXPECT_EQ(device->pitchBends()[0], 0);
}

TEST_F(AppEngineMidi, ThePlaybackVolumeSetsTheVelocityOfTheMidiPlayers)
{
    engine->deviceOptions->selectedMidiOut = 0;
    engine->deviceOptions->overtoneVolume = 0.5f;
    engine->openMidi(false);
    RecordingMidiOutDevice device;
    engine->pianoMidiPlayer->setDevice(&device);
    engine->midiTonePlayer->setDevice(&device);
    handle->setPlaybackVolume(0.5f);
    EXPECT_FLOAT_EQ(engine->deviceOptions->playbackVolume, 0.5f);
    engine->toneDispatcher.addTone(nullptr, 0, Tone(57, 0, 440.0f), true);
    engine->toneDispatcher.addTone(nullptr, 1, Tone(1000, 0, 440.0f), true);
    EXPECT_EQ(device.take(), (std::vector<std::string>{"on 0 69 64", "prog 1 92", "bend 1 0", "on 1 69 32"}))
        << "piano: 0.5 x 1 gives 64; tones: 0.5 x 0.5 gives 32";
    handle->stopTonePlayback();
    EXPECT_TRUE(engine->toneDispatcher.getTones(nullptr, 0).empty());
    engine->pianoMidiPlayer->setDevice(nullptr);
    engine->midiTonePlayer->setDevice(nullptr);
}

TEST_F(AppEngineMidi, NothingOpensAfterShutdown)
{
    handle->initialize();
    handle->shutdown();
    engine->deviceOptions->selectedMidiOut = 1;
    engine->openMidi(false);
    EXPECT_EQ(handle->getMidiOutDevice(), nullptr);
}

TEST_F(AppEngineMidi, NotesFromTheMidiInputSelectTonesOnChannelZero)
{
    if (!useTestJackServer())
        GTEST_SKIP() << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    const std::string name = "lumarel keyboard " + std::to_string(QCoreApplication::applicationPid());
    std::unique_ptr<RtMidiOut> keyboard(createRtMidiOut(name));
    ASSERT_NE(keyboard, nullptr);
    keyboard->openVirtualPort("keys");
    // Other test processes use the same JACK server: find our keyboard among the input ports.
    RtMidiIn* input = getRtMidiIn();
    ASSERT_NE(input, nullptr);
    int port = -1;
    for (unsigned i = 0; i < input->getPortCount(); ++i)
        if (input->getPortName(i).find(name) != std::string::npos)
            port = int(i);
    ASSERT_GE(port, 0);
    engine->deviceOptions->selectedMidiOut = 0;
    engine->deviceOptions->selectedMidiIn = port + 1;
    engine->openMidi(false);
    ASSERT_NE(engine->midiIn, nullptr);

    auto send = [&](std::vector<unsigned char> message) { keyboard->sendMessage(&message); };
    auto waitFor = [&](std::size_t count) {
        QElapsedTimer timer;
        timer.start();
        while (engine->toneDispatcher.getTones(nullptr, 0).size() != count && timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return engine->toneDispatcher.getTones(nullptr, 0);
    };
    send({0x90, 69, 100});
    send({0x91, 72, 100}); // only the first MIDI channel counts
    send({0x90, 5, 100});  // below C0: note index 0
    std::vector<Tone> tones = waitFor(2);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].key, 0);
    EXPECT_EQ(tones[1].key, 57);
    send({0x90, 69, 0}); // velocity 0 ends the note
    tones = waitFor(1);
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].key, 0);
}

TEST_F(AppEngineMidi, BothChannelsInSoftwareSoundOnTwoOutputPlayers)
{
    engine->createPlayers();
    ASSERT_NE(engine->tonePlayer, nullptr);
    engine->deviceOptions->selectedMidiOut = 0;
    engine->deviceOptions->midiOutInstrument = -1;
    engine->deviceOptions->tonePlayerInstrument = -1;
    engine->openMidi(false);
    ASSERT_NE(engine->secondPlayer, nullptr);
    ASSERT_NE(engine->secondTonePlayer, nullptr);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(0), engine->secondTonePlayer);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(1), engine->tonePlayer);
    EXPECT_EQ(engine->toneRecorderSource6, engine->secondPlayer.get());
    EXPECT_EQ(engine->toneRecorderSource7, engine->mainPlayer.get());
    WavePlayerAdapter* second = engine->secondTonePlayer;
    engine->openMidi(false);
    EXPECT_EQ(engine->secondTonePlayer, second) << "kept while both stay in software";

    // A piano program hands channel 0 back to MIDI; the second stream goes.
    engine->deviceOptions->midiOutInstrument = 0;
    engine->openMidi(false);
    EXPECT_EQ(engine->secondPlayer, nullptr);
    EXPECT_EQ(engine->secondTonePlayer, nullptr);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(0), engine->pianoMidiPlayer);
    EXPECT_EQ(engine->toneDispatcher.getPlayer(1), engine->tonePlayer);
    EXPECT_EQ(engine->toneRecorderSource7, engine->mainPlayer.get());
}

TEST_F(AppEngineMidi, ReopeningForTheToneRecorderOpensMidiAnewAndAttachesTheRecorder)
{
    if (!QFileInfo("/usr/share/sounds/sf2/TimGM6mb.sf2").isFile())
        GTEST_SKIP() << "timgm6mb-soundfont is not installed";
    ASSERT_TRUE(FSMidiOutDevice::verifySoundFont("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    DeviceOptionsManager& devices = *engine->deviceOptions;
    devices.inputDevices.push_back(new DeviceInfoSoundGenerator(&devices));
    devices.selectedInput = static_cast<int>(devices.inputDevices.size()) - 1;
    engine->createPlayers();
    engine->createRecorder();
    auto* toneRecorder = dynamic_cast<ToneGeneratorRecorder*>(engine->recorder.get());
    ASSERT_NE(toneRecorder, nullptr);
    devices.selectedMidiOut = 1;
    devices.midiOutInstrument = 0;
    devices.tonePlayerInstrument = 0;

    // Before initialisation nothing happens.
    engine->toneDispatcher.addTone(nullptr, 2, Tone(57, 0, 440.0f), true);
    handle->reopenToneGeneratorRecorder();
    EXPECT_EQ(handle->getMidiOutDevice(), nullptr);
    EXPECT_EQ(engine->toneDispatcher.getTones(nullptr, 2).size(), 1u);

    engine->initialized = true;
    handle->reopenToneGeneratorRecorder();
    auto* synth = dynamic_cast<FSMidiOutDevice*>(handle->getMidiOutDevice());
    ASSERT_NE(synth, nullptr);
    EXPECT_TRUE(synth->isOpen());
    EXPECT_TRUE(engine->toneDispatcher.getTones(nullptr, 2).empty()) << "the hub was cleared";
    ASSERT_NE(synth->outputPlayer(), nullptr);
    EXPECT_EQ(synth->outputPlayer()->getListener(), toneRecorder) << "the recorder hears the synthesizer";
    EXPECT_EQ(engine->toneRecorderSource6, synth->outputPlayer());

    // Playing a piano tone makes the recorder record the synthesizer's output.
    engine->toneDispatcher.addTone(nullptr, 0, Tone(57, 0, 440.0f), true);
    EXPECT_EQ(toneRecorder->getRecordedSource(), synth->outputPlayer());
    handle->stopTonePlayback();
    engine->initialized = false;
}

TEST_F(AppEngineMidi, TonePlaybackOperationsSendMidiThroughAJackLoopback)
{
    if (!useTestJackServer())
        GTEST_SKIP() << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    const std::string name = "lumarel engine loop " + std::to_string(QCoreApplication::applicationPid());
    std::unique_ptr<RtMidiIn> loop(createRtMidiIn(name, 100));
    ASSERT_NE(loop, nullptr);
    loop->openVirtualPort("loop");
    loop->ignoreTypes(false, false, false);
    RtMidiOut* shared = getSharedMidiOut();
    ASSERT_NE(shared, nullptr);
    int port = -1;
    for (unsigned i = 0; i < shared->getPortCount(); ++i)
        if (shared->getPortName(i).find(name) != std::string::npos)
            port = int(i);
    ASSERT_GE(port, 0);
    // Collects messages until one with the given status byte arrived (or three seconds passed).
    auto receiveUntil = [&](unsigned char status) {
        std::vector<std::vector<unsigned char>> messages;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            std::vector<unsigned char> message;
            loop->getMessage(&message);
            if (message.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            messages.push_back(message);
            if (message[0] == status)
                break;
        }
        return messages;
    };

    engine->deviceOptions->selectedMidiOut = port + 2;
    engine->deviceOptions->midiOutInstrument = 0;
    engine->deviceOptions->tonePlayerInstrument = -1;
    engine->openMidi(false);
    ASSERT_NE(dynamic_cast<RtMidiOutDevice*>(handle->getMidiOutDevice()), nullptr);
    ASSERT_TRUE(handle->getMidiOutDevice()->isOpen());
    EXPECT_EQ(receiveUntil(0xE0), (std::vector<std::vector<unsigned char>>{{0xC0, 0, 0}, {0xE0, 0x00, 0x40}}))
        << "the piano program, then channel 1 tuned to 440 Hz";

    // The current session's keyboard selection plays again, and deselecting silences it.
    FileSession* session = addCurrentSession();
    session->getImplementation()->getTones(0).push_back(Tone(57, 0, 440.0f));
    handle->stopSelectedFrequencies();
    std::vector<std::vector<unsigned char>> sent = receiveUntil(0x90);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::vector<unsigned char>{0x90, 69, 127})) << "A4 at full volume";
    for (std::size_t i = 0; i + 1 < sent.size(); ++i)
        EXPECT_EQ(sent[i], (std::vector<unsigned char>{0xB0, 120, 0})) << "only the silencing before it";
    handle->deselectAllTones();
    sent = receiveUntil(0xB0);
    EXPECT_EQ(sent, (std::vector<std::vector<unsigned char>>{{0xB0, 120, 0}})) << "all sound off on channel 1";
    engine->toneDispatcher.forgetOwner(session->getImplementation());
}

} // namespace
