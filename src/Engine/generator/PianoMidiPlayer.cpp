#include "Engine/generator/PianoMidiPlayer.h"

#include "Engine/generator/MidiOutDevice.h"

#include <algorithm>

namespace PianoMidiPlayerDetail {

void insertByKey(std::vector<Tone>& list, const Tone& tone)
{
    auto at = std::lower_bound(list.begin(), list.end(), tone.key,
                               [](const Tone& t, int32_t key) { return t.key < key; });
    if (at == list.end() || at->key != tone.key)
        list.insert(at, tone);
}

} // namespace PianoMidiPlayerDetail

int PianoMidiPlayer::velocityFor(float volume)
{
    const int velocity = static_cast<int>(volume * 127.0f + 0.5f);
    return std::clamp(velocity, 0, 127);
}

void PianoMidiPlayer::setTones(const std::vector<Tone>& tones)
{
    using PianoMidiPlayerDetail::insertByKey;
    if (!m_device)
        return;
    const int velocity = velocityFor(m_volume);
    m_scratch.clear();
    auto current = m_current.begin();
    auto next = tones.begin();
    while (current != m_current.end() && next != tones.end()) {
        if (current->key < next->key) {
            m_device->noteOff(0, current->getMidiKey());
            ++current;
        } else if (next->key < current->key) {
            m_device->noteOn(0, next->getMidiKey(), velocity);
            insertByKey(m_scratch, *next);
            ++next;
        } else {
            insertByKey(m_scratch, *next);
            ++current;
            ++next;
        }
    }
    for (; current != m_current.end(); ++current)
        m_device->noteOff(0, current->getMidiKey());
    for (; next != tones.end(); ++next) {
        m_device->noteOn(0, next->getMidiKey(), velocity);
        insertByKey(m_scratch, *next);
    }
    m_current.swap(m_scratch);
}

void PianoMidiPlayer::stopAll(bool immediate)
{
    (void)immediate;
    if (m_device)
        m_device->allNotesOff(0);
    m_current.clear();
}

void PianoMidiPlayer::playTone(const Tone& tone)
{
    if (!m_device)
        return;
    const int key = tone.getMidiKey();
    m_device->noteOff(0, key);
    m_device->noteOn(0, key, velocityFor(m_volume));
}

void PianoMidiPlayer::setInstrument(int program)
{
    if (m_device)
        m_device->programChange(0, static_cast<unsigned char>(program));
}
