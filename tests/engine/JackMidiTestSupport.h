#pragma once
// MIDI through the tests' JACK server: virtual ports of the test's own (one that collects what
// arrives, a keyboard), the probe a test sends before the messages it measures, the choice of a
// port from the device list by its name, and another program whose ports come and go.
//
// A JACK connection carries data only from a later JACK cycle on: what is sent in the moment after
// a port was opened can be dropped (under load that moment grows). A test therefore sends probes
// through a freshly opened port until they arrive, and only then what it measures.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RtMidiClients.h"

#include <RtMidi.h>
#include <jack/jack.h>

#include <QCoreApplication>
#include <QtCore/qtestsupport_core.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace JackMidiTestSupport {

using Message = std::vector<unsigned char>;

/// The probe with running number n: a pitch bend on MIDI channel 16 whose 14 bits carry n.
inline bool isProbe(const Message& message)
{
    return message.size() == 3 && message[0] == 0xEF;
}

inline int probeNumber(const Message& message)
{
    return message[1] | (message[2] << 7);
}

/// Sends probes through `send` (given the number to send, 0..16383) until one arrives through `take`
/// (the next received message, empty when none), then waits until the last probe sent has
/// arrived, so that nothing sent before is still on its way. Messages that arrive before the first
/// probe go to `earlier`. False when no probe arrives, or as soon as `failed` answers true.
inline bool awaitProbe(const std::function<void(int)>& send, const std::function<Message()>& take,
                       std::vector<Message>* earlier = nullptr, const std::function<bool()>& failed = {})
{
    int sent = -1;
    bool arrived = false;
    bool gaveUp = false;
    const bool done = QTest::qWaitFor(
        [&] {
            if (failed && failed()) {
                gaveUp = true;
                return true;
            }
            for (Message message = take(); !message.empty(); message = take()) {
                if (!isProbe(message)) {
                    if (earlier && !arrived)
                        earlier->push_back(message);
                    continue;
                }
                arrived = true;
                if (probeNumber(message) == sent)
                    return true;
            }
            if (!arrived && sent < 16383)
                send(++sent);
            return false;
        },
        60000);
    return done && !gaveUp;
}

/// Reads the device lists afresh and finds the chosen MIDI ports in them by name, as the device
/// enumeration does.
inline void listMidiDevices(DeviceOptionsManager& devices)
{
    devices.enumerateMidiDevices();
    devices.resolveMidiOutSelection();
    devices.resolveMidiInSelection();
}

/// Chooses a MIDI output by the name the fresh device list shows. False when it does not show it.
inline bool chooseMidiOutput(DeviceOptionsManager& devices, const std::string& name)
{
    devices.midiOutDevice3 = name;
    listMidiDevices(devices);
    return devices.getSelectedMidiOutName() == name;
}

/// The same for a MIDI input.
inline bool chooseMidiInput(DeviceOptionsManager& devices, const std::string& name)
{
    devices.midiInDevice = name;
    listMidiDevices(devices);
    return devices.getSelectedMidiInName() == name;
}

/// The full name of the port of the client named `clientName` in the list of `client`; empty
/// when it is not listed.
inline std::string listedPort(RtMidi& client, const std::string& clientName)
{
    for (const std::string& port : rtMidiPortNames(client))
        if (port.find(clientName) != std::string::npos)
            return port;
    return {};
}


/// A virtual JACK MIDI input port of a client named after this process and `label`, which collects
/// what arrives.
class JackMidiLoopback
{
public:
    explicit JackMidiLoopback(const std::string& label)
        : name("lumarel " + label + " " + std::to_string(QCoreApplication::applicationPid()))
    {
        input.reset(createRtMidiIn(name, 1000));
        if (!input)
            return;
        input->openVirtualPort("in");
        input->ignoreTypes(false, false, false);
    }
    bool ok() const { return input != nullptr; }
    Message take()
    {
        Message message;
        input->getMessage(&message);
        return message;
    }
    /// This port's name in the list of `client`, empty when it is not listed.
    std::string portName(RtMidi& client) const { return listedPort(client, name); }

    const std::string name;
    RtMidiClientPtr<RtMidiIn> input;
};

/// A virtual JACK MIDI output port (a keyboard) of a client named after this process and `label`.
class JackMidiKeyboard
{
public:
    explicit JackMidiKeyboard(const std::string& label)
        : name("lumarel " + label + " " + std::to_string(QCoreApplication::applicationPid()))
    {
        output.reset(createRtMidiOut(name));
        if (output)
            output->openVirtualPort("keys");
    }
    bool ok() const { return output != nullptr; }
    void send(Message message) { output->sendMessage(&message); }
    /// This port's name in the list of `client`, empty when it is not listed.
    std::string portName(RtMidi& client) const { return listedPort(client, name); }

    const std::string name;
    RtMidiClientPtr<RtMidiOut> output;
};

/// Another program on the server, made through JACK itself, whose MIDI ports come and go. It is
/// never activated and so runs no process thread: RtMidi closes a JACK input port without waiting
/// for its client's process thread, which may then read the port just removed, so the tests keep
/// their RtMidi ports open and add and remove these instead.
class JackPortOwner
{
public:
    explicit JackPortOwner(const std::string& label)
    {
        const std::string wanted = "lumarel " + label + " " + std::to_string(QCoreApplication::applicationPid());
        client = jack_client_open(wanted.c_str(), JackNoStartServer, nullptr);
        if (client)
            name = jack_get_client_name(client);
    }
    ~JackPortOwner()
    {
        if (client)
            jack_client_close(client);
    }
    JackPortOwner(const JackPortOwner&) = delete;
    JackPortOwner& operator=(const JackPortOwner&) = delete;

    bool ok() const { return client != nullptr; }

    /// Adds a MIDI port; a `receiving` one is listed by output clients, the others by input
    /// clients. Its full name (as RtMidi lists it), empty when JACK refused.
    std::string add(const std::string& portName, bool receiving)
    {
        jack_port_t* port = jack_port_register(client, portName.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                               receiving ? JackPortIsInput : JackPortIsOutput, 0);
        return port ? jack_port_name(port) : std::string();
    }

    /// Removes the port of that full name.
    void remove(const std::string& fullName)
    {
        if (jack_port_t* port = jack_port_by_name(client, fullName.c_str()))
            jack_port_unregister(client, port);
    }

    std::string name;

private:
    jack_client_t* client = nullptr;
};

} // namespace JackMidiTestSupport
