// The XML form of the tone-generator profile.
#include "Engine/settings/ToneGeneratorOptions.h"

#include "platform/xml/XmlValues.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Options {

namespace {

// An enumeration: out of range gives the default; absent gives the default unless merging.
void readEnum(int& field, const XmlElement& element, const char* name, int lo, int hi, int fallback)
{
    const XmlAttribute attribute = element.findAttribute(name);
    if (attribute.isNull() || attribute.value().empty()) {
        if (!LoadableFromXML::mergeMode)
            field = fallback;
        return;
    }
    int v = fallback;
    getXmlInt(v, attribute);
    field = (v >= lo && v <= hi) ? v : fallback;
}

void readInt32(int32_t& field, const XmlElement& element, const char* name)
{
    int v = field;
    if (getXmlInt(v, element, name))
        field = v;
}

void limit(double& v, double lo, double hi)
{
    v = std::clamp(v, lo, hi);
}

void limit(int& v, int lo, int hi)
{
    v = std::clamp(v, lo, hi);
}

template <typename Map>
void writeList(XmlElement element, Map& map, const char* listName, const char* itemName)
{
    const bool any = std::any_of(map.begin(), map.end(), [](const auto& entry) { return entry.second.enabled; });
    if (!any)
        return;
    XmlElement list = element.appendChild(listName);
    for (auto& [index, record] : map) {
        if (!record.enabled)
            continue;
        XmlElement item = list.appendChild(itemName);
        record.writeXML(item);
        setXmlInt(item, "target", index);
    }
}

template <typename Map>
void readList(const XmlElement& element, Map& map, const char* listName, const char* itemName)
{
    const XmlElement list = element.findChild(listName);
    if (list.isNull())
        return;
    for (const XmlElement& item : list.childElements(itemName)) {
        int target = -1;
        if (!getXmlInt(target, item, "target") || target < 0 || target > 5)
            continue;
        map[target].readXML(item);
    }
}

} // namespace

void ToneGeneratorOptions::limitHostileValues()
{
    // Bounds that keep every count, length and loop of the generator finite; real profiles lie
    // far inside them.
    limit(duration, 0.0, 3600.0);
    limit(fundamentalFrom, 0.0, 1.0e6);
    limit(fundamentalTo, 0.0, 1.0e6);
    limit(transitionFraction, 0.0, 100.0);
    limit(clickTempo, 0.0, 6000.0);
    limit(beatsPerMeasure, 1, 1000);
    limit(clickDuration, 0, 60000);
    limit(breathiness, 0.0, 100.0);
    limit(numHarmonics, 0, 1000);
    limit(maxHarmonicFrequency, 0, 1000000);
    limit(addFactor, -1.0e6, 1.0e6);
    limit(lacunarity, 0.0, 1.0e6);
    limit(harmonicAmplitudeDelta, -1000.0, 1000.0);
    limit(fromMagnitude, -1000.0, 1000.0);
    limit(normalizationInterval, 0.0, 3600.0);
    for (auto& [index, noise] : NoiseParams) {
        limit(noise.numOvertones, 0, 32);
        limit(noise.frequency, -1.0e6, 1.0e6);
        limit(noise.amplitude, -1.0e6, 1.0e6);
    }
    for (auto& [index, sine] : SineWaveParams) {
        limit(sine.frequency, 0.0, 1.0e6);
        limit(sine.amplitude, -1.0e6, 1.0e6);
    }
}

void ToneGeneratorOptions::readCustomAmplitudes(const XmlElement& element)
{
    CustomAmplitudes.clear();
    const XmlElement list = element.findChild("CustomAmplitudes");
    if (list.isNull())
        return;
    for (const XmlAttribute& attribute : list.attributes()) {
        const std::string& name = attribute.name();
        if (name.size() < 2 || attribute.value().empty())
            continue;
        const long index = std::strtol(name.c_str() + 1, nullptr, 0);
        double value = -1.0;
        getXmlDouble(value, attribute);
        if (index < 0 || index >= maxCustomAmplitudes || value < 0.0 || value > 1.0)
            continue;
        setCustomAmplitude(static_cast<int>(index), value);
    }
}

void ToneGeneratorOptions::readModifierLists(const XmlElement& element)
{
    NoiseParams.clear();
    SineWaveParams.clear();
    GradientParams.clear();
    createGradientEntries();
    readList(element, NoiseParams, "NoiseParams", "NoiseParam");
    readList(element, SineWaveParams, "SineWaveParams", "SineWaveParam");
    readList(element, GradientParams, "GradientParams", "GradientParam");
}

void ToneGeneratorOptions::writeModifierLists(XmlElement element)
{
    writeList(element, NoiseParams, "NoiseParams", "NoiseParam");
    writeList(element, SineWaveParams, "SineWaveParams", "SineWaveParam");
    writeList(element, GradientParams, "GradientParams", "GradientParam");
}

