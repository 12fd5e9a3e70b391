#include "Engine/generator/MidiTonePlayer2.h"

#include "Engine/generator/MidiOutDevice.h"
#include "Engine/generator/PianoMidiPlayer.h"

#include <algorithm>

namespace MidiTonePlayer2Detail {

void insertByKey(std::vector<Tone>& list, const Tone& tone)
{
    auto at = std::lower_bound(list.begin(), list.end(), tone.key,
                               [](const Tone& t, int32_t key) { return t.key < key; });
    if (at == list.end() || at->key != tone.key)
        list.insert(at, tone);
}

Tone* findByKey(std::vector<Tone>& list, int32_t key)
{
    auto at = std::lower_bound(list.begin(), list.end(), key, [](const Tone& t, int32_t k) { return t.key < k; });
    return (at != list.end() && at->key == key) ? &*at : nullptr;
}

} // namespace MidiTonePlayer2Detail

using namespace MidiTonePlayer2Detail;

MidiTonePlayer2::MidiTonePlayer2()
{
    resetChannels();
}

void MidiTonePlayer2::resetChannels()
{
    // Followed from the head: 1..8, 10..15, then the end mark 16; 0 and 9 are never handed out.
    m_nextFree = {1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 11, 12, 13, 14, 15, 16};
    m_freeHead = 1;
    m_currentProgram.fill(-1);
}

void MidiTonePlayer2::startTone(const Tone& tone, int velocity)
{
    if (!m_device || m_freeHead >= noChannel)
        return;
    const int channel = m_freeHead;
    m_freeHead = m_nextFree[channel];
    const int program = (tone.flags == 1 && m_secondProgram >= 0) ? m_secondProgram : m_defaultProgram;
    if (program >= 0 && program != m_currentProgram[channel]) {
        m_device->programChange(channel, program);
        m_currentProgram[channel] = program;
    }
    m_device->pitchBend(channel, tone.getPitchBend());
    m_device->noteOn(channel, tone.getMidiKey(), velocity);
    Tone stored = tone;
    stored.source = channel;
    insertByKey(m_scratch, stored);
}

void MidiTonePlayer2::releaseTone(const Tone& stored)
{
    const int channel = stored.source;
    if (channel < 0 || channel >= noChannel)
        return;
    m_device->noteOff(channel, stored.getMidiKey());
    m_nextFree[channel] = m_freeHead;
    m_freeHead = channel;
}

void MidiTonePlayer2::updateTone(const Tone& tone, int velocity)
{
    Tone* stored = findByKey(m_current, tone.key);
    if (!stored)
        return;
    const int channel = stored->source;
    const int oldKey = stored->getMidiKey();
    const int newKey = tone.getMidiKey();
    if (newKey != oldKey)
        m_device->noteOff(channel, oldKey);
    m_device->pitchBend(channel, tone.getPitchBend());
    if (newKey != oldKey)
        m_device->noteOn(channel, newKey, velocity);
    *stored = tone;
    stored->source = channel;
    insertByKey(m_scratch, *stored);
}

void MidiTonePlayer2::setTones(const std::vector<Tone>& tones)
{
    m_scratch.clear();
    if (!m_device)
        return;
    const int velocity = PianoMidiPlayer::velocityFor(m_volume);
    auto current = m_current.begin();
    auto next = tones.begin();
    while (current != m_current.end() && next != tones.end()) {
        if (current->key < next->key) {
            releaseTone(*current++);
        } else if (next->key < current->key) {
            startTone(*next++, velocity);
        } else {
            updateTone(*next, velocity);
            ++current;
            ++next;
        }
    }
    for (; current != m_current.end(); ++current)
        releaseTone(*current);
    for (; next != tones.end(); ++next)
        startTone(*next, velocity);
    m_current.swap(m_scratch);
}

void MidiTonePlayer2::stopAll(bool immediate)
{
    (void)immediate;
    if (m_device)
        for (int channel = 1; channel <= 15; ++channel)
            m_device->allNotesOff(channel);
    m_current.clear();
    resetChannels();
}

void MidiTonePlayer2::playTone(const Tone& tone)
{
    if (!m_device)
        return;
    Tone* stored = findByKey(m_current, tone.key);
    if (!stored)
        return;
    const int key = stored->getMidiKey();
    m_device->noteOff(stored->source, key);
    m_device->noteOn(stored->source, key, PianoMidiPlayer::velocityFor(m_volume));
}

void MidiTonePlayer2::setProgram(int program)
{
    m_defaultProgram = program;
    if (!m_device)
        return;
    for (int channel = 1; channel <= 14; ++channel) {
        m_device->programChange(channel, program);
        m_currentProgram[channel] = program;
    }
}

void MidiTonePlayer2::setSecondProgram(int program)
{
    m_secondProgram = program;
}

void MidiTonePlayer2::setChannelProgram(int channel, int program)
{
    if (program < 0 || !m_device || channel < 0 || channel >= noChannel || program == m_currentProgram[channel])
        return;
    m_device->programChange(channel, program);
    m_currentProgram[channel] = program;
}
