#pragma once
// MidiTonePlayer2: the TonePlayer that plays every tone of a hub channel on a MIDI channel of its
// own and bends that channel so the tone sounds at its exact frequency.
//
// Channels come from a free list: 1..8 and 10..15 (channel 0 is the piano's, 9 the General MIDI
// percussion channel), so at most 14 tones sound at once; a tone that finds no free channel is
// not played and is tried again at the next setTones that still holds it. A released channel goes
// to the front of the free list. Each stored tone's `source` holds its channel.
//
// Velocity: as PianoMidiPlayer::velocityFor. Programs: the default program for ordinary tones,
// the second program for tones whose flags is 1 (when it is set); a channel is sent a program only
// when it differs from the one it last got.
//
// Threads: no lock; called by the tone hub.

#include "Engine/generator/TonePlayer.h"

#include <array>

class MidiOutDevice;

class MidiTonePlayer2 : public TonePlayer
{
public:
    MidiTonePlayer2();

    void setTones(const std::vector<Tone>& tones) override;
    /// All sound off on channels 1..15 (with a device); then the list, the free list and the
    /// remembered programs are reset.
    void stopAll(bool immediate) override;
    /// Note off and on of a sounding tone with the same key, on its channel.
    void playTone(const Tone& tone) override;
    void setVolume(float volume) override { m_volume = volume; }
    /// The default program; sent on channels 1..14 at once.
    void setProgram(int program);
    /// The program of flagged tones; sent when such a tone starts on a channel.
    void setSecondProgram(int program);
    void setChannelProgram(int channel, int program);

    /// Not owned; null keeps the player silent.
    void setDevice(MidiOutDevice* device) { m_device = device; }
    MidiOutDevice* getDevice() const { return m_device; }
    const std::vector<Tone>& currentTones() const { return m_current; }

private:
    static constexpr int noChannel = 16;

    void resetChannels();
    void startTone(const Tone& tone, int velocity);
    void releaseTone(const Tone& stored);
    void updateTone(const Tone& tone, int velocity);

    std::array<int, 16> m_nextFree{};
    int m_freeHead = 1;
    std::array<int, 16> m_currentProgram{};
    int m_defaultProgram = -1;
    int m_secondProgram = -1;
    MidiOutDevice* m_device = nullptr;
    std::vector<Tone> m_current;
    std::vector<Tone> m_scratch;
    float m_volume = 1.0f;
};
