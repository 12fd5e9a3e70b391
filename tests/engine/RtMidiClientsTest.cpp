// Opening an RtMidi port by name on a port list that another program changes: before the open,
// during it (RtMidi then reaches another port by the old number) or on every try; and a port
// that is gone. A scripted client stands for RtMidi, so each change comes at a chosen moment.
#include "Engine/audio/RtMidiClients.h"

#include "common/LogCapture.h"

#include <gtest/gtest.h>

#include <RtMidi.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// RtMidi's view of the ports: openPort reaches the port that has the number at that moment.
class ScriptedMidiPorts : public RtMidi
{
public:
    void openPort(unsigned int number, const std::string&) override
    {
        ++opens;
        if (duringOpen)
            duringOpen(ports);
        reached = number < ports.size() ? ports[number] : std::string();
        open = opens > failingOpens;
    }
    void openVirtualPort(const std::string&) override {}
    unsigned int getPortCount() override { return unsigned(ports.size()); }
    std::string getPortName(unsigned int number) override
    {
        return number < ports.size() ? ports[number] : std::string();
    }
    void closePort() override
    {
        open = false;
        reached.clear();
    }
    bool isPortOpen() const override { return open; }
    void setErrorCallback(RtMidiErrorCallback, void*) override {}

    std::vector<std::string> ports;
    std::function<void(std::vector<std::string>&)> duringOpen; // another program, as RtMidi opens
    int failingOpens = 0;                                    // the first opens fail
    int opens = 0;
    bool open = false;
    std::string reached; // the port the open one is connected to
};

TEST(RtMidiClients, APortIsOpenedWhereItsNameIsNow)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> ports;
        std::function<void(std::vector<std::string>&)> duringOpen;
        int failingOpens;
        bool opened;
        int opens;
        const char* logged; // a line of the log
        const char* level;  // its level's tag
    };
    const auto addFirst = [](std::vector<std::string>& ports) { ports.insert(ports.begin(), "newcomer"); };
    int once = 0;
    const auto addFirstOnce = [&](std::vector<std::string>& ports) {
        if (once++ == 0)
            ports.insert(ports.begin(), "newcomer");
    };
    const Case cases[] = {
        {"listed further on than the device list had it", {"a", "b", "synth"}, {}, 0, true, 1, nullptr, nullptr},
        {"a port comes before it while RtMidi opens: opened again", {"a", "synth"}, addFirstOnce, 0, true, 2,
         "MIDI output ports changed while \"synth\" was opened; opening it again", "(Message)"},
        {"ports come on every try", {"a", "synth"}, addFirst, 0, false, 10,
         "MIDI output ports kept changing; \"synth\" was not opened", "(Error)"},
        {"gone", {"a", "b"}, {}, 0, false, 0, "MIDI output port \"synth\" is not there; nothing opened",
         "(Error)"},
        {"RtMidi cannot open it", {"synth"}, {}, 1, false, 1, "MIDI output port \"synth\" could not be opened",
         "(Error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        once = 0;
        LogCapture log;
        ScriptedMidiPorts client;
        client.ports = c.ports;
        client.duringOpen = c.duringOpen;
        client.failingOpens = c.failingOpens;
        EXPECT_EQ(openRtMidiPortNamed(client, "synth", "RtMidi Output", "MIDI output"), c.opened);
        EXPECT_EQ(client.opens, c.opens);
        EXPECT_EQ(client.open, c.opened) << "no port is left open after a failure";
        EXPECT_EQ(client.reached, c.opened ? "synth" : "") << "an open port is the named one";
        if (c.logged) {
            EXPECT_TRUE(log.lines(c.level).contains(c.logged)) << log.text().toStdString();
        }
    }
}

TEST(RtMidiClients, NoNameOpensNothing)
{
    LogCapture log;
    ScriptedMidiPorts client;
    client.ports = {""};
    EXPECT_FALSE(openRtMidiPortNamed(client, "", "RtMidi Input", "MIDI input"));
    EXPECT_EQ(client.opens, 0);
    EXPECT_TRUE(log.lines("(Error)").contains("MIDI input: the chosen port has no name in the device list; nothing opened"))
        << log.text().toStdString();
}

} // namespace
