#pragma once
// SliderPlayback: while a document plays, the note under the playback cursor sounds on the note
// sliders' tone channel (channel 1 of the ToneDispatcher). The engine's playback state makes one
// when playback starts and the document's sliders ask for it (SliderData::playbackPlay), calls
// update with the playback cursor's time on every tick (and between ticks with the position the
// player reports, so a slow frame does not hold a note) and destroys it when playback ends.
//
// update (timeline mode only): the first note whose span [begin, end] holds the time is taken;
// with playBottomLabels its fundamental sounds (key note index · 1000 + 1000, flags 1), with
// playTopLabels and overtones its top line (key note index · 1000 + numOvertones + 1000). The
// sounding lines get the current play mark, so the drawing shows them. Only a change of the keys
// changes the channel: the old tones are removed, the new ones added, and when there is nothing to
// sound the channel is cleared. Two touching notes of the same frequency still change the tone at
// their boundary, since their keys differ by note index.
//
// Threads: main thread (the engine tick).

#include "Engine/generator/Tone.h"

class SliderData;
class ToneDispatcher;

class SliderPlayback
{
public:
    /// The sliders' tone channel.
    static constexpr int channel = 1;

    /// Both tones empty; the play marks are reset.
    SliderPlayback(ToneDispatcher& dispatcher, SliderData& sliders);
    /// Stops (see stop).
    ~SliderPlayback();
    SliderPlayback(const SliderPlayback&) = delete;
    SliderPlayback& operator=(const SliderPlayback&) = delete;

    /// The notes at `seconds` on the time line sound (see above).
    void update(double seconds);
    /// Resets the play marks, removes the sounding tones from the channel (with notification) and
    /// empties them.
    void stop();

    const Tone& getBottomTone() const { return bottomTone; }
    const Tone& getTopTone() const { return topTone; }

private:
    ToneDispatcher& dispatcher;
    SliderData& sliders;
    Tone bottomTone;
    Tone topTone;
};
