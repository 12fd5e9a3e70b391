// The tone selection hub: playing lists, selections and owners, who is told of what, the tone
// record's MIDI conversions, and MIDI input handed over to the hub's thread.
#include "Engine/generator/MidiInputSource.h"
#include "Engine/generator/Tone.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/generator/TonePlayer.h"
#include "Engine/generator/ToneSelectionOwner.h"
#include "Engine/settings/FrequencyConverter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace ToneDispatcherTest {

using Journal = std::vector<std::string>;

std::string keys(const std::vector<Tone>& tones)
{
    std::string text;
    for (const Tone& t : tones)
        text += (text.empty() ? "" : ",") + std::to_string(t.key);
    return text;
}

class JournalPlayer : public TonePlayer
{
public:
    explicit JournalPlayer(Journal* journal) : journal(journal) {}
    void setTones(const std::vector<Tone>& tones) override { journal->push_back("setTones " + keys(tones)); }
    void stopAll(bool immediate) override { journal->push_back(immediate ? "stopAll now" : "stopAll fade"); }
    void playTone(const Tone& tone) override { journal->push_back("playTone " + std::to_string(tone.key)); }
    Journal* journal;
};

class Listener : public MidiInputSource
{
public:
    Listener(ToneDispatcher* d, ToneSelectionOwner* o, Journal* journal, std::string name)
        : MidiInputSource(d, o), journal(journal), name(std::move(name))
    {
    }
    void onTonesChanged(ToneSelectionOwner*, int channel, int kind) override
    {
        journal->push_back(name + " " + std::to_string(channel) + "/" + std::to_string(kind));
        if (onChange)
            onChange();
    }
    bool interceptTones(int, std::vector<Tone>&, ToneSelectionOwner*) override
    {
        journal->push_back(name + " intercept");
        return intercepts;
    }
    Journal* journal;
    std::string name;
    bool intercepts = false;
    std::function<void()> onChange;
};

class Observer : public ToneDispatcher::Observer
{
public:
    explicit Observer(Journal* journal) : journal(journal) {}
    void onToneAdding(int channel, Tone&, const Tone& tone) override
    {
        journal->push_back("adding " + std::to_string(channel) + ":" + std::to_string(tone.key));
        if (onAdding)
            onAdding(tone);
    }
    void onToneRemoved(int channel, bool empty) override
    {
        journal->push_back("removed " + std::to_string(channel) + (empty ? " empty" : ""));
    }
    Journal* journal;
    std::function<void(const Tone&)> onAdding;
};

struct Hub
{
    Journal journal;
    ToneDispatcher hub;
    JournalPlayer player0{&journal};
    JournalPlayer player1{&journal};
    Observer observer{&journal};
    ToneSelectionOwner owner;
    Listener a{&hub, &owner, &journal, "a"};
    Listener b{&hub, &owner, &journal, "b"};

    Hub()
    {
        hub.setPlayer(0, &player0);
        hub.setPlayer(1, &player1);
        hub.setObserver(&observer);
    }
    Journal take() { return std::exchange(journal, {}); }
};

TEST(ToneDispatcher, AddingKeepsTheListSortedAndTellsEveryoneButTheSender)
{
    Hub h;
    h.hub.addTone(&h.a, 1, Tone(30, 0, 300.f), true);
    h.hub.addTone(&h.a, 1, Tone(10, 0, 100.f), true);
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 1)), "10,30");
    EXPECT_EQ(h.take(), (Journal{"adding 1:30", "setTones 30", "b 1/1", "adding 1:10", "setTones 10,30", "b 1/1"}));

    // The same key again: the list stays, the player restarts the tone, no listener hears of it.
    h.hub.addTone(&h.a, 1, Tone(10, 0, 105.f), true);
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 1)), "10,30");
    EXPECT_EQ(h.take(), (Journal{"adding 1:10", "playTone 10"}));

    // Silent changes hand nothing over until setVolume.
    h.hub.addTone(&h.a, 1, Tone(20, 0, 200.f), false);
    h.hub.removeTone(&h.a, 1, Tone(30, 0, 0.f), false);
    EXPECT_EQ(h.take(), (Journal{"adding 1:20", "removed 1"}));
    h.hub.setVolume(&h.b, 7);
    EXPECT_EQ(h.take(), (Journal{"setTones ", "setTones 10,20", "a 5/7"}));

    h.hub.removeTone(nullptr, 1, Tone(10, 0, 0.f), true);
    h.hub.removeTone(nullptr, 1, Tone(99, 0, 0.f), true); // unknown: nothing
    EXPECT_EQ(h.take(), (Journal{"setTones 20", "a 1/2", "b 1/2", "removed 1"}));
}

