#include "Engine/settings/RulerData.h"

#include "Engine/session/NoteSliderGrabDistance.h"
#include "Engine/settings/FontTable.h"

#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <numeric>

namespace RulerDataHelpers {

RulerData::Entry freeEntry(float value)
{
    RulerData::Entry entry;
    entry.value = value;
    return entry;
}

// A label cache: ruler number -> prepared static text; nodes are never erased, so references to
// them stay valid for the life of the process.
struct LabelCache
{
    std::mutex mutex;
    std::map<int, QStaticText> labels;
};

LabelCache& labelCache()
{
    static LabelCache cache;
    return cache;
}

LabelCache& labelWithColonCache()
{
    static LabelCache cache;
    return cache;
}

const QStaticText& cachedLabel(LabelCache& cache, const char* format, int number, const QFont* font)
{
    const std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.labels.find(number);
    if (it != cache.labels.end())
        return it->second;
    QStaticText text(QString::fromLatin1(format).arg(number));
    text.setTextFormat(Qt::RichText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    if (font)
        text.prepare(QTransform(), *font);
    return cache.labels.emplace(number, std::move(text)).first->second;
}

// Position of `entry` in `list`, or -1 when it does not point into it (std::less gives a total
// order over pointers into different arrays).
std::ptrdiff_t positionIn(const std::vector<RulerData::Entry>& list, const RulerData::Entry* entry)
{
    const std::less<const RulerData::Entry*> before;
    if (!entry || list.empty() || before(entry, list.data()) || !before(entry, list.data() + list.size()))
        return -1;
    return entry - list.data();
}

} // namespace RulerDataHelpers

RulerData::RulerData() = default;

RulerData::RulerData(const RulerData& other)
    : LoadableFromXML(other),
      indexedRulers(other.indexedRulers),
      freeRulers(other.freeRulers),
      inDecibels(other.inDecibels)
{
}

RulerData& RulerData::operator=(const RulerData& other)
{
    if (this != &other) {
        LoadableFromXML::operator=(other);
        activeRuler = nullptr;
        indexedRulers = other.indexedRulers;
        freeRulers = other.freeRulers;
        inDecibels = other.inDecibels;
    }
    return *this;
}

RulerData::~RulerData() = default;

void RulerData::clear(bool alsoFree)
{
    activeRuler = nullptr;
    indexedRulers.clear();
    if (alsoFree)
        freeRulers.clear();
}

void RulerData::readXML(const XmlElement& element)
{
    clear(true);
    for (const XmlElement& child : element.childElements("Ruler")) {
        float value = 0.0f;
        int index = -1;
        float intensity = noIntensity;
        getXmlFloat(value, child, "f");
        getXmlInt(index, child, "i");
        getXmlFloat(intensity, child, "d");
        // "nan" and "inf" would break the ordering of the lists (and place a line nowhere).
        if (!(value > 0.0f) || !std::isfinite(value))
            continue;
        if (index >= 0) {
            Entry entry;
            entry.value = value;
            entry.intensity = intensity;
            entry.index = index;
            indexedRulers.push_back(entry);
        } else {
            freeRulers.push_back(RulerDataHelpers::freeEntry(value));
        }
    }
    sortIndexedRulers();
    sortFreeRulers();
}

void RulerData::writeXML(XmlElement element)
{
    for (const Entry& entry : indexedRulers) {
        XmlElement child = element.appendChild("Ruler");
        setXmlFloat(child, "f", entry.value);
        setXmlInt(child, "i", entry.index);
        if (entry.intensity > noIntensity)
            setXmlFloat(child, "d", entry.intensity);
    }
    writeFreeRulers(element);
}

std::string RulerData::getElementName() const
{
    return "RulerData";
}

void RulerData::writeFreeRulers(XmlElement element) const
{
    for (const Entry& entry : freeRulers)
        setXmlFloat(element.appendChild("Ruler"), "f", entry.value);
}

RulerData::Entry RulerData::makeIndexedEntry(int index, const Options::FilterParamBase& resonance)
{
    Entry entry;
    entry.value = static_cast<float>(resonance.frequency);
    entry.intensity = static_cast<float>(resonance.intensity);
    entry.index = index;
    return entry;
}

RulerData::ActivePosition RulerData::activePosition()
{
    for (std::vector<Entry>* list : {&indexedRulers, &freeRulers}) {
        const std::ptrdiff_t position = RulerDataHelpers::positionIn(*list, activeRuler);
        if (position >= 0)
            return {list, static_cast<std::size_t>(position)};
    }
    return {};
}

void RulerData::addFreeRuler(float value)
{
    const ActivePosition active = activePosition();
    const auto at = std::find_if(freeRulers.begin(), freeRulers.end(),
                                 [value](const Entry& entry) { return !(entry.value < value); });
    const std::size_t position = static_cast<std::size_t>(at - freeRulers.begin());
    freeRulers.insert(at, RulerDataHelpers::freeEntry(value));
    if (active.list == &freeRulers)
        activeRuler = &freeRulers[active.index >= position ? active.index + 1 : active.index];
    else if (active.list)
        activeRuler = &(*active.list)[active.index];
}

void RulerData::addIndexedRuler(int index, float value)
{
    const ActivePosition active = activePosition();
    Entry entry;
    entry.value = value;
    entry.index = index;
    indexedRulers.push_back(entry);
    if (active.list)
        activeRuler = &(*active.list)[active.index];
}

void RulerData::setFreeRulers(const std::vector<Entry>& list)
{
    activeRuler = nullptr;
    freeRulers = list;
}

void RulerData::setFirstTwoValues(bool ensureTwo, float first, float second)
{
    if (ensureTwo && indexedRulers.size() < 2) {
        const ActivePosition active = activePosition();
        while (indexedRulers.size() < 2) {
            // An indexed ruler always names its resonance: the first two are resonances 0 and 1.
            Entry entry;
            entry.index = static_cast<int>(indexedRulers.size());
            indexedRulers.push_back(entry);
        }
        if (active.list)
            activeRuler = &(*active.list)[active.index];
    }
    if (!indexedRulers.empty())
        indexedRulers[0].value = first;
    if (indexedRulers.size() > 1)
        indexedRulers[1].value = second;
}

void RulerData::sortList(std::vector<Entry>& list)
{
    const ActivePosition active = activePosition();
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&list](std::size_t a, std::size_t b) { return list[a].value < list[b].value; });
    std::vector<Entry> sorted;
    sorted.reserve(list.size());
    std::size_t newActive = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (active.list == &list && order[i] == active.index)
            newActive = i;
        sorted.push_back(list[order[i]]);
    }
    list = std::move(sorted);
    if (active.list == &list)
        activeRuler = &list[newActive];
}

