#include "Engine/session/SliderPlayback.h"

#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/NoteSliderHighlight.h"
#include "Engine/session/SliderData.h"

SliderPlayback::SliderPlayback(ToneDispatcher& dispatcher_, SliderData& sliders_)
    : dispatcher(dispatcher_),
      sliders(sliders_)
{
    sliders.resetPlayMarks();
}

SliderPlayback::~SliderPlayback()
{
    stop();
}

void SliderPlayback::stop()
{
    sliders.resetPlayMarks();
    if (bottomTone.key >= 0)
        dispatcher.removeTone(nullptr, channel, bottomTone, true);
    if (topTone.key >= 0)
        dispatcher.removeTone(nullptr, channel, topTone, true);
    bottomTone = Tone();
    topTone = Tone();
}

void SliderPlayback::update(double seconds)
{
    if (!sliders.isTemporal())
        return;
    const int generation = ++noteSliderHighlightStamp;
    Tone bottom;
    Tone top;
    for (std::size_t i = 0; i < sliders.sliders.size(); ++i) {
        Slider& note = sliders.sliders[i];
        if (!(note.begin <= seconds && seconds <= note.end))
            continue;
        const int base = int(i) * 1000 + 1000;
        if (sliders.playBottomLabels) {
            bottom = Tone(base, note.side(), note.fundamental);
            bottom.flags = 1;
            if (Line* line = note.findLine(0))
                line->highlightStamp = generation;
        }
        if (sliders.playTopLabels && note.numOvertones > 0) {
            top = Tone(base + note.numOvertones, note.side(), note.topLineFrequency());
            if (Line* line = note.findLine(note.numOvertones))
                line->highlightStamp = generation;
        }
        break;
    }
    if (bottom.key == bottomTone.key && top.key == topTone.key)
        return;
    if (bottomTone.key >= 0)
        dispatcher.removeTone(nullptr, channel, bottomTone, false);
    if (topTone.key >= 0)
        dispatcher.removeTone(nullptr, channel, topTone, false);
    bottomTone = bottom;
    topTone = top;
    if (bottomTone.key >= 0)
        dispatcher.addTone(nullptr, channel, bottomTone, true);
    if (topTone.key >= 0)
        dispatcher.addTone(nullptr, channel, topTone, true);
    if (bottomTone.key < 0 && topTone.key < 0)
        dispatcher.clearChannel(channel, true);
}
