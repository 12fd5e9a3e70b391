#include "Engine/generator/MidiInputSource.h"

#include "Engine/generator/ToneDispatcher.h"

MidiInputSource::MidiInputSource(ToneDispatcher* dispatcher, ToneSelectionOwner* owner)
    : dispatcher(dispatcher), owner(owner)
{
    if (dispatcher)
        dispatcher->addListener(this);
}

MidiInputSource::~MidiInputSource()
{
    if (dispatcher)
        dispatcher->removeListener(this);
}

bool MidiInputSource::interceptTones(int channel, std::vector<Tone>& tones, ToneSelectionOwner* owner)
{
    (void)channel;
    (void)tones;
    (void)owner;
    return false;
}
