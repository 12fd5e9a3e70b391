#include "Engine/generator/MidiOutDevice.h"

#include <cmath>

MidiOutDevice::MidiOutDevice() : m_pitchBends(16, 0) {}

MidiOutDevice::~MidiOutDevice() = default;

void MidiOutDevice::open(int port)
{
    (void)port;
    m_open = true;
}

void MidiOutDevice::close()
{
    m_activeNotes.clear();
    m_pitchBends.assign(16, 0);
    m_noteBookkeeping = false;
    m_open = false;
}

void MidiOutDevice::programChange(int channel, int program)
{
    (void)channel;
    (void)program;
}

void MidiOutDevice::noteOn(int channel, int key, int velocity)
{
    (void)velocity;
    if (m_noteBookkeeping)
        m_activeNotes[{static_cast<unsigned char>(channel), key}] = true;
}

void MidiOutDevice::noteOff(int channel, int key)
{
    if (m_noteBookkeeping)
        m_activeNotes.erase({static_cast<unsigned char>(channel), key});
}

void MidiOutDevice::allNotesOff(int channel)
{
    (void)channel;
    if (m_noteBookkeeping)
        m_activeNotes.clear();
}

void MidiOutDevice::pitchBend(int channel, int value)
{
    if (!m_noteBookkeeping)
        return;
    m_pitchBends.resize(16, 0);
    // A channel beyond 15 has no slot; storing it would write past the list.
    const unsigned char slot = static_cast<unsigned char>(channel);
    if (slot < m_pitchBends.size())
        m_pitchBends[slot] = value;
}

void MidiOutDevice::pitchBendCents(int channel, float cents)
{
    pitchBend(channel, centsToPitchBend(cents));
}

int MidiOutDevice::centsToPitchBend(float cents)
{
    return static_cast<int>(std::round(double(cents) / 200.0 * 8191.0));
}

std::pair<unsigned char, unsigned char> MidiOutDevice::pitchBendBytes(int value)
{
    return {static_cast<unsigned char>(value & 0x7F), static_cast<unsigned char>(((value >> 7) & 0x7F) ^ 0x40)};
}

bool MidiOutDevice::isNoteActive(int channel, int key) const
{
    return m_activeNotes.count({static_cast<unsigned char>(channel), key}) != 0;
}
