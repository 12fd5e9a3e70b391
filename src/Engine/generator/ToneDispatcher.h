#pragma once
// ToneDispatcher: the tone selection hub. It holds the tones that are selected or playing, in four
// channels, hands each channel's list to that channel's TonePlayer and tells its listeners
// (MidiInputSource) and its observer (the engine) what changed.
//
// Channels: 0 piano keyboard, MIDI input and voice-range chart; 1 note sliders and the frequency
// view's tones; 2 the nearest note of the current pitch (no player); 3 the tone generator's
// fundamental page (no player). In notifications, channel 5 means all channels.
//
// Two kinds of lists: the current owner's selection (ToneSelectionOwner, one owner current at a
// time) and the hub's own playing lists, which are what the players sound. Lists are sorted by
// Tone::key with unique keys. A listener that makes a change is never told of it (the `sender`).
//
// Threads: main thread only; the hub takes no lock. Players and listeners are called synchronously
// from inside its operations. MIDI input arrives on the MIDI client's thread: queueMidiInput hands
// each note over to the hub's thread (the thread that constructed it, which runs an event loop)
// without allocating or locking (MidiNoteQueue), so it never runs at the same time as the main
// thread's calls.

#include "Engine/generator/MidiNoteQueue.h"
#include "Engine/generator/Tone.h"

#include <QObject>

#include <array>
#include <cstddef>
#include <vector>

class MidiInputSource;
class TonePlayer;
class ToneSelectionOwner;

class ToneDispatcher
{
public:
    static constexpr int channelCount = 4;
    /// The channel argument of a notification that concerns every channel.
    static constexpr int allChannels = 5;
    /// Kinds of change told to the listeners.
    enum ChangeKind : int { TonesChanged = 0, ToneAdded = 1, ToneRemoved = 2 };

    /// Told before a tone is added and after one is removed; the engine implements it. Not
    /// deleted through this interface.
    class Observer
    {
    public:
        /// A tone is about to be added to `channel`; `pending` is the tone being added, which the
        /// observer may change.
        virtual void onToneAdding(int channel, Tone& pending, const Tone& tone) = 0;
        /// A tone was removed from `channel`; `channelEmpty` tells whether its playing list is now empty.
        virtual void onToneRemoved(int channel, bool channelEmpty) = 0;

    protected:
        ~Observer() = default;
    };

    ToneDispatcher();
    ~ToneDispatcher();

    ToneDispatcher(const ToneDispatcher&) = delete;
    ToneDispatcher& operator=(const ToneDispatcher&) = delete;

    // ---- listeners (MidiInputSource registers and unregisters itself) ----
    /// Appends the listener unless it is registered already.
    void addListener(MidiInputSource* listener);
    /// Removes its first occurrence, keeping the order of the others.
    void removeListener(MidiInputSource* listener);
    /// onTonesChanged(current owner, channel, kind) on every listener but the sender, in
    /// registration order.
    void notifyListeners(MidiInputSource* sender, int channel, int kind);
    /// onTonesChanged(current owner, 5, kind) on every listener.
    void notifyAllListeners(int kind);

    // ---- players and owner ----
    void setPlayer(int channel, TonePlayer* player);
    TonePlayer* getPlayer(int channel) const;
    void clearPlayers();
    /// The owner becomes current; then the selection plays when selection playback is on,
    /// otherwise every channel is cleared (clearAll(false)).
    void setOwner(ToneSelectionOwner* owner);
    /// When `owner` is the current one, the hub has no owner afterwards (a session closes).
    void forgetOwner(ToneSelectionOwner* owner);
    ToneSelectionOwner* getOwner() const { return currentOwner; }
    /// The tone being added while the observer and the listeners hear of it; key -1 otherwise.
    const Tone& getCurrentTone() const { return pending; }
    /// The playing list of `channel` when owner is null or current; otherwise an empty list.
    const std::vector<Tone>& getTones(const ToneSelectionOwner* owner, int channel) const;
    bool isPlayingSelection() const { return selectionPlayback; }

    // ---- playing lists ----
    /// Adds a tone to the playing list; a tone already there is restarted in the player instead
    /// (listeners are not told). The tone being added is ignored when added again from inside
    /// the observer or a listener.
    void addTone(MidiInputSource* sender, int channel, const Tone& tone, bool notify);
    /// Removes a tone from the playing list, unless the selection plays and the current owner still
    /// has it selected.
    void removeTone(MidiInputSource* sender, int channel, const Tone& tone, bool notify);
    /// Empties the playing list, stops the player at once; with notify every listener hears it.
    void clearChannel(int channel, bool notify);
    /// Hands channels 0 and 1 their playing lists again, then tells every listener but the sender
    /// (channel 5, `kind`). Views that changed channel 1 silently call it once afterwards.
    void setVolume(MidiInputSource* sender, int kind);

    // ---- the current owner's selection ----
    /// Selects or deselects a tone of the current owner (nothing without one). An exclusive
    /// select empties all four of the owner's lists first, unless the tone is already the only one
    /// of its channel.
    void updateTone(MidiInputSource* sender, int channel, const Tone& tone, bool select, bool exclusive);
    /// Empties the current owner's four lists (not the playing lists).
    void clearSelection(bool notify);
    /// An owner replaced its list of `channel`: when it is current, the list is offered to the
    /// listeners (interceptTones), copied into the playing list and handed to the player.
    void setTones(MidiInputSource* sender, int channel, ToneSelectionOwner* owner);
    /// Selection playback on: every channel plays the current owner's list.
    void playSelection();
    /// Selection playback off: every playing list is emptied and its player stopped.
    void clearAll(bool immediate);

    // ---- MIDI input ----
    /// Any thread. A note on (status 0x90, velocity above 0) adds, a note off (0x80, or 0x90 with
    /// velocity 0) removes the note on channel 0, with no sender and with notification; the note
    /// index is the MIDI key - 12 (keys below 12 give 0). Other and shorter messages are ignored.
    /// The change runs later on the hub's thread, in arrival order.
    void queueMidiInput(const unsigned char* message, std::size_t size);

    void setObserver(Observer* observer) { this->observer = observer; }
    Observer* getObserver() const { return observer; }

private:
    static bool validChannel(int channel) { return channel >= 0 && channel < channelCount; }
    std::vector<Tone>& ownerList(int channel);
    void handToPlayer(int channel, const std::vector<Tone>& tones);
    void applyMidiNote(bool noteOn, int noteIndex);

    ToneSelectionOwner* currentOwner = nullptr; // not owned
    std::array<std::vector<Tone>, channelCount> playing;
    bool selectionPlayback = false;
    std::vector<MidiInputSource*> listeners;    // not owned, registration order
    std::array<TonePlayer*, channelCount> players{}; // not owned
    Observer* observer = nullptr;               // not owned
    Tone pending;                               // the tone addTone is adding
    MidiNoteQueue midiNotes{[this](bool noteOn, int noteIndex) { applyMidiNote(noteOn, noteIndex); }};
};
