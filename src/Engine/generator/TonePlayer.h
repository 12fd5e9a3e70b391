#pragma once
// TonePlayer: the player that sounds one channel of the tone selection hub (ToneDispatcher). The
// hub hands it whole tone lists; the player works out itself which tones started, stopped or
// changed. Implementations: the tone voice adapter (WavePlayerAdapter) and the MIDI tone players.
//
// It also carries the ToneGroup enumeration, which queued signals pass between threads (the entry
// point registers it as the meta type "TonePlayer::ToneGroup"); compared, ordered and streamed
// (QDataStream) as its unsigned integer value.
//
// Threads: the hub and the engine call it on the main thread; see the implementations for what
// they do on their audio threads.

#include "Engine/generator/Tone.h"

#include <QMetaType>

#include <vector>

class TonePlayer
{
public:
    /// A group of tones; an unsigned 32-bit value.
    enum ToneGroup : unsigned {};

    virtual ~TonePlayer() = default;

    /// The tones to sound from now on, sorted by key with unique keys.
    virtual void setTones(const std::vector<Tone>& tones) = 0;
    /// Stops every tone; immediate cuts them off, otherwise they fade out.
    virtual void stopAll(bool immediate) = 0;
    /// Starts (or restarts) one tone without changing the list it sounds.
    virtual void playTone(const Tone& tone) = 0;
    /// Stores the level (a linear gain, 1.0 at construction).
    virtual void setLevel(float level) { this->level = level; }
    /// The output volume (a linear gain); nothing by default.
    virtual void setVolume(float volume) { (void)volume; }

    float getLevel() const { return level; }

protected:
    float level = 1.0f;
};

Q_DECLARE_METATYPE(TonePlayer::ToneGroup)
