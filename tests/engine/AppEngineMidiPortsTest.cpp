// The engine opens its MIDI output and input by the name the device list showed for the setting:
// while another program's ports come and go on the same JACK server, what the engine sends or
// hears goes through the chosen port and no other; a chosen port that is gone is reported at the
// Error level and nothing is opened.
#include "AppEngineTestSupport.h"
#include "JackMidiTestSupport.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/audio/RtMidiClients.h"
#include "Engine/generator/RtMidiOutDevice.h"

#include "common/TestJackServer.h"
#include "core/LoggerTestSupport.h"
#include "common/MissingService.h"

#include <RtMidi.h>

#include <algorithm>
#include <memory>

namespace {

using namespace JackMidiTestSupport;

class AppEngineMidiPorts : public AppEngineTestSupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        if (!useTestJackServer())
            SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK server started for the tests";
        setRtMidiApi(RtMidi::UNIX_JACK);
        engine->deviceOptions->selectedMidiOut = 0;
        engine->deviceOptions->selectedMidiIn = 0;
    }

    /// Whether an Error line of the log names `portName`.
    bool errorLogged(const std::string& portName) const
    {
        for (const QString& body : LoggerTestSupport::fileBodies(logPath))
            if (body.startsWith("(Error)") && body.contains(QString::fromStdString(portName)))
                return true;
        return false;
    }

    /// The place of the first port in `listed` whose name contains `part`; -1 when none does.
    static int placeOf(const std::vector<std::string>& listed, const std::string& part)
    {
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i].find(part) != std::string::npos)
                return int(i);
        return -1;
    }

    /// Of the ports of the given clients, the index of the one listed last; -1 when one is not
    /// listed.
    static int listedLast(const std::vector<std::string>& listed, const std::vector<std::string>& clients)
    {
        int last = -1;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const int place = placeOf(listed, clients[i]);
            if (place < 0)
                return -1;
            if (last < 0 || place > placeOf(listed, clients[std::size_t(last)]))
                last = int(i);
        }
        return last;
    }

    /// Another program's ports come and go between the reading of the list and the opening: the
    /// first of `movers` listed before `place` is removed or, when none is, those gone are added
    /// again (a new port takes the lowest free place in JACK's list, often the one it left).
    static void moveOne(JackPortOwner& other, std::vector<std::string>& movers, bool receiving,
                        const std::vector<std::string>& listed, int place)
    {
        for (std::string& mover : movers) {
            const int at = mover.empty() ? -1 : placeOf(listed, mover);
            if (at >= 0 && at < place) {
                other.remove(mover);
                mover.clear();
                return;
            }
        }
        for (std::size_t i = 0; i < movers.size(); ++i)
            if (movers[i].empty())
                movers[i] = other.add("mover " + std::to_string(i), receiving);
    }

    /// Whether the list of `client` no longer shows `name` at `place`.
    static bool moved(RtMidi& client, int place, const std::string& name)
    {
        const std::vector<std::string> names = rtMidiPortNames(client);
        return place < 0 || std::size_t(place) >= names.size() || names[std::size_t(place)] != name;
    }

    static constexpr int rounds = 12;
};

// Each round chooses the last of our ports in the list, and after the list was read another
// program's port before it goes (or comes back): the place the list gave the chosen port then holds
// another port.
TEST_F(AppEngineMidiPorts, TheOutputSendsToTheChosenPortWhileOtherPortsComeAndGo)
{
    RtMidiOut* shared = getSharedMidiOut();
    ASSERT_NE(shared, nullptr);
    JackPortOwner other("other program");
    ASSERT_TRUE(other.ok());
    // Each of our ports is made after one of the other program's, which so mostly come before ours.
    std::vector<std::string> movers;
    std::vector<std::unique_ptr<JackMidiLoopback>> ports;
    std::vector<std::string> clients;
    for (int i = 0; i < 3; ++i) {
        movers.push_back(other.add("mover " + std::to_string(i), true));
        ports.push_back(std::make_unique<JackMidiLoopback>("port " + std::to_string(i)));
        ASSERT_TRUE(ports.back()->ok());
        clients.push_back(ports.back()->name);
    }
    int movedRounds = 0;
    JackMidiLoopback* previous = nullptr;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::string> listed = rtMidiPortNames(*shared);
        const int last = listedLast(listed, clients);
        ASSERT_GE(last, 0);
        JackMidiLoopback& chosen = *ports[std::size_t(last)];
        const int place = placeOf(listed, chosen.name);
        const std::string name = listed[std::size_t(place)];
        ASSERT_TRUE(chooseMidiOutput(*engine->deviceOptions, name));
        moveOne(other, movers, true, listed, place);
        movedRounds += moved(*shared, engine->deviceOptions->selectedMidiOut - 2, name);

        engine->openMidi(false);
        auto* device = dynamic_cast<RtMidiOutDevice*>(handle->getMidiOutDevice());
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->isOpen()) << messages().join('\n').toStdString();
        EXPECT_EQ(device->portName(), name);
        // The previous port gets the silencing sent before the switch, and over JACK maybe a probe:
        // the new port takes the old one's slot and, until the next cycle, its connection.
        int strays = 0;
        auto take = [&] {
            for (auto& port : ports)
                if (port.get() != &chosen)
                    for (Message message = port->take(); !message.empty(); message = port->take())
                        strays += port.get() != previous && isProbe(message);
            return chosen.take();
        };
        ASSERT_TRUE(awaitProbe([&](int n) { device->pitchBend(15, n - 8192); }, take, nullptr,
                               [&] { return strays > 0; }))
            << "what the engine sends arrives at \"" << name << "\", and at no other port (" << strays << " did)";
        previous = &chosen;
    }
    EXPECT_GT(movedRounds, 0) << "the chosen port had moved in the list before it was opened";
}

