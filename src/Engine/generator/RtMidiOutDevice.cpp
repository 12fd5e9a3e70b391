#include "Engine/generator/RtMidiOutDevice.h"

#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/audio/RtMidiClients.h"
#include "core/Logger.h"

#include <RtMidi.h>

RtMidiOutDevice::RtMidiOutDevice() : m_client(getSharedMidiOut()) {}

RtMidiOutDevice::~RtMidiOutDevice()
{
    if (m_open)
        close();
}

bool RtMidiOutDevice::isAvailable()
{
    return m_client && m_client->getPortCount() > 0;
}

void RtMidiOutDevice::open(int port)
{
    if (!m_client)
        return;
    close();
    // RtMidi only warns about a port number it does not list and then sends into nowhere.
    if (port < 0 || static_cast<unsigned>(port) >= m_client->getPortCount()) {
        logf(LogLevel::Error, "RtMidiOutDevice: there is no MIDI output port %d", port);
        return;
    }
    openNamed(m_client->getPortName(static_cast<unsigned>(port)));
}

bool RtMidiOutDevice::openNamed(const std::string& portName)
{
    if (!m_client)
        return false;
    close();
    if (!openRtMidiPortNamed(*m_client, portName, "RtMidi Output", "MIDI output"))
        return false;
    m_portName = portName;
    MidiOutDevice::open(0);
    return true;
}

void RtMidiOutDevice::close()
{
    MidiOutDevice::close();
    m_portName.clear();
    if (m_client)
        closeRtMidiPort(*m_client);
}

void RtMidiOutDevice::send(int status, int channel, int data1, int data2)
{
    if (!m_open || !m_client)
        return;
    m_message[0] = static_cast<unsigned char>(status | (channel & 0x0F));
    m_message[1] = static_cast<unsigned char>(data1);
    m_message[2] = static_cast<unsigned char>(data2);
    try {
        m_client->sendMessage(m_message, 3);
    } catch (const RtMidiError& error) {
        logError(error.getMessage());
    }
}

void RtMidiOutDevice::programChange(int channel, int program)
{
    send(0xC0, channel, program & 0x7F, 0);
}

void RtMidiOutDevice::noteOn(int channel, int key, int velocity)
{
    if (key > 127)
        return;
    if (velocity < 0)
        velocity = m_defaultVelocity;
    send(0x90, channel, key & 0x7F, velocity & 0x7F);
    MidiOutDevice::noteOn(channel, key, velocity);
}

void RtMidiOutDevice::noteOff(int channel, int key)
{
    if (key > 127)
        return;
    send(0x80, channel, key & 0x7F, 0);
    MidiOutDevice::noteOff(channel, key);
}

void RtMidiOutDevice::allNotesOff(int channel)
{
    send(0xB0, channel, 120, 0);
    MidiOutDevice::allNotesOff(channel);
}

void RtMidiOutDevice::pitchBend(int channel, int value)
{
    MidiOutDevice::pitchBend(channel, value);
    const auto [low, high] = pitchBendBytes(value);
    send(0xE0, channel, low, high);
}
