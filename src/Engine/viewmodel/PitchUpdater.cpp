#include "Engine/viewmodel/PitchUpdater.h"

#include "Engine/generator/Tone.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/SkarnelOptions.h"

PitchUpdater::PitchUpdater(TimeRulerEventManager* manager_) : manager(manager_) {}

void PitchUpdater::onSpectrumUpdated()
{
    const Options::SkarnelOptions* options = manager->getOptions();
    if (options && options->analyzerDisplayType->trackPitchNoteDispatch)
        dispatchPitch(currentPitch());
}

double PitchUpdater::currentPitch() const
{
    return 0.0;
}

void PitchUpdater::dispatchPitch(double hz)
{
    const int note = hz > 0.0 ? FrequencyConverter::getInstance().getNoteIndex(hz, false) : 0;
    if (note == manager->lastNote)
        return;
    if (ToneDispatcher* dispatcher = manager->getToneDispatcher()) {
        dispatcher->clearChannel(2, true);
        if (note > 0)
            dispatcher->addTone(nullptr, 2, Tone(note, 0, static_cast<float>(hz)), true);
    }
    manager->lastNote = note;
}