void ToneGeneratorOptions::readXML(const XmlElement& element)
{
    // A table stores the name itself; the legacy attributes are dropped on purpose.
    retained.retain(element,
                    {"name", "category", "description", "readOnly", "isDefault", "isVisible", "overwriteAll",
                     "version", "rngSeedValue", "waveformType", "fundamentalType", "duration", "addToEndOfFile",
                     "fundamentalFrom", "fundamentalTo", "returnToStart", "limitToOneOctave", "transitionFraction",
                     "addSliderPerNote", "clickTempo", "beatsPerMeasure", "clickDuration", "breathiness",
                     "overtoneNumberType", "numHarmonics", "maxHarmonicFrequency", "overtoneSpacingType", "addFactor",
                     "lacunarity", "overtoneAmplitudeType", "harmonicAmplitudeDelta", "applyFormantFilter",
                     "formantModelType", "magnitudeType", "fromMagnitude", "toMagnitude", "normalizationInterval",
                     "compressDynamicRange", "numVisibleFilterParams", "selectedModifier", "useVibrato",
                     "vibratoFrequency", "vibratoAmplitude", "useTremolo", "tremoloFrequency", "tremoloAmplitude",
                     "selectedNoiseTarget", "addFormantsToProfile", "showAllFormantsAsRulers", "samplingRate",
                     "releaseVersion"},
                    {"CustomSteps", "CustomAmplitudes", "DefaultNode", "Nodes", "NoiseParams", "SineWaveParams",
                     "GradientParams", "FundamentalRange"});
    getXmlBool(overwriteAll, element, "overwriteAll");
    SchemaBase::readXML(element);

    readInt32(rngSeedValue, element, "rngSeedValue");
    readEnum(waveformType, element, "waveformType", 0, 1, 0);
    readEnum(fundamentalType, element, "fundamentalType", 0, 12, 0);
    if (fundamentalType == 11) {
        const XmlElement steps = element.findChild("CustomSteps");
        CustomSteps = SliderData();
        if (!steps.isNull())
            CustomSteps.readXML(steps);
    } else {
        CustomSteps = SliderData();
    }
    getXmlDouble(duration, element, "duration");
    getXmlBool(addToEndOfFile, element, "addToEndOfFile");
    getXmlDouble(fundamentalFrom, element, "fundamentalFrom");
    getXmlDouble(fundamentalTo, element, "fundamentalTo");
    getXmlBool(returnToStart, element, "returnToStart");
    getXmlBool(limitToOneOctave, element, "limitToOneOctave");
    getXmlDouble(transitionFraction, element, "transitionFraction");
    getXmlBool(addSliderPerNote, element, "addSliderPerNote");
    getXmlDouble(clickTempo, element, "clickTempo");
    getXmlInt(beatsPerMeasure, element, "beatsPerMeasure");
    getXmlInt(clickDuration, element, "clickDuration");
    getXmlDouble(breathiness, element, "breathiness");

    readEnum(overtoneNumberType, element, "overtoneNumberType", 0, 2, 0);
    getXmlInt(numHarmonics, element, "numHarmonics");
    getXmlInt(maxHarmonicFrequency, element, "maxHarmonicFrequency");
    readEnum(overtoneSpacingType, element, "overtoneSpacingType", 0, 3, 0);
    getXmlDouble(addFactor, element, "addFactor");
    getXmlDouble(lacunarity, element, "lacunarity");
    readEnum(overtoneAmplitudeType, element, "overtoneAmplitudeType", 0, 4, 1);
    getXmlDouble(harmonicAmplitudeDelta, element, "harmonicAmplitudeDelta");
    if (overtoneAmplitudeType == 4)
        readCustomAmplitudes(element);
    else
        CustomAmplitudes.clear();

    getXmlBool(applyFormantFilter, element, "applyFormantFilter");
    // Every model is kept as stored, "Fant" (0) included.
    readEnum(formantModelType, element, "formantModelType", 0, 3, 1);
    readEnum(magnitudeType, element, "magnitudeType", 0, 6, 0);
    getXmlDouble(fromMagnitude, element, "fromMagnitude");
    getXmlDouble(toMagnitude, element, "toMagnitude");
    getXmlDouble(normalizationInterval, element, "normalizationInterval");
    getXmlBool(compressDynamicRange, element, "compressDynamicRange");

    const XmlElement defaultNode = element.findChild("DefaultNode");
    if (defaultNode.isNull())
        DefaultNode.filters.clear();
    else
        DefaultNode.readXML(defaultNode);
    getXmlInt(numVisibleFilterParams, element, "numVisibleFilterParams");
    const FormantPathNode templateNode = DefaultNode;
    recountVisibleFilters(templateNode);

    Nodes.clear();
    for (const XmlElement& item : element.findChild("Nodes").childElements("Node")) {
        FormantPathNode node;
        node.readXML(item);
        Nodes.push_back(node);
    }
    std::stable_sort(Nodes.begin(), Nodes.end(),
                     [](const FormantPathNode& a, const FormantPathNode& b) { return a.timeFraction < b.timeFraction; });
    int version = 0;
    getXmlInt(version, element, "version");
    if (version <= 1 && Nodes.size() > 1) {
        const double n = static_cast<double>(Nodes.size());
        for (FormantPathNode& node : Nodes)
            node.timeFraction = std::clamp(node.timeFraction * (n - 1.0) / n, 0.0, 1.0);
    }

    readEnum(selectedModifier, element, "selectedModifier", 0, 22, 0);
    readModifierLists(element);

    bool useVibrato = false;
    double vibratoFrequency = 0.0;
    double vibratoAmplitude = 0.0;
    getXmlBool(useVibrato, element, "useVibrato");
    getXmlDouble(vibratoFrequency, element, "vibratoFrequency");
    getXmlDouble(vibratoAmplitude, element, "vibratoAmplitude");
    if (useVibrato && vibratoFrequency > 0.0 && vibratoAmplitude > 0.0 && SineWaveParams.empty())
        SineWaveParams[0] = SineWaveParam(true, vibratoFrequency, vibratoAmplitude);

    limitHostileValues();
}

