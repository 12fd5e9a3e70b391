// The MIDI output device: its note bookkeeping and bend arithmetic, and an RtMidi port device
// sending real MIDI through a JACK loopback (a virtual input port of the test's own).
#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/audio/RtMidiClients.h"
#include "Engine/generator/MidiOutDevice.h"
#include "Engine/generator/RtMidiOutDevice.h"
#include "common/TestJackServer.h"
#include "engine/JackMidiTestSupport.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <RtMidi.h>

#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>

#include <memory>

namespace {

TEST(MidiOutDevice, PitchBendArithmetic)
{
    struct Case
    {
        float cents;
        int value;
    };
    // cents / 200 x 8191, halves away from zero.
    for (const Case& c : {Case{100.0f, 4096}, Case{-100.0f, -4096}, Case{0.0f, 0}, Case{200.0f, 8191},
                          Case{-200.0f, -8191}, Case{50.0f, 2048}}) {
        EXPECT_EQ(MidiOutDevice::centsToPitchBend(c.cents), c.value) << c.cents;
    }
    struct Bytes
    {
        int value;
        unsigned char low, high;
    };
    for (const Bytes& b : {Bytes{0, 0x00, 0x40}, Bytes{-8192, 0x00, 0x00}, Bytes{8191, 0x7F, 0x7F},
                           Bytes{2048, 0x00, 0x50}, Bytes{-4096, 0x00, 0x20}}) {
        const auto [low, high] = MidiOutDevice::pitchBendBytes(b.value);
        EXPECT_EQ(low, b.low) << b.value;
        EXPECT_EQ(high, b.high) << b.value;
    }
}

TEST(MidiOutDevice, BookkeepingRecordsNotesAndBendsUntilClose)
{
    MidiOutDevice device;
    device.noteOn(1, 60, 100);
    EXPECT_FALSE(device.hasActiveNotes()) << "bookkeeping is off at construction";

    device.setNoteBookkeeping(true);
    device.open(0);
    device.noteOn(1, 60, 100);
    device.noteOn(2, 64, 100);
    device.noteOff(1, 60);
    EXPECT_FALSE(device.isNoteActive(1, 60));
    EXPECT_TRUE(device.isNoteActive(2, 64));
    device.noteOn(1, 61, 100);
    device.allNotesOff(1);
    EXPECT_FALSE(device.hasActiveNotes()) << "all notes off forgets every channel's notes";

    device.pitchBendCents(3, 100.0f);
    device.pitchBend(40, 7); // no slot beyond channel 15: ignored, nothing written past the list
    ASSERT_EQ(device.pitchBends().size(), 16u);
    EXPECT_EQ(device.pitchBends()[3], 4096);

    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.hasNoteBookkeeping());
    EXPECT_EQ(device.pitchBends(), std::vector<int>(16, 0));
}

bool jackServerNamed()
{
    return useTestJackServer();
}

TEST(RtMidiOutDevice, SendsNotesBendsAndProgramsThroughAJackLoopback)
{
    if (!jackServerNamed())
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    JackMidiTestSupport::JackMidiLoopback loop("loopback");
    ASSERT_TRUE(loop.ok());
    RtMidiOutDevice device;
    ASSERT_TRUE(device.isAvailable()) << "the loopback's port is listed";
    device.noteOn(0, 60, 100); // closed: dropped
    // Other test processes use the same JACK server: our port is opened by its name.
    const std::string name = loop.portName(*getSharedMidiOut());
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(device.openNamed(name));
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.portName(), name);
    std::vector<JackMidiTestSupport::Message> earlier;
    ASSERT_TRUE(JackMidiTestSupport::awaitProbe([&](int n) { device.pitchBend(15, n - 8192); },
                                                [&] { return loop.take(); }, &earlier));
    EXPECT_TRUE(earlier.empty()) << "the note sent while closed went nowhere";

    device.noteOn(0, 60, -1); // the default velocity
    device.noteOn(0, 128, 100); // no such key: dropped
    device.pitchBend(2, 0);
    device.pitchBend(2, -8192);
    device.pitchBendCents(2, 50.0f);
    device.programChange(3, 41);
    device.noteOff(0, 60);
    device.allNotesOff(4);

    const std::vector<JackMidiTestSupport::Message> expected = {
        {0x90, 60, 127}, {0xE2, 0x00, 0x40}, {0xE2, 0x00, 0x00}, {0xE2, 0x00, 0x50},
        {0xC3, 41, 0},   {0x80, 60, 0},      {0xB4, 120, 0},
    };
    // A program change goes out as three bytes with a trailing 0.
    std::vector<JackMidiTestSupport::Message> received;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto message = loop.take(); !message.empty(); message = loop.take())
                received.push_back(message);
            return received.size() >= expected.size();
        },
        60000))
        << received.size() << " messages arrived";
    EXPECT_EQ(received, expected);

    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(device.portName().empty());
}

TEST(RtMidiOutDevice, OpeningAMissingPortLeavesTheDeviceClosed)
{
    if (!jackServerNamed())
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    RtMidiOutDevice device;
    device.open(5000);
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.openNamed("lumarel no such port " + std::to_string(QCoreApplication::applicationPid())));
    EXPECT_FALSE(device.isOpen());
}

} // namespace
