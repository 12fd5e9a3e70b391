#pragma once
// TonePlayer: the player that sounds one channel of the tone selection hub.
//
// For now it carries the ToneGroup enumeration, which queued signals pass between threads (the
// entry point registers it as the meta type "TonePlayer::ToneGroup"); compared, ordered and
// streamed (QDataStream) as its unsigned integer value.
//
// Threads: see the implementations.

#include <QMetaType>

class TonePlayer
{
public:
    /// A group of tones; an unsigned 32-bit value.
    enum ToneGroup : unsigned {};

    virtual ~TonePlayer() = default;
};

Q_DECLARE_METATYPE(TonePlayer::ToneGroup)