void ToneGeneratorOptions::writeXML(XmlElement element)
{
    retained.restore(element);
    setXmlInt(element, "version", 2);
    SchemaBase::writeXML(element);
    setXmlInt(element, "rngSeedValue", rngSeedValue);
    setXmlInt(element, "waveformType", waveformType);
    setXmlInt(element, "fundamentalType", fundamentalType);
    setXmlDouble(element, "duration", duration);
    setXmlBool(element, "addToEndOfFile", addToEndOfFile);
    setXmlDouble(element, "fundamentalFrom", fundamentalFrom);
    setXmlDouble(element, "fundamentalTo", fundamentalTo);
    setXmlBool(element, "returnToStart", returnToStart);
    setXmlBool(element, "limitToOneOctave", limitToOneOctave);
    setXmlDouble(element, "transitionFraction", transitionFraction);
    if (addSliderPerNote)
        setXmlBool(element, "addSliderPerNote", true);
    if (fundamentalType == 12) {
        setXmlDouble(element, "clickTempo", clickTempo);
        setXmlInt(element, "beatsPerMeasure", beatsPerMeasure);
        setXmlInt(element, "clickDuration", clickDuration);
    }
    setXmlDouble(element, "breathiness", breathiness);
    setXmlInt(element, "overtoneNumberType", overtoneNumberType);
    setXmlInt(element, "numHarmonics", numHarmonics);
    setXmlInt(element, "maxHarmonicFrequency", maxHarmonicFrequency);
    setXmlInt(element, "overtoneSpacingType", overtoneSpacingType);
    setXmlDouble(element, "addFactor", addFactor);
    setXmlDouble(element, "lacunarity", lacunarity);
    setXmlInt(element, "overtoneAmplitudeType", overtoneAmplitudeType);
    setXmlDouble(element, "harmonicAmplitudeDelta", harmonicAmplitudeDelta);
    if (overtoneAmplitudeType == 4 && !CustomAmplitudes.empty()) {
        XmlElement list = element.appendChild("CustomAmplitudes");
        const size_t n = std::min(CustomAmplitudes.size(), static_cast<size_t>(maxCustomAmplitudes));
        for (size_t i = 0; i < n; ++i)
            setXmlDouble(list, "h" + std::to_string(i), CustomAmplitudes[i]);
    }
    setXmlBool(element, "applyFormantFilter", applyFormantFilter);
    setXmlInt(element, "formantModelType", formantModelType);
    setXmlInt(element, "magnitudeType", magnitudeType);
    setXmlDouble(element, "fromMagnitude", fromMagnitude);
    setXmlDouble(element, "toMagnitude", toMagnitude);
    setXmlDouble(element, "normalizationInterval", normalizationInterval);
    setXmlBool(element, "compressDynamicRange", compressDynamicRange);
    // The resonances are written while they are applied, and also while a path holds nodes: the
    // vowel chart edits the path of the current profile whether or not its resonances are applied,
    // and leaving it out lost those edits with the next start. The default node goes with the
    // path, as the template of its nodes' filters.
    const bool writesResonances = applyFormantFilter || !Nodes.empty();
    // A reader derives the count again from the stored default node (none when no resonances are
    // written); writing the derived count makes a save and reload give the same file.
    int storedVisible = 0;
    if (writesResonances)
        for (size_t i = 0; i < DefaultNode.filters.size(); ++i)
            if (DefaultNode.filters[i].enabled)
                storedVisible = static_cast<int>(i) + 1;
    setXmlInt(element, "numVisibleFilterParams", storedVisible);
    if (fundamentalType == 11)
        CustomSteps.writeXML(element.appendChild("CustomSteps"));
    if (writesResonances) {
        DefaultNode.writeXML(element.appendChild("DefaultNode"));
        if (!Nodes.empty()) {
            XmlElement list = element.appendChild("Nodes");
            for (const FormantPathNode& node : Nodes)
                node.writeXML(list.appendChild("Node"));
        }
    }
    setXmlInt(element, "selectedModifier", selectedModifier);
    writeModifierLists(element);
}

} // namespace Options
