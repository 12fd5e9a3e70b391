// AppEngineImplementation: rulers, slider settings and note names shared by the sessions. Rulers
// are kept per session, or once for all sessions while the options share them; the indexed rulers
// follow the tone generator's enabled resonances.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/filestore/CustomUIListener.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/Slider.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"

void AppEngineImplementation::applyToneGeneratorToRulers()
{
    const FormantPathNode& stored = *options.defaultFormantNode;
    if (stored.filters.empty())
        return;
    if (toneGeneratorOptions.Nodes.empty() && toneGeneratorOptions.DefaultNode.filters.empty())
        toneGeneratorOptions.DefaultNode = stored;
    globalRulers.rebuildIndexedRulers(toneGeneratorOptions.getSelectedNode().filters,
                                      options.analyzerDisplayType->resonanceLoadType);
}

void AppEngineImplementation::setUseGlobalRulers(bool shared)
{
    if (shared == options.syncRulersAcrossWindows)
        return;
    options.setSyncRulersAcrossWindows(shared);
    // Shared rulers start as the current session's, per-file rulers as the shared ones.
    if (shared && currentSession)
        globalRulers = currentSession->getSliderData().rulers;
    FileSessionOperations::CommitRulerChange commit(globalRulers);
    applyToFileSessions(commit, true);
    refreshToneGenerator(nullptr, false);
}

void AppEngineImplementation::resetRulers()
{
    options.analyzerDisplayType->resonanceLoadType = 0;
    RulerData& rulers = (currentSession && !options.syncRulersAcrossWindows) ? currentSession->getSliderData().rulers
                                                                              : globalRulers;
    const bool hadRulers = !rulers.indexedRulers.empty() || !rulers.freeRulers.empty();
    rulers.clear(true);
    if (hadRulers && currentSession)
        currentSession->setModified();
    refreshToneGenerator(nullptr, false);
}

void AppEngineImplementation::commitSliderChange()
{
    if (!currentSession)
        return;
    currentSession->getSliderData().normalize();
    commitGlobalSliderChange();
}

void AppEngineImplementation::commitGlobalSliderChange()
{
    FileSessionOperations::CommitSliderChange commit(globalSliderData);
    applyToFileSessions(commit, true);
}

Slider* AppEngineImplementation::getCurrentToneSelection(double* frequency)
{
    if (!currentSession)
        return nullptr;
    SliderData& sliders = currentSession->getSliderData();
    Slider* slider = sliders.getSelectedSlider();
    if (!slider)
        slider = sliders.getSlider(0);
    if (!slider)
        slider = globalSliderData.getSlider(0);
    if (slider && frequency)
        *frequency = slider->fundamental;
    return slider;
}

void AppEngineImplementation::setFrequencyNotation(bool firstNotation)
{
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    if (converter.getNotation() != 0 && converter.getNotation() != 1)
        return;
    converter.setNotation(firstNotation ? 0u : 1u);
    converter.buildNoteTables();
    CustomUIListener::notifyAll(customUIListeners);
}
