#include "Engine/settings/ProfileContentKinds.h"

#include "core/StringTable.h"
#include "platform/xml/XmlValues.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace ProfileContentKindsImpl {

struct Kind
{
    const char* key;
    int textId; // -1: no text in the string table
};

// Bit order; the keys are attribute names in stored files and never change.
constexpr std::array<Kind, contentKindCount> kinds{{
    {"frequencyScale", StringTable::STR_PROFILE_FREQUENCY_SCALE},
    {"timeZoom", StringTable::STR_PROFILE_TIME_ZOOM},
    {"analyzerDisplayType", StringTable::STR_PROFILE_ANALYZER_VIEW},
    {"innerWindowLayout", StringTable::STR_PROFILE_INNER_LAYOUT},
    {"colorMap", StringTable::STR_PROFILE_COLORMAP},
    {"toolbars", StringTable::STR_PROFILE_TOOLBARS},
    {"allUserSettings", StringTable::STR_PROFILE_ALL_SETTINGS},
    {"uiFontsAndColors", StringTable::STR_PROFILE_FONTS_COLORS},
    {"keyboardShortcuts", StringTable::STR_PROFILE_SHORTCUTS},
    {"sliderSettings", StringTable::STR_PROFILE_SLIDER_SETTINGS},
    {"sliderLayout", StringTable::STR_PROFILE_SLIDER_LAYOUT},
    {"rulersAndFilters", StringTable::STR_PROFILE_RULERS_FILTERS},
    {"analyzerSettings", StringTable::STR_PROFILE_ANALYZER_SETTINGS},
    {"fundamentalRanges", StringTable::STR_PROFILE_FUNDAMENTAL_RANGES},
    {"analysisView", StringTable::STR_PROFILE_STATISTICS_PANEL},
    {"auxWindowLayout", StringTable::STR_PROFILE_OUTER_LAYOUT},
    // The EGG options have no text in the string table; the display text is our own (below).
    {"eggSettings", -1},
    {"cursorSettings", StringTable::STR_PROFILE_POINTER_SELECTION},
}};

constexpr int eggSettingsKind = 16;

bool isKind(int n)
{
    return n >= 0 && n < contentKindCount;
}

} // namespace ProfileContentKindsImpl

std::string contentKindKey(int n)
{
    using namespace ProfileContentKindsImpl;
    return isKind(n) ? std::string(kinds[std::size_t(n)].key) : std::string();
}

int contentKindTextId(int n)
{
    using namespace ProfileContentKindsImpl;
    return isKind(n) ? kinds[std::size_t(n)].textId : -1;
}

std::string contentKindDisplayText(int n)
{
    using namespace ProfileContentKindsImpl;
    if (!isKind(n))
        return std::string();
    if (n == eggSettingsKind)
        return QCoreApplication::translate("Profile", "EGG Settings").toStdString();
    std::string text;
    if (StringTable* table = StringTable::instance())
        table->getStdText(StringTable::StringID(kinds[std::size_t(n)].textId), text);
    return text;
}

std::string describeContentKinds(long long mask)
{
    std::vector<int> set;
    for (int n = 0; n < contentKindCount; ++n)
        if ((mask & (1LL << n)) != 0)
            set.push_back(n);
    if (set.size() > 3) {
        std::string text;
        if (StringTable* table = StringTable::instance())
            table->getStdText(StringTable::STR_MANY_COMPONENTS, text);
        return text;
    }
    std::string text;
    for (const int n : set) {
        if (!text.empty())
            text += '+';
        text += contentKindDisplayText(n);
    }
    return text;
}

void readContentDescription(const XmlElement& element, std::vector<std::string>& texts)
{
    texts.resize(std::size_t(contentKindCount));
    const XmlElement descriptions = element.findChild("ContentDescription");
    for (int n = 0; n < contentKindCount; ++n)
        getXmlNonEmptyString(texts[std::size_t(n)], descriptions, contentKindKey(n));
}

void writeContentDescription(const std::vector<std::string>& texts, XmlElement element)
{
    XmlElement descriptions;
    const std::size_t count = std::min(texts.size(), std::size_t(contentKindCount));
    for (std::size_t n = 0; n < count; ++n) {
        if (texts[n].empty())
            continue;
        if (descriptions.isNull())
            descriptions = element.getOrCreateChild("ContentDescription");
        setXmlString(descriptions, contentKindKey(int(n)), texts[n]);
    }
}