TEST(ToneDispatcher, TheToneBeingAddedCannotBeAddedAgainFromInside)
{
    Hub h;
    // A listener and the observer both try to add the tone that is being added.
    int reentries = 0;
    h.b.onChange = [&] {
        ++reentries;
        h.hub.addTone(&h.b, 0, Tone(5, 0, 50.f), true);
    };
    h.observer.onAdding = [&](const Tone& t) {
        if (t.key == 5)
            h.hub.addTone(nullptr, 0, Tone(5, 0, 50.f), true);
    };
    h.hub.addTone(&h.a, 0, Tone(5, 0, 50.f), true);
    EXPECT_EQ(reentries, 1);
    EXPECT_EQ(h.take(), (Journal{"adding 0:5", "setTones 5", "b 0/1"}));
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 0)), "5");

    h.b.onChange = nullptr;
    h.hub.addTone(nullptr, 0, Tone(), true); // key -1 is never added
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 0)), "5");
}

TEST(ToneDispatcher, SelectionPlaysThroughTheCurrentOwner)
{
    Hub h;
    ToneSelectionOwner other;
    EXPECT_TRUE(h.owner.activate(&h.hub));
    EXPECT_EQ(h.hub.getOwner(), &h.owner);
    h.take();

    h.hub.updateTone(&h.a, 1, Tone(7, 0, 70.f), true, false);
    EXPECT_EQ(keys(h.owner.getTones(1)), "7");
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 1)), "") << "not playing yet";
    EXPECT_EQ(h.take(), (Journal{"b 1/0"}));

    h.hub.playSelection();
    EXPECT_TRUE(h.hub.isPlayingSelection());
    EXPECT_EQ(h.take(), (Journal{"setTones ", "setTones 7", "a 5/0", "b 5/0"}));

    // A selected tone keeps sounding while the selection plays.
    h.hub.removeTone(&h.a, 1, Tone(7, 0, 0.f), true);
    EXPECT_EQ(keys(h.hub.getTones(&h.owner, 1)), "7");
    EXPECT_TRUE(h.hub.getTones(&other, 1).empty()) << "another owner sees nothing";

    // Selecting while playing adds to the playing list; an exclusive select of the only selected
    // tone changes nothing; any other exclusive select empties all four lists first.
    h.hub.updateTone(&h.a, 1, Tone(9, 0, 90.f), true, false);
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 1)), "7,9");
    h.owner.getTones(3).push_back(Tone(1, 0, 10.f));
    h.take();
    h.hub.updateTone(&h.a, 1, Tone(8, 0, 80.f), true, true);
    EXPECT_EQ(keys(h.owner.getTones(1)), "8");
    EXPECT_TRUE(h.owner.getTones(3).empty());
    h.hub.updateTone(&h.a, 1, Tone(8, 0, 80.f), true, true);
    EXPECT_EQ(h.take(), (Journal{"adding 1:8", "setTones 7,8,9", "b 1/1"}));

    // Deselecting while playing removes it from the playing list.
    h.hub.updateTone(&h.a, 1, Tone(8, 0, 0.f), false, false);
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 1)), "7,9");

    h.hub.clearAll(false);
    EXPECT_FALSE(h.hub.isPlayingSelection());
    EXPECT_TRUE(h.hub.getTones(nullptr, 1).empty());

    h.hub.forgetOwner(&other);
    EXPECT_EQ(h.hub.getOwner(), &h.owner);
    h.hub.forgetOwner(&h.owner);
    EXPECT_EQ(h.hub.getOwner(), nullptr);
    h.take();
    h.hub.updateTone(&h.a, 1, Tone(1, 0, 0.f), true, false); // no owner: nothing
    h.hub.clearSelection(true);
    EXPECT_TRUE(h.take().empty());
}

