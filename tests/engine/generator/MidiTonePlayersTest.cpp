// The MIDI tone players: which messages each list change sends, channel assignment and reuse,
// bends that put a tone at its exact frequency, velocities and programs.
#include "Engine/generator/MidiTonePlayer2.h"
#include "Engine/generator/PianoMidiPlayer.h"

#include "fakes/RecordingMidiOutDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Calls = std::vector<std::string>;

Tone at(int key, double hz, int flags = 0)
{
    Tone tone(key, 0, float(hz));
    tone.flags = flags;
    return tone;
}

double centsAbove(double hz, double cents)
{
    return hz * std::pow(2.0, cents / 1200.0);
}

TEST(PianoMidiPlayer, SendsOnlyTheChangesOnChannelZero)
{
    RecordingMidiOutDevice device;
    PianoMidiPlayer player;
    player.setTones({at(1, 440.0)}); // no device: silent
    player.setDevice(&device);

    player.setTones({at(1, 440.0), at(2, 261.63)});
    EXPECT_EQ(device.take(), (Calls{"on 0 69 127", "on 0 60 127"}));
    player.setTones({at(1, 440.0), at(2, 261.63)});
    EXPECT_EQ(device.take(), Calls{}) << "the same list again sends nothing";
    // Two tones that round to the same key both sound it; releasing one releases the key.
    player.setTones({at(1, 440.0), at(2, 261.63), at(3, centsAbove(440.0, 20))});
    EXPECT_EQ(device.take(), (Calls{"on 0 69 127"}));
    player.setTones({at(1, 440.0), at(2, 261.63)});
    EXPECT_EQ(device.take(), (Calls{"off 0 69"}));

    player.playTone(at(9, 440.0));
    EXPECT_EQ(device.take(), (Calls{"off 0 69", "on 0 69 127"}));
    player.stopAll(false);
    EXPECT_EQ(device.take(), (Calls{"alloff 0"}));
    EXPECT_TRUE(player.currentTones().empty());
    player.setInstrument(3);
    EXPECT_EQ(device.take(), (Calls{"prog 0 3"}));
}

TEST(MidiTonePlayers, VelocityFollowsTheVolume)
{
    struct Case
    {
        float volume;
        int velocity;
    };
    for (const Case& c : {Case{1.0f, 127}, Case{0.5f, 64}, Case{2.0f, 127}, Case{-1.0f, 0}, Case{0.0f, 0}})
        EXPECT_EQ(PianoMidiPlayer::velocityFor(c.volume), c.velocity) << c.volume;

    RecordingMidiOutDevice device;
    MidiTonePlayer2 player;
    player.setDevice(&device);
    player.setVolume(0.5f);
    player.setTones({at(1, 440.0)});
    EXPECT_EQ(device.take(), (Calls{"bend 1 0", "on 1 69 64"}));
}

TEST(MidiTonePlayer2, GivesEachToneAChannelAndReusesReleasedOnes)
{
    RecordingMidiOutDevice device;
    MidiTonePlayer2 player;
    player.setDevice(&device);
    player.setTones({at(1, 440.0), at(2, 440.0), at(3, 440.0)});
    std::vector<int> channels;
    for (const Tone& t : player.currentTones())
        channels.push_back(t.source);
    EXPECT_EQ(channels, (std::vector<int>{1, 2, 3}));

    player.setTones({at(1, 440.0), at(3, 440.0)});
    const Calls released = device.take();
    EXPECT_NE(std::find(released.begin(), released.end(), "off 2 69"), released.end());
    player.setTones({at(1, 440.0), at(3, 440.0), at(4, 440.0)});
    EXPECT_EQ(player.currentTones().back().source, 2) << "the released channel is handed out first";

    // Sixteen tones at once: channels 1..8 and 10..15 (never 0 or 9); the last two find none.
    player.stopAll(true);
    std::vector<Tone> many;
    for (int key = 0; key < 16; ++key)
        many.push_back(at(key, 440.0));
    player.setTones(many);
    channels.clear();
    for (const Tone& t : player.currentTones())
        channels.push_back(t.source);
    EXPECT_EQ(channels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
    // A dropped tone is tried again once a channel is free: releasing key 0 frees channel 1 for
    // key 14; key 15 still finds none.
    many.erase(many.begin());
    player.setTones(many);
    EXPECT_EQ(player.currentTones().size(), 14u);
    EXPECT_EQ(player.currentTones().back().key, 14);
    EXPECT_EQ(player.currentTones().back().source, 1);
}

TEST(MidiTonePlayer2, BendsToTheExactFrequencyAndGlides)
{
    RecordingMidiOutDevice device;
    MidiTonePlayer2 player;
    player.setDevice(&device);
    player.setTones({at(7, centsAbove(440.0, 25))});
    EXPECT_EQ(device.take(), (Calls{"bend 1 1024", "on 1 69 127"}));
    // Within the same nearest key only the bend changes.
    player.setTones({at(7, centsAbove(440.0, -25))});
    EXPECT_EQ(device.take(), (Calls{"bend 1 -1024"}));
    // Crossing to another key: note off, bend, note on.
    player.setTones({at(7, centsAbove(440.0, 120))});
    EXPECT_EQ(device.take(), (Calls{"off 1 69", "bend 1 819", "on 1 70 127"}));
    player.playTone(at(7, 0.0));
    EXPECT_EQ(device.take(), (Calls{"off 1 70", "on 1 70 127"}));

    player.stopAll(true);
    const Calls calls = device.take();
    ASSERT_EQ(calls.size(), 15u);
    EXPECT_EQ(calls.front(), "alloff 1");
    EXPECT_EQ(calls.back(), "alloff 15") << "channel 0, the piano's, is left alone";
}

TEST(MidiTonePlayer2, SendsProgramsOnlyWhereTheyChange)
{
    RecordingMidiOutDevice device;
    MidiTonePlayer2 player;
    player.setDevice(&device);
    player.setProgram(92);
    Calls calls = device.take();
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_EQ(calls.front(), "prog 1 92");
    EXPECT_EQ(calls.back(), "prog 14 92");
    player.setSecondProgram(0);
    EXPECT_EQ(device.take(), Calls{});

    player.setTones({at(1, 440.0), at(2, 440.0, 1)});
    EXPECT_EQ(device.take(), (Calls{"bend 1 0", "on 1 69 127", "prog 2 0", "bend 2 0", "on 2 69 127"}));
    player.setChannelProgram(3, 92);
    EXPECT_EQ(device.take(), Calls{}) << "channel 3 has that program already";
}

} // namespace
