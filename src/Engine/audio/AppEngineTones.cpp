// AppEngine: the facade of the tone generator, the sliders, the rulers and the note names.
#include "Engine/audio/AppEngine.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/ToneGeneratorOptions.h"

void AppEngine::reopenToneGeneratorRecorder()
{
    impl->reopenToneGeneratorRecorder();
}

void AppEngine::updateTonePlayer(bool fromRange, bool full)
{
    impl->updateTonePlayer(fromRange, full);
}

void AppEngine::reloadToneGeneratorOptions(bool fromOptions)
{
    impl->reloadToneGeneratorOptions(fromOptions);
}

void AppEngine::setToneGeneratorMode(bool on)
{
    impl->setToneGeneratorMode(on);
}

void AppEngine::setToneGeneratorRange(AppEngineListener* sender, double from, double to)
{
    impl->setToneGeneratorRange(sender, from, to);
}

void AppEngine::notifyToneGeneratorChanged(AppEngineListener* sender, bool flag)
{
    impl->refreshToneGenerator(sender, flag);
}

void AppEngine::notifyToneGeneratorReplaced(AppEngineListener* sender)
{
    impl->refreshToneGenerator(sender, true);
}

void AppEngine::notifyToneGeneratorChangedByView(AppEngineListener* sender)
{
    impl->refreshToneGenerator(sender, false);
}

void AppEngine::notifyToneRulerMoved(AppEngineListener* sender)
{
    impl->refreshToneGenerator(sender, false);
}

void AppEngine::moveRulerResonance(int resonance, double hz)
{
    // A free ruler's index (-1) moves nothing; an engine without its settings has no resonances.
    if (resonance >= 0 && hasImplementation()) {
        FormantPathNode::FilterHandle handle;
        handle.frequency = hz;
        handle.filterIndex = resonance;
        getToneGeneratorOptions().getSelectedNode().moveFilter(handle, false);
    }
    notifyToneRulerMoved(nullptr);
}

void AppEngine::notifyToneGeneratorEdited(AppEngineListener* sender)
{
    impl->notifyToneGeneratorEdited(sender);
}

bool AppEngine::setSoundGeneratorType(int type)
{
    return impl->setSoundGeneratorType(type);
}

void AppEngine::playVowel(double f1, double f2)
{
    impl->playVowel(f1, f2);
}

void AppEngine::stopSoundGenerator()
{
    impl->stopSoundGenerator();
}

void AppEngine::setToneGeneratorSource(int source)
{
    impl->setToneGeneratorSource(source);
}

Slider* AppEngine::getCurrentToneSelection(double* frequency)
{
    return impl->getCurrentToneSelection(frequency);
}

void AppEngine::stopSelectedFrequencies()
{
    impl->stopSelectedFrequencies();
}

void AppEngine::deselectAllTones()
{
    impl->deselectAllTones();
}

void AppEngine::commitSliderChange()
{
    impl->commitSliderChange();
}

void AppEngine::commitGlobalSliderChange()
{
    impl->commitGlobalSliderChange();
}

void AppEngine::setUseGlobalRulers(bool shared)
{
    impl->setUseGlobalRulers(shared);
}

void AppEngine::resetRulers()
{
    impl->resetRulers();
}

void AppEngine::setFrequencyNotation(bool firstNotation)
{
    impl->setFrequencyNotation(firstNotation);
}
