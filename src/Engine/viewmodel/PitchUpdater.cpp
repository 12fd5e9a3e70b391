#include "Engine/viewmodel/PitchUpdater.h"

#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/SpectrumResult.h"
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

bool PitchUpdater::holdsNote(const ToneDispatcher& dispatcher, int note)
{
    const std::vector<Tone>& shown = dispatcher.getTones(nullptr, channel);
    return shown.size() == 1 && shown.front().key == note;
}

double PitchUpdater::currentPitch() const
{
    const FreqViewModelSpectrogram* spectrogram = manager->getSpectrogramModel();
    const SpectrumResult* state = spectrogram != nullptr ? spectrogram->getCurrentAnalysisState() : nullptr;
    return state != nullptr ? state->pitch : 0.0;
}

void PitchUpdater::dispatchPitch(double hz)
{
    const int note = hz > 0.0 ? FrequencyConverter::getInstance().getNoteIndex(hz, false) : 0;
    ToneDispatcher* dispatcher = manager->getToneDispatcher();
    // The engine empties the hub (a MIDI output reopened, tones stopped, analysis settings applied)
    // and another document's pitch may take the channel over: the same note is put back when the
    // channel no longer holds it, or the key would stay dark until the voice changed its note.
    if (note == manager->lastNote && (note == 0 || dispatcher == nullptr || holdsNote(*dispatcher, note)))
        return;
    if (dispatcher) {
        dispatcher->clearChannel(channel, true);
        if (note > 0)
            dispatcher->addTone(nullptr, channel, Tone(note, 0, static_cast<float>(hz)), true);
    }
    manager->lastNote = note;
}
