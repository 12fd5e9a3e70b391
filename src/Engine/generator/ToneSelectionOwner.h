#pragma once
// ToneSelectionOwner: the holder of one selection of tones, four per-channel lists (channels 0 to
// 3), each sorted ascending by Tone::key with unique keys. Each open recording's session is an
// owner, and the tone generator's fundamental page holds one of its own; the tone selection hub
// reads and writes the lists of its current owner.
//
// A value type: empty when default-constructed, a copy copies the four lists. Registered as the
// meta types "ToneSelectionOwner" and "ToneSelectionOwner*" by the entry point.
//
// Exactly one owner is the hub's current owner at a time; activate makes this one current.
//
// Threads: main thread only.

#include "Engine/generator/Tone.h"

#include <QMetaType>

#include <array>
#include <vector>

class ToneDispatcher;

class ToneSelectionOwner
{
public:
    static constexpr int channelCount = 4;

    ToneSelectionOwner() = default;
    ToneSelectionOwner(const ToneSelectionOwner&) = default;
    ToneSelectionOwner& operator=(const ToneSelectionOwner&) = default;
    virtual ~ToneSelectionOwner();

    /// Makes this owner the hub's current owner (ToneDispatcher::setOwner) and answers true. A
    /// subclass may do more first (the session marks itself and answers whether its channel-1
    /// selection holds tones).
    virtual bool activate(ToneDispatcher* dispatcher);

    /// The list of one channel (0 to 3; the caller checks the range).
    std::vector<Tone>& getTones(int channel) { return tones[static_cast<size_t>(channel)]; }
    const std::vector<Tone>& getTones(int channel) const { return tones[static_cast<size_t>(channel)]; }
    /// Whether all four lists are empty.
    bool isEmpty() const;

    friend bool operator==(const ToneSelectionOwner& a, const ToneSelectionOwner& b) { return a.tones == b.tones; }

protected:
    std::array<std::vector<Tone>, channelCount> tones;
};

Q_DECLARE_METATYPE(ToneSelectionOwner)
Q_DECLARE_METATYPE(ToneSelectionOwner*)
