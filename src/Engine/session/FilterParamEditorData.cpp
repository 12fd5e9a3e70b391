#include "Engine/session/FilterParamEditorData.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/SpectrumResult.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderCommand.h"

#include <algorithm>
#include <cmath>

namespace {

RulerData* rulersOf(FileSession* session)
{
    AppEngine* engine = session->getAppEngine();
    return engine ? &engine->getRulerData(session) : &session->getSliderData().rulers;
}

} // namespace

void FilterParamEditorData::loadFromSession(FileSession* fileSession, int kinds)
{
    clearAll();
    session = fileSession;
    if (session) {
        SliderData& sliderData = session->getSliderData();
        if (kinds & rulerKind)
            rulers = rulersOf(session)->freeRulers;
        if (kinds & frequencyFilterKind)
            frequencyFilters = sliderData.frequencyFilter.filters;
        if ((kinds & sliderKind) && !sliderData.isTemporal()) {
            const int n = std::clamp(sliderData.numSliders, 0, int(sliderData.sliders.size()));
            assignSliders(sliderData.sliders.data(), n);
        }
    }
    rebuildItems();
    updateLevels();
}

void FilterParamEditorData::updateLevels()
{
    if (!session)
        return;
    const SpectrumResult* state = session->getSpectrogramModel().getCurrentAnalysisState();
    const FrequencyAnalyzer& analyzer = session->getFrequencyAnalyzer();
    const int bins = analyzer.halfPoints;
    if (!state || state->values.empty() || int(state->values.size()) != bins || !(analyzer.binWidth > 0.0))
        return;
    for (const FilterParamProxy& row : items) {
        const double position = std::max(row.frequency() / analyzer.binWidth, 0.0);
        const long bin = std::min(std::lround(position), long(bins - 1));
        row.setIntensity(state->values[size_t(bin)]);
    }
}

void FilterParamEditorData::applyRuler(int i)
{
    if (!session || i < 0)
        return;
    RulerData& target = *rulersOf(session);
    std::vector<RulerData::Entry>& list = target.freeRulers;
    if (size_t(i) >= list.size() || list.size() != rulers.size())
        return;
    // A ruler moved from the table is an edit of the document like a band or a slider changed
    // there: undoable, marking it modified and kept by its session record. The level the table
    // shows with the row goes across too, but alone it changes nothing the document keeps.
    const std::vector<RulerData::Entry> before = list;
    list[size_t(i)] = rulers[size_t(i)];
    session->getImplementation()->commitRulerEdit(target, before);
}

void FilterParamEditorData::applyFrequencyFilter(int i)
{
    if (!session || i < 0)
        return;
    std::vector<FrequencyFilter>& target = session->getSliderData().frequencyFilter.filters;
    if (size_t(i) >= target.size() || target.size() != frequencyFilters.size())
        return;
    // The bands belong to the document: a change from the table is one undoable edit that marks
    // the document modified and writes its session record, as a band dragged on the pane is; a
    // row written back unchanged records nothing.
    session->getFilterForEdit();
    const FrequencyFilter& copy = frequencyFilters[size_t(i)];
    FrequencyFilter& entry = target[size_t(i)];
    entry.lowerFrequency = copy.lowerFrequency;
    entry.upperFrequency = copy.upperFrequency;
    entry.strength = copy.strength;
    entry.enabled = copy.enabled;
    session->getSliderData().frequencyFilter.updateAnyEnabled();
    session->commitFilterEdit();
}

void FilterParamEditorData::applySliderFrequency(int i)
{
    if (!session || i < 0)
        return;
    std::vector<Slider>& target = session->getSliderData().sliders;
    if (size_t(i) >= target.size() || target.size() != sliders.size())
        return;
    const float hz = sliders[size_t(i)].fundamental;
    if (target[size_t(i)].fundamental == hz)
        return;
    // A slider's frequency is a slider edit like any other: undoable, and kept by the session record.
    session->getSliderForEdit();
    target[size_t(i)].setFrequency(false, hz);
    session->commitSliderEdit(FileManagerCommands::SliderCommand::frequencyKind);
}

void FilterParamEditorData::setNodes(const std::vector<Options::FilterParam>& nodes, int mode)
{
    clearAll();
    filterParams.assign(nodes.begin(), nodes.end());
    filterParamsTag = mode;
    rebuildItems();
}

void FilterParamEditorData::getNodes(std::vector<Options::FilterParam>& target, int* mode) const
{
    if (filterParams.size() >= target.size()) {
        target.resize(filterParams.size());
        for (size_t i = 0; i < filterParams.size(); ++i)
            static_cast<Options::FilterParamBase&>(target[i]) = filterParams[i];
        if (mode)
            *mode = int(filterParamsTag);
        return;
    }
    for (size_t i = 0; i < target.size(); ++i) {
        if (i < filterParams.size())
            static_cast<Options::FilterParamBase&>(target[i]) = filterParams[i];
        else
            target[i].enabled = false;
    }
}
