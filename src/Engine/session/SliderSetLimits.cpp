#include "Engine/session/SliderSetLimits.h"

#include "Engine/session/Slider.h"
#include "Engine/session/SliderSnapshot.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlValues.h"

#include <algorithm>

namespace SliderSetLimitsDetail {

// The overtone or undertone count a note element asks for, as the slider clamps it; the larger
// of the compact and the legacy attribute, since either may be the one read.
std::size_t lineCount(const XmlElement& note, const char* compact, const char* legacy)
{
    int most = 0;
    for (const char* name : {compact, legacy}) {
        const XmlAttribute attribute = note.findAttribute(name);
        if (!attribute.isNull() && !attribute.value().empty())
            most = std::max(most, std::clamp(XmlValues::parseInt(attribute.value()), 0, Slider::maxLineCount));
    }
    return std::size_t(most);
}

} // namespace SliderSetLimitsDetail

XmlElementLimits::Group SliderSetLimits::noteElements()
{
    return XmlElementLimits::Group{{"Note", "Slider"}, maxNotes, "notes"};
}

std::string SliderSetLimits::violation(std::size_t notes, std::size_t lines)
{
    if (notes > maxNotes)
        return "There are more than " + std::to_string(maxNotes) + " notes, the most a slider set can hold.";
    if (lines > maxLines)
        return "The notes have more than " + std::to_string(maxLines) +
               " lines, the most a slider set can hold.";
    return std::string();
}

std::string SliderSetLimits::violation(const XmlElement& sliderData)
{
    using SliderSetLimitsDetail::lineCount;
    std::size_t notes = 0;
    std::size_t lines = 0;
    for (const char* listName : {"Notes", "Sliders"}) {
        for (const XmlElement& child : sliderData.findChild(listName).childElements()) {
            if (child.name() != "Note" && child.name() != "Slider")
                continue;
            // Counted up to the first note beyond a limit: a list far beyond is not walked to
            // its end.
            ++notes;
            lines += 1 + lineCount(child, "o", "numOvertones") + lineCount(child, "u", "numUndertones");
            if (notes > maxNotes || lines > maxLines)
                return violation(notes, lines);
        }
    }
    return std::string();
}

std::string SliderSetLimits::violation(const SliderSnapshot& snapshot)
{
    std::size_t lines = 0;
    for (const SliderSnapshotEntry& entry : snapshot.entries)
        lines += 1 + std::size_t(std::clamp(int(entry.numOvertones), 0, Slider::maxLineCount)) +
                 std::size_t(std::clamp(int(entry.numUndertones), 0, Slider::maxLineCount));
    return violation(snapshot.entries.size(), lines);
}