TEST(ToneDispatcher, OwnersListIsOfferedToListenersThenPlayed)
{
    Hub h;
    h.hub.setOwner(&h.owner);
    h.a.intercepts = true;
    h.owner.getTones(1) = {Tone(2, 1, 20.f), Tone(4, 2, 40.f)};
    h.take();
    h.hub.setTones(&h.b, 1, &h.owner);
    EXPECT_EQ(h.take(), (Journal{"a intercept", "setTones 2,4", "a 1/0"}));
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 1)), "2,4");

    ToneSelectionOwner other;
    h.hub.setTones(&h.b, 1, &other); // not current: nothing
    EXPECT_TRUE(h.take().empty());

    // Clearing tells every listener, the caller's included.
    h.hub.clearChannel(1, true);
    EXPECT_EQ(h.take(), (Journal{"stopAll now", "a 5/0", "b 5/0"}));
}

TEST(ToneDispatcher, ListenersUnregisterThemselves)
{
    Journal journal;
    ToneDispatcher hub;
    ToneSelectionOwner owner;
    Listener first(&hub, &owner, &journal, "first");
    {
        Listener second(&hub, &owner, &journal, "second");
        hub.addListener(&second); // already there: not twice
        hub.notifyAllListeners(0);
        EXPECT_EQ(journal, (Journal{"first 5/0", "second 5/0"}));
    }
    journal.clear();
    hub.notifyAllListeners(0);
    EXPECT_EQ(journal, (Journal{"first 5/0"}));
}

TEST(ToneDispatcher, ToneRecordMidiConversions)
{
    const FrequencyConverter& standard = FrequencyConverter::getStandardInstance();
    struct Case
    {
        double frequency;
        int midiKey;
        int bend;
    };
    const Case cases[] = {
        {440.0, 69, 0},
        {440.0 * std::pow(2.0, 25.0 / 1200.0), 69, 1024},  // 1023.875 rounds away from zero
        {440.0 * std::pow(2.0, -25.0 / 1200.0), 69, -1024},
        {standard.getNoteFrequency(0), 12, 0},
    };
    for (const Case& c : cases) {
        const Tone tone(1, 0, static_cast<float>(c.frequency));
        EXPECT_EQ(tone.getMidiKey(), c.midiKey) << c.frequency;
        EXPECT_EQ(tone.getPitchBend(), c.bend) << c.frequency;
    }

    Tone tone(3, 2, 1.f);
    tone.source = 4;
    tone.setNote(57, 57);
    EXPECT_EQ(tone, Tone(57, 0, static_cast<float>(FrequencyConverter::getInstance().getNoteFrequency(57))));
    EXPECT_EQ(tone.getNoteIndex(), 57);
    tone.setNote(160, 160); // beyond the table: computed from A4
    EXPECT_FLOAT_EQ(tone.frequency,
                    static_cast<float>(FrequencyConverter::getInstance().a1Freq * std::pow(1.0594630943592953, 103)));
    EXPECT_EQ(sizeof(Tone), 20u);
}

// Notes from the MIDI client's thread are applied on the hub's thread, in order, and only when
// that thread gets to them -- never while the MIDI thread runs.
TEST(ToneDispatcher, MidiInputIsHandedOverToTheHubsThread)
{
    Hub h;
    std::thread::id appliedOn;
    h.a.onChange = [&] { appliedOn = std::this_thread::get_id(); };
    std::thread midi([&] {
        const unsigned char on60[] = {0x90, 60, 100};
        const unsigned char on64[] = {0x90, 64, 90};
        const unsigned char offByVelocity[] = {0x90, 60, 0};
        const unsigned char low[] = {0x90, 5, 80};         // below key 12: note index 0
        const unsigned char otherChannel[] = {0x91, 67, 80}; // not channel 1: ignored
        const unsigned char shortMessage[] = {0x90, 62};
        const unsigned char controller[] = {0xB0, 7, 100};
        for (const auto* m : {on60, on64, offByVelocity, low, otherChannel, controller})
            h.hub.queueMidiInput(m, 3);
        h.hub.queueMidiInput(shortMessage, 2);
    });
    midi.join();
    EXPECT_TRUE(h.hub.getTones(nullptr, 0).empty()) << "nothing happens on the MIDI thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 0)), "0,52");
    EXPECT_EQ(appliedOn, std::this_thread::get_id());

    const unsigned char off64[] = {0x80, 64, 0};
    h.hub.queueMidiInput(off64, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(keys(h.hub.getTones(nullptr, 0)), "0");
    EXPECT_EQ(h.hub.getTones(nullptr, 0)[0].frequency,
              static_cast<float>(FrequencyConverter::getInstance().getNoteFrequency(0)));
}

} // namespace ToneDispatcherTest
