#pragma once
// FormantPlayerBase: the engine's handle on the tone generator's live player: its output player,
// rate, pitch changes, volume, play and stop. SoundGeneratorPlayer2 implements it.
//
// Threads: main thread, except changeFundamental, which may also come from the MIDI thread (the
// implementation hands it to the audio thread without blocking it).

#include <vector>

class PlayerBase;
class FormantPathNode;

class FormantPlayerBase
{
public:
    virtual ~FormantPlayerBase() = default;

    virtual PlayerBase* getPlayer() = 0;
    virtual void setSampleRate(int rate) = 0;
    virtual void changeFundamental() {}
    virtual void optionsChanged() = 0;
    virtual void stopNow() {}
    virtual void setVolume(float volume) = 0;
    /// deviceValue and node are not used by the tone generator.
    virtual void play(int deviceValue, int fadeMs, const FormantPathNode* node, float volume) = 0;
    virtual void stop(bool keepOpen) = 0;
    virtual void fadeOut() {}
};
