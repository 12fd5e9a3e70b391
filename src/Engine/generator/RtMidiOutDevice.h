#pragma once
// RtMidiOutDevice: a MidiOutDevice that sends to an outside MIDI port through the process-wide
// shared RtMidi output client (getSharedMidiOut).
//
// The port is opened by its name, wherever it is in the client's port list at that moment (see
// openRtMidiPortNamed): a port number read earlier may meanwhile stand for another port.
//
// Every message is three bytes [status | channel, data1, data2], also a program change (whose
// third byte is 0). Nothing is sent while the device is closed or without a client; keys above 127
// are dropped. RtMidi errors never propagate: their texts go to the log (see RtMidiClients).
//
// Threads: no lock; main thread (see MidiOutDevice).

#include "Engine/generator/MidiOutDevice.h"

#include <string>

class RtMidiOut;

class RtMidiOutDevice : public MidiOutDevice
{
public:
    /// Takes the shared output client (none when RtMidi could not make one).
    RtMidiOutDevice();
    ~RtMidiOutDevice() override;

    /// Whether the client sees at least one port.
    bool isAvailable() override;
    /// Closes, then opens the port that is number `port` in the client's list now (by the name
    /// found there, as openNamed); stays closed when there is none or RtMidi reports an error.
    void open(int port) override;
    /// Closes, then opens the port named `portName` as "RtMidi Output". False, with the device
    /// closed and the reason logged at the Error level, when that port is gone or cannot be opened.
    bool openNamed(const std::string& portName);
    /// The name of the open port; empty while closed.
    const std::string& portName() const { return m_portName; }
    void close() override;
    void programChange(int channel, int program) override;
    void noteOn(int channel, int key, int velocity) override;
    void noteOff(int channel, int key) override;
    /// Control change 120 (all sound off), value 0.
    void allNotesOff(int channel) override;
    void pitchBend(int channel, int value) override;

private:
    void send(int status, int channel, int data1, int data2);

    RtMidiOut* m_client = nullptr;
    std::string m_portName;
    unsigned char m_message[3] = {0, 0, 0};
};
