#pragma once
// MidiOutDevice: the one interface through which the program sends MIDI channel messages (note on
// and off, program change, pitch bend, all sound off). Implementations: RtMidiOutDevice (an outside
// port) and FSMidiOutDevice (the built-in General MIDI synthesizer).
//
// The base optionally keeps a record of the sounding notes and of the last pitch bend per channel
// ("note bookkeeping"); the built-in synthesizer relies on it to know when its output may stop.
//
// Units: channels 0..15, keys 0..127, velocities 0..127 (negative: the default velocity), pitch
// bends signed around 0 (-8192..8191 spans the receiver's bend range, taken to be +-200 cents).
//
// Threads: no lock. The tone players and the engine call it on the main thread (MIDI input reaches
// the players through the tone hub on the MIDI client's thread; see ToneDispatcher).

#include <map>
#include <string>
#include <utility>
#include <vector>

class PlayerListener;

class MidiOutDevice
{
public:
    MidiOutDevice();
    virtual ~MidiOutDevice();

    MidiOutDevice(const MidiOutDevice&) = delete;
    MidiOutDevice& operator=(const MidiOutDevice&) = delete;

    virtual bool isAvailable() { return true; }
    /// The base marks the device open.
    virtual void open(int port);
    /// Forgets the sounding notes, resets the bends to 16 zeros, turns note bookkeeping off and
    /// marks the device closed.
    virtual void close();
    /// Hands a listener of the rendered audio to the device's player; nothing in the base.
    virtual void forwardToPlayer(PlayerListener* listener) { (void)listener; }
    /// The path of the SoundFont the device was opened with (loaded, loading, or waiting for its
    /// first note), UTF-8; empty for a device without one or not open.
    virtual std::string soundFontInUse() const { return std::string(); }
    /// What a note sent now meets: `ready` sounds it; `loading` keeps it until the synthesizer's
    /// font is in and `waitingForNote` starts that load with it (FSMidiOutDevice); `closed` drops it.
    enum class Readiness { ready, loading, waitingForNote, closed };
    virtual Readiness readiness() const { return m_open ? Readiness::ready : Readiness::closed; }
    virtual void programChange(int channel, int program);
    /// With bookkeeping: records (channel, key) as sounding.
    virtual void noteOn(int channel, int key, int velocity);
    /// With bookkeeping: forgets (channel, key).
    virtual void noteOff(int channel, int key);
    /// With bookkeeping: forgets the notes of every channel, not only of `channel`.
    virtual void allNotesOff(int channel);
    /// With bookkeeping: stores the value as the channel's last bend.
    virtual void pitchBend(int channel, int value);
    /// value = cents / 200 x 8191, rounded half away from zero; then pitchBend.
    void pitchBendCents(int channel, float cents);

    /// The bend value for cents, as pitchBendCents computes it.
    static int centsToPitchBend(float cents);
    /// The two data bytes of a pitch bend: value & 0x7F and ((value >> 7) & 0x7F) ^ 0x40, that is
    /// the 14-bit value offset by 8192 (0 gives 0x00 0x40).
    static std::pair<unsigned char, unsigned char> pitchBendBytes(int value);

    bool isOpen() const { return m_open; }
    bool hasNoteBookkeeping() const { return m_noteBookkeeping; }
    void setNoteBookkeeping(bool on) { m_noteBookkeeping = on; }
    /// Whether any note is recorded as sounding.
    bool hasActiveNotes() const { return !m_activeNotes.empty(); }
    bool isNoteActive(int channel, int key) const;
    /// The last bend of each channel 0..15 (bookkeeping only).
    const std::vector<int>& pitchBends() const { return m_pitchBends; }

protected:
    bool m_open = false;
    int m_defaultVelocity = 127;
    bool m_noteBookkeeping = false;
    std::map<std::pair<unsigned char, int>, bool> m_activeNotes;
    std::vector<int> m_pitchBends;
};
