#pragma once
// PlaybackControllerListener: told by a fade controller (FadeController, WavePlaybackFadeBuffer)
// what happens to the audio it renders (implemented by the playback state and the sound
// generator's player).
//
// Threads: every operation is called on the player's audio thread, inside a render; an
// implementation touches only flags and buffers of its own (under its own mutex where the main
// thread uses them too) and never the engine mutex.
//
// No virtual destructor on purpose: implementations are owned and destroyed through their own class.

struct WaveFormat;

class PlaybackControllerListener
{
public:
    /// A stop-with-fade job began.
    virtual void onStopFadeStarted() = 0;
    /// A fade-out that ends in a jump (seek, loop) finished; the read position is at its target.
    virtual void onFadeOutFinished() = 0;
    /// The read position moved backwards during a render (the play range wrapped).
    virtual void onLoopRestart() = 0;
    /// The controller stopped after its final fade-out, or the output stream finished by itself.
    virtual void onPlaybackEnded() = 0;
    /// The next fade job plays a different source (format: the new source's). The listener rebinds
    /// the controller to it and answers true when playback must stop (the format differs).
    virtual bool onSourceChanged(const WaveFormat* format) = 0;

protected:
    PlaybackControllerListener() = default;
    ~PlaybackControllerListener() = default;
    PlaybackControllerListener(const PlaybackControllerListener&) = default;
    PlaybackControllerListener& operator=(const PlaybackControllerListener&) = default;
};
