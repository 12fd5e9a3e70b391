#pragma once
// ToneDispatcher: hands the tones chosen in the views (sliders, rulers, piano) to the tone players
// of four channels and tells its observer what changed.
//
// This is the dispatcher as the engine needs it today: its channels and observer. The sound
// generation subsystem adds the players, the tones and the MIDI input sources.
//
// Threads: main thread only.

class ToneDispatcher
{
public:
    static constexpr int channelCount = 4;

    /// Told of changes; the engine implements it.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        /// The player of `channel` changed.
        virtual void onChannelChanged(int channel) = 0;
        /// The tones of `channel` changed; `count` tones are playing now.
        virtual void onTonesChanged(int channel, int count) = 0;
    };

    ToneDispatcher();
    ~ToneDispatcher();

    ToneDispatcher(const ToneDispatcher&) = delete;
    ToneDispatcher& operator=(const ToneDispatcher&) = delete;

    /// Removes the tones of every channel (notify: tell the observer).
    void clearAll(bool notify);
    /// Removes the tones of one channel (0 to 3; others are ignored).
    void clearChannel(int channel, bool notify);

    void setObserver(Observer* observer) { this->observer = observer; }
    Observer* getObserver() const { return observer; }

private:
    Observer* observer = nullptr; // not owned
};
