// The resonance-path operations of the tone-generator profile.
#include "Engine/settings/ToneGeneratorOptions.h"

#include "Engine/session/MarkerColors.h"

#include <algorithm>

namespace Options {

FormantPathNode* ToneGeneratorOptions::selectedNodeOrNull()
{
    if (selectedNode < 0 || selectedNode >= static_cast<int>(Nodes.size()))
        return nullptr;
    return &Nodes[static_cast<size_t>(selectedNode)];
}

FormantPathNode& ToneGeneratorOptions::getSelectedNode(int* index)
{
    FormantPathNode* node = selectedNodeOrNull();
    if (index)
        *index = node ? selectedNode : -1;
    return node ? *node : DefaultNode;
}

std::vector<FilterParam>& ToneGeneratorOptions::selectedFilters()
{
    return getSelectedNode().filters;
}

void ToneGeneratorOptions::syncNodeFilters()
{
    const std::vector<FilterParam>& model = DefaultNode.filters;
    for (FormantPathNode& node : Nodes) {
        if (node.filters.size() > model.size())
            node.filters.resize(model.size());
        for (size_t i = node.filters.size(); i < model.size(); ++i)
            node.filters.push_back(model[i]);
        for (size_t i = 0; i < model.size(); ++i)
            node.filters[i].enabled = model[i].enabled;
    }
}

namespace {
void extendFrom(std::vector<FilterParam>& list, const std::vector<FilterParam>& model, size_t count)
{
    for (size_t i = list.size(); i < count && i < model.size(); ++i)
        list.push_back(model[i]);
}
} // namespace

void ToneGeneratorOptions::recountVisibleFilters(const FormantPathNode& templateNode)
{
    const std::vector<FilterParam>& filters = selectedFilters();
    int count = 0;
    for (size_t i = 0; i < filters.size(); ++i)
        if (filters[i].enabled)
            count = static_cast<int>(i) + 1;
    numVisibleFilterParams = count;
    if (templateNode.filters.empty())
        return;
    numVisibleFilterParams = std::min(count, static_cast<int>(templateNode.filters.size()));
    extendFrom(DefaultNode.filters, templateNode.filters, static_cast<size_t>(numVisibleFilterParams));
    for (size_t i = static_cast<size_t>(numVisibleFilterParams); i < DefaultNode.filters.size(); ++i)
        DefaultNode.filters[i].enabled = false;
    syncNodeFilters();
}

void ToneGeneratorOptions::setVisibleFilterCount(int count, const FormantPathNode& templateNode)
{
    if (templateNode.filters.empty())
        return;
    const int c = std::clamp(count, 0, static_cast<int>(templateNode.filters.size()));
    const int previous = numVisibleFilterParams;
    numVisibleFilterParams = c;
    extendFrom(DefaultNode.filters, templateNode.filters, static_cast<size_t>(c));
    for (size_t i = static_cast<size_t>(c); i < DefaultNode.filters.size(); ++i)
        DefaultNode.filters[i].enabled = false;
    for (int i = std::max(previous, 0); i < c && i < static_cast<int>(DefaultNode.filters.size()); ++i)
        DefaultNode.filters[static_cast<size_t>(i)].enabled = true;
    syncNodeFilters();
}

void ToneGeneratorOptions::setFormantFrequencies(double f1, double f2)
{
    if (FormantPathNode* node = selectedNodeOrNull())
        node->setFirstTwoFormants(DefaultNode, f1, f2);
    DefaultNode.setFirstTwoFormants(DefaultNode, f1, f2);
}

void ToneGeneratorOptions::setCurrentFilters(const FormantPathNode& node)
{
    if (&node != &DefaultNode)
        DefaultNode.filters = node.filters;
    DefaultNode.lipdiameter = node.lipdiameter;
    if (FormantPathNode* selected = selectedNodeOrNull()) {
        if (selected != &node)
            selected->filters = node.filters;
        selected->lipdiameter = node.lipdiameter;
    }
}

void ToneGeneratorOptions::setNodesFromTimes(const std::vector<double>& times, double smoothness, double duration)
{
    Nodes.resize(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        FormantPathNode& node = Nodes[i];
        node.setTimeFraction(times[i]);
        node.smoothness = smoothness;
        node.duration = duration;
        node.color = static_cast<std::uint32_t>(autoMarkerColor(static_cast<int>(i), 0));
    }
}

} // namespace Options
