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

#include "JackMidiTestSupport.h"
#include "common/TestJackServer.h"
#include "fakes/RecordingMidiOutDevice.h"
#include "common/MissingService.h"

#include <RtMidi.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QtCore/qtestsupport_core.h>

#include <algorithm>

namespace {

using AppEngineTestSupport::EngineFixture;
using AppEngineMidi = EngineFixture;
using namespace JackMidiTestSupport;

// The engine's RtMidi device, writing down the programs and bends the engine sends through it.
class WrittenDownRtMidiOutDevice : public RtMidiOutDevice
{
public:
    void programChange(int channel, int program) override
    {
        calls.push_back("prog " + std::to_string(channel) + " " + std::to_string(program));
        RtMidiOutDevice::programChange(channel, program);
    }
    void pitchBend(int channel, int value) override
    {
        calls.push_back("bend " + std::to_string(channel) + " " + std::to_string(value));
        RtMidiOutDevice::pitchBend(channel, value);
    }
    std::vector<std::string> calls;
};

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
        SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "timgm6mb-soundfont is not installed";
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
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    JackMidiKeyboard keyboard("keyboard");
    ASSERT_TRUE(keyboard.ok());
    RtMidiIn* input = getRtMidiIn();
    ASSERT_NE(input, nullptr);
    // Other test processes use the same JACK server: the keyboard is chosen by its name.
    ASSERT_TRUE(chooseMidiInput(*engine->deviceOptions, keyboard.portName(*input)));
    engine->deviceOptions->selectedMidiOut = 0;
    engine->openMidi(false);
    ASSERT_NE(engine->midiIn, nullptr);

    auto send = [&](std::vector<unsigned char> message) { keyboard.send(message); };
    auto toneCountBecomes = [&](std::size_t count) {
        return QTest::qWaitFor([&] { return engine->toneDispatcher.getTones(nullptr, 0).size() == count; }, 60000);
    };
    // The new connection carries notes only from a later JACK cycle on: a probe key is played
    // until it is heard, then released, before the notes the test is about.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            send({0x90, 100, 100});
            return !engine->toneDispatcher.getTones(nullptr, 0).empty();
        },
        60000));
    send({0x80, 100, 0});
    ASSERT_TRUE(toneCountBecomes(0));

    send({0x90, 69, 100});
    send({0x91, 72, 100}); // only the first MIDI channel counts
    send({0x90, 5, 100});  // below C0: note index 0
    ASSERT_TRUE(toneCountBecomes(2));
    std::vector<Tone> tones = engine->toneDispatcher.getTones(nullptr, 0);
    EXPECT_EQ(tones[0].key, 0);
    EXPECT_EQ(tones[1].key, 57);
    send({0x90, 69, 0}); // velocity 0 ends the note
    ASSERT_TRUE(toneCountBecomes(1));
    tones = engine->toneDispatcher.getTones(nullptr, 0);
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
        SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "timgm6mb-soundfont is not installed";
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
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    JackMidiLoopback loop("engine loop");
    ASSERT_TRUE(loop.ok());
    RtMidiOut* shared = getSharedMidiOut();
    ASSERT_NE(shared, nullptr);
    // Collects messages into `messages` until one with the given status byte arrived.
    std::vector<Message> messages;
    auto receiveUntil = [&](unsigned char status) {
        messages.clear();
        return QTest::qWaitFor(
            [&] {
                for (Message message = loop.take(); !message.empty(); message = loop.take()) {
                    messages.push_back(message);
                    if (message[0] == status)
                        return true;
                }
                return false;
            },
            60000);
    };

    // Other test processes use the same JACK server: the loopback is chosen by its name.
    ASSERT_TRUE(chooseMidiOutput(*engine->deviceOptions, loop.portName(*shared)));
    engine->deviceOptions->midiOutInstrument = 0;
    engine->deviceOptions->tonePlayerInstrument = -1;
    auto* device = new WrittenDownRtMidiOutDevice; // the engine's from now on
    engine->midiOutDevice = device;
    engine->openMidi(false);
    ASSERT_EQ(handle->getMidiOutDevice(), device) << "a device of the right kind stays";
    ASSERT_TRUE(device->isOpen());
    EXPECT_EQ(device->calls, (std::vector<std::string>{"prog 0 0", "bend 0 0"}))
        << "the piano program, then channel 1 tuned to 440 Hz";
    // The new JACK connection carries data only from a later cycle on: of the two, what arrived
    // before the probe is their end, unchanged.
    std::vector<Message> earlier;
    ASSERT_TRUE(awaitProbe([&](int n) { device->pitchBend(15, n - 8192); }, [&] { return loop.take(); }, &earlier));
    const std::vector<Message> opening{{0xC0, 0, 0}, {0xE0, 0x00, 0x40}};
    ASSERT_LE(earlier.size(), opening.size());
    EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), opening.end() - std::ptrdiff_t(earlier.size())));

    // The current session's keyboard selection plays again, and deselecting silences it.
    FileSession* session = addCurrentSession();
    session->getImplementation()->getTones(0).push_back(Tone(57, 0, 440.0f));
    handle->stopSelectedFrequencies();
    ASSERT_TRUE(receiveUntil(0x90));
    EXPECT_EQ(messages.back(), (Message{0x90, 69, 127})) << "A4 at full volume";
    for (std::size_t i = 0; i + 1 < messages.size(); ++i)
        EXPECT_EQ(messages[i], (Message{0xB0, 120, 0})) << "only the silencing before it";
    handle->deselectAllTones();
    ASSERT_TRUE(receiveUntil(0xB0));
    EXPECT_EQ(messages, (std::vector<Message>{{0xB0, 120, 0}})) << "all sound off on channel 1";
    engine->toneDispatcher.forgetOwner(session->getImplementation());
}

} // namespace
