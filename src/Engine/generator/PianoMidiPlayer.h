#pragma once
// PianoMidiPlayer: the TonePlayer that plays every tone of a hub channel as the nearest piano key
// on MIDI channel 0, without a bend of its own (the engine retunes channel 0 as a whole to the
// user's concert pitch). Only the changes between two lists are sent.
//
// Velocity: volume x 127 + 0.5, truncated, clamped to 0..127 (the volume is 1.0 at first).
//
// Threads: no lock; called by the tone hub (see ToneDispatcher for MIDI input).

#include "Engine/generator/TonePlayer.h"

class MidiOutDevice;

class PianoMidiPlayer : public TonePlayer
{
public:
    void setTones(const std::vector<Tone>& tones) override;
    /// allNotesOff(0); the list is emptied.
    void stopAll(bool immediate) override;
    /// Note off and note on of the tone's key, whether or not it sounds.
    void playTone(const Tone& tone) override;
    void setVolume(float volume) override { m_volume = volume; }
    /// programChange(0, program as a byte).
    void setInstrument(int program);

    /// Not owned; null keeps the player silent.
    void setDevice(MidiOutDevice* device) { m_device = device; }
    MidiOutDevice* getDevice() const { return m_device; }
    const std::vector<Tone>& currentTones() const { return m_current; }

    /// The velocity rule both MIDI players share.
    static int velocityFor(float volume);

private:
    MidiOutDevice* m_device = nullptr;
    std::vector<Tone> m_current;
    std::vector<Tone> m_scratch;
    float m_volume = 1.0f;
};
