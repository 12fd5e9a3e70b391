// Closing RtMidi ports over JACK while another program keeps changing the graph. libjack's
// notification thread walks a client's own port list each time the server recomputes latencies,
// and a port closed under it took an entry of that list away mid-walk: a crash in libjack's thread
// (seen when the user picks another MIDI port while other programs connect theirs). After all the
// rounds the clients must still work: a port opened again hears the keyboard and reaches the
// loopback.
#include "JackMidiTestSupport.h"

#include "Engine/audio/RtMidiClients.h"

#include "common/TestJackServer.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <RtMidi.h>
#include <jack/jack.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace JackMidiTestSupport;

/// A program that connects and disconnects two ports of its own as fast as the server lets it; each
/// change makes the server recompute every active client's latencies.
class GraphChurn
{
public:
    GraphChurn()
    {
        const std::string wanted = "lumarel churn " + std::to_string(QCoreApplication::applicationPid());
        m_client = jack_client_open(wanted.c_str(), JackNoStartServer, nullptr);
        if (!m_client)
            return;
        jack_port_t* out = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_port_t* in = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (!out || !in || jack_activate(m_client) != 0)
            return;
        const std::string from = jack_port_name(out);
        const std::string to = jack_port_name(in);
        m_thread = std::thread([this, from, to] {
            while (!m_stop) {
                m_changes += jack_connect(m_client, from.c_str(), to.c_str()) == 0;
                m_changes += jack_disconnect(m_client, from.c_str(), to.c_str()) == 0;
            }
        });
    }
    ~GraphChurn()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_client)
            jack_client_close(m_client);
    }
    GraphChurn(const GraphChurn&) = delete;
    GraphChurn& operator=(const GraphChurn&) = delete;

    bool running() const { return m_thread.joinable(); }
    int changes() const { return m_changes; }

private:
    jack_client_t* m_client = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_changes{0};
};

TEST(RtMidiJackPortClose, PortsClosedWhileAnotherProgramChangesTheGraphLeaveWorkingClients)
{
    if (!useTestJackServer())
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK server started for the tests";
    setRtMidiApi(RtMidi::UNIX_JACK);
    const std::string pid = std::to_string(QCoreApplication::applicationPid());
    JackMidiKeyboard keyboard("close keyboard");
    JackMidiLoopback loopback("close loopback");
    RtMidiClientPtr<RtMidiIn> input(createRtMidiIn("lumarel close input " + pid, 1000));
    RtMidiClientPtr<RtMidiOut> output(createRtMidiOut("lumarel close output " + pid));
    ASSERT_TRUE(keyboard.ok() && loopback.ok() && input && output);
    const std::string keys = keyboard.portName(*input);
    const std::string sink = loopback.portName(*output);
    ASSERT_FALSE(keys.empty());
    ASSERT_FALSE(sink.empty());

    {
        GraphChurn churn;
        ASSERT_TRUE(churn.running());
        for (int round = 0; round < 100; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(openRtMidiPortNamed(*input, keys, "in", "MIDI input"));
            ASSERT_TRUE(openRtMidiPortNamed(*output, sink, "out", "MIDI output"));
            closeRtMidiPort(*input);
            closeRtMidiPort(*output);
            EXPECT_FALSE(input->isPortOpen());
            EXPECT_FALSE(output->isPortOpen());
        }
        EXPECT_GT(churn.changes(), 100) << "the graph changed while the ports were closed";
    }

    ASSERT_TRUE(openRtMidiPortNamed(*input, keys, "in", "MIDI input"));
    ASSERT_TRUE(openRtMidiPortNamed(*output, sink, "out", "MIDI output"));
    EXPECT_TRUE(awaitProbe([&](int n) { keyboard.send({0xEF, static_cast<unsigned char>(n & 0x7F),
                                                       static_cast<unsigned char>(n >> 7)}); },
                           [&] {
                               Message message;
                               input->getMessage(&message);
                               return message;
                           }))
        << "the input client hears the keyboard after its ports were closed and opened again";
    EXPECT_TRUE(awaitProbe(
        [&](int n) {
            Message probe{0xEF, static_cast<unsigned char>(n & 0x7F), static_cast<unsigned char>(n >> 7)};
            output->sendMessage(&probe);
        },
        [&] { return loopback.take(); }))
        << "the output client reaches the loopback after its ports were closed and opened again";
    closeRtMidiPort(*input);
    closeRtMidiPort(*output);
}

} // namespace