// As for the output, with keyboards.
TEST_F(AppEngineMidiPorts, TheInputHearsTheChosenPortWhileOtherPortsComeAndGo)
{
    RtMidiIn* shared = getRtMidiIn();
    ASSERT_NE(shared, nullptr);
    JackPortOwner other("other program");
    ASSERT_TRUE(other.ok());
    std::vector<std::string> movers;
    std::vector<std::unique_ptr<JackMidiKeyboard>> keyboards;
    std::vector<std::string> clients;
    for (int i = 0; i < 3; ++i) {
        movers.push_back(other.add("mover " + std::to_string(i), false));
        keyboards.push_back(std::make_unique<JackMidiKeyboard>("keyboard " + std::to_string(i)));
        ASSERT_TRUE(keyboards.back()->ok());
        clients.push_back(keyboards.back()->name);
    }
    int movedRounds = 0;
    int previous = -1;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::vector<std::string> listed = rtMidiPortNames(*shared);
        const int last = listedLast(listed, clients);
        ASSERT_GE(last, 0);
        JackMidiKeyboard& chosen = *keyboards[std::size_t(last)];
        const int place = placeOf(listed, chosen.name);
        const std::string name = listed[std::size_t(place)];
        ASSERT_TRUE(chooseMidiInput(*engine->deviceOptions, name));
        moveOne(other, movers, false, listed, place);
        movedRounds += moved(*shared, engine->deviceOptions->selectedMidiIn - 1, name);

        engine->openMidi(false);
        ASSERT_NE(engine->midiIn, nullptr) << messages().join('\n').toStdString();
        // Every keyboard plays a key of its own (MIDI key 60 + i is note index 48 + i) until the
        // engine hears one: it must be the chosen keyboard's. The previous keyboard keeps still:
        // over JACK the new port takes the old one's slot and, until the next cycle, its connection.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < int(keyboards.size()); ++i)
                    if (i == last || i != previous)
                        keyboards[std::size_t(i)]->send({0x90, static_cast<unsigned char>(60 + i), 100});
                return !engine->toneDispatcher.getTones(nullptr, 0).empty();
            },
            60000));
        const std::vector<Tone> heard = engine->toneDispatcher.getTones(nullptr, 0);
        ASSERT_EQ(heard.size(), 1u) << "only one keyboard is heard";
        EXPECT_EQ(heard[0].key, 48 + last) << "the engine hears \"" << name << "\"";
        chosen.send({0x80, static_cast<unsigned char>(60 + last), 0});
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine->toneDispatcher.getTones(nullptr, 0).empty(); }, 60000));
        previous = last;
    }
    EXPECT_GT(movedRounds, 0) << "the chosen port had moved in the list before it was opened";
}

// A port chosen from the list that is gone by the time MIDI opens; another port takes its place.
TEST_F(AppEngineMidiPorts, AChosenPortThatIsGoneIsReportedAndNothingOpens)
{
    RtMidiOut* sharedOut = getSharedMidiOut();
    RtMidiIn* sharedIn = getRtMidiIn();
    ASSERT_NE(sharedOut, nullptr);
    ASSERT_NE(sharedIn, nullptr);
    JackPortOwner other("other program");
    ASSERT_TRUE(other.ok());
    const std::string outName = other.add("synthesizer", true);
    const std::string inName = other.add("keyboard", false);
    ASSERT_TRUE(chooseMidiOutput(*engine->deviceOptions, outName));
    ASSERT_TRUE(chooseMidiInput(*engine->deviceOptions, inName));
    other.remove(outName);
    other.remove(inName);
    other.add("newcomer in", true);
    other.add("newcomer out", false);

    engine->openMidi(false);
    auto* device = dynamic_cast<RtMidiOutDevice*>(handle->getMidiOutDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isOpen());
    EXPECT_TRUE(device->portName().empty());
    EXPECT_FALSE(sharedOut->isPortOpen()) << "no port of the output client is connected";
    EXPECT_TRUE(errorLogged(outName));

    EXPECT_EQ(engine->midiIn, nullptr);
    EXPECT_FALSE(sharedIn->isPortOpen()) << "no port of the input client is connected";
    EXPECT_TRUE(errorLogged(inName));
}

} // namespace
