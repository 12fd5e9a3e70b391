#pragma once
// MidiInputSource: a listener of the tone selection hub. Views that show or change tones (the
// session's view data, the frequency view, the voice-range chart, the piano keyboard, the tone
// generator's fundamental page) change tones through the hub and redraw when it tells them of a
// change. Each listener shows the selection of one owner (its session's, or the generator page's
// own).
//
// Construction registers the listener with the hub, destruction removes it, so the hub never
// calls a listener that is gone.
//
// Threads: main thread only, like the hub.

#include "Engine/generator/Tone.h"

#include <vector>

class ToneDispatcher;
class ToneSelectionOwner;

class MidiInputSource
{
public:
    /// Stores both and registers with the dispatcher (once; a null dispatcher registers nowhere).
    MidiInputSource(ToneDispatcher* dispatcher, ToneSelectionOwner* owner);
    /// Removes the listener from its dispatcher.
    virtual ~MidiInputSource();

    MidiInputSource(const MidiInputSource&) = delete;
    MidiInputSource& operator=(const MidiInputSource&) = delete;

    /// Offered an owner's new list of a channel before the hub plays it; answering true stops the
    /// offer from reaching later listeners. False by default.
    virtual bool interceptTones(int channel, std::vector<Tone>& tones, ToneSelectionOwner* owner);
    /// The tones of `channel` (5: all channels) changed; kind 0 changed, 1 added, 2 removed (or
    /// what a caller of ToneDispatcher::setVolume passes). owner is the hub's current owner or null.
    virtual void onTonesChanged(ToneSelectionOwner* owner, int channel, int kind) = 0;

    ToneDispatcher* getDispatcher() const { return dispatcher; }
    ToneSelectionOwner* getOwner() const { return owner; }

protected:
    ToneDispatcher* dispatcher; // not owned
    ToneSelectionOwner* owner;  // not owned
};