void RulerData::sortIndexedRulers()
{
    sortList(indexedRulers);
}

void RulerData::sortFreeRulers()
{
    sortList(freeRulers);
}

RulerData::Entry* RulerData::findNearestRuler(int position, int column, int* distance)
{
    std::int64_t best = 10000;
    Entry* candidate = nullptr;
    for (std::vector<Entry>* list : {&indexedRulers, &freeRulers}) {
        for (Entry& entry : *list) {
            const int pixel = column == 1 ? entry.pixelB : entry.pixelA;
            const std::int64_t d = std::llabs(static_cast<std::int64_t>(position) - pixel);
            if (d <= best) {
                best = d;
                candidate = &entry;
            }
        }
    }
    if (distance)
        *distance = static_cast<int>(best);
    return static_cast<double>(best) <= noteSliderGrabDistance ? candidate : nullptr;
}

void RulerData::removeRuler(const Entry* entry)
{
    const ActivePosition active = activePosition();
    for (std::vector<Entry>* list : {&indexedRulers, &freeRulers}) {
        const std::ptrdiff_t found = RulerDataHelpers::positionIn(*list, entry);
        if (found < 0)
            continue;
        const std::size_t position = static_cast<std::size_t>(found);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(position));
        if (active.list == list) {
            if (active.index == position)
                activeRuler = nullptr;
            else
                activeRuler = &(*list)[active.index > position ? active.index - 1 : active.index];
        }
        return;
    }
}

void RulerData::setDecibels(bool flag)
{
    if (flag == inDecibels)
        return;
    for (Entry& entry : indexedRulers) {
        const double v = entry.value;
        const float converted = static_cast<float>(flag ? 20.0 * std::log10(v) : std::pow(10.0, v * 0.05));
        if (std::isfinite(converted))
            entry.value = converted;
    }
    inDecibels = flag;
}

void RulerData::getRulerLabelFont(QFont& font, bool scaled)
{
    // A little larger than the slider labels, so that the subscript stays legible.
    FontTable::getFont(0).toQFont(font, scaled, 1.2);
}

const QStaticText& RulerData::getRulerLabel(int number, const QFont* font)
{
    return RulerDataHelpers::cachedLabel(RulerDataHelpers::labelCache(), "<i>f</i><sub>R%1</sub>", number, font);
}

const QStaticText& RulerData::getLabelText(std::map<int, QStaticText>& cache, int number, const QFont* font)
{
    auto it = cache.find(number);
    if (it != cache.end())
        return it->second;
    QStaticText text(QStringLiteral("<i>f</i><sub>R%1</sub>").arg(number));
    text.setTextFormat(Qt::RichText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    if (font)
        text.prepare(QTransform(), *font);
    return cache.emplace(number, std::move(text)).first->second;
}

const QStaticText& RulerData::getRulerLabelWithColon(int number, const QFont* font)
{
    return RulerDataHelpers::cachedLabel(RulerDataHelpers::labelWithColonCache(), "<i>f</i><sub>R%1</sub>: ",
                                         number, font);
}
