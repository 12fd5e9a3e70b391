#include "Engine/session/SliderLayoutFile.h"

#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderSetLimits.h"
#include "Engine/settings/Profile.h"
#include "platform/xml/XmlValues.h"

#include <stdexcept>

namespace SliderLayoutFileChecks {

std::string outsideLimits(const std::string& what, const std::string& value, const char* limits)
{
    return "The note slider layout cannot be used: " + what + " is " + value + ", outside " + limits + ".";
}

// A layout is a profile of one slider set: its elements are its notes and a few hundred others
// (rulers, filters, the converter), so its text is refused early when it holds more than that.
class LayoutProfile : public Profile
{
public:
    LayoutProfile() : Profile(false) {}
    XmlElementLimits elementLimits() const override
    {
        XmlElementLimits limits;
        limits.most = SliderSetLimits::maxNotes + 10000;
        limits.groups.push_back(SliderSetLimits::noteElements());
        return limits;
    }
};

} // namespace SliderLayoutFileChecks

std::string SliderLayoutFile::findLimitViolation(const XmlElement& sliderData)
{
    using SliderLayoutFileChecks::outsideLimits;
    const std::string tooMany = SliderSetLimits::violation(sliderData);
    if (!tooMany.empty())
        return "The note slider layout cannot be used: " + tooMany;
    const XmlAttribute count = sliderData.findAttribute("numSliders");
    if (!count.isNull() && !count.value().empty() && XmlValues::parseInt(count.value()) < 0)
        return outsideLimits("the number of sliders", count.value(), "0 or more");

    static const std::string limits = "0.." + std::to_string(Slider::maxLineCount);
    for (const char* listName : {"Notes", "Sliders"}) {
        int ordinal = 0;
        for (const XmlElement& child : sliderData.findChild(listName).childElements()) {
            ++ordinal;
            if (child.name() != "Note" && child.name() != "Slider")
                continue;
            for (const char* countName : {"o", "u", "numOvertones", "numUndertones"}) {
                const XmlAttribute attribute = child.findAttribute(countName);
                if (attribute.isNull() || attribute.value().empty())
                    continue;
                const int value = XmlValues::parseInt(attribute.value());
                if (value < 0 || value > Slider::maxLineCount)
                    return outsideLimits(std::string("\"") + countName + "\" of note " + std::to_string(ordinal)
                                             + " in \"" + listName + "\"",
                                         attribute.value(), limits.c_str());
            }
        }
    }
    return std::string();
}

void SliderLayoutFile::load(const std::string& path, SliderData& sliders, LoadableFromXML* converter)
{
    SliderLayoutFileChecks::LayoutProfile profile;
    profile.addItem(&sliders);
    if (converter)
        profile.addItem(converter);
    profile.loadFromFile(path.c_str());
    if (!profile.isIncluded(SliderData::elementName))
        throw std::runtime_error(unrecognizedFileType);
    const std::string violation = findLimitViolation(profile.rootElement().findChild(SliderData::elementName));
    if (!violation.empty())
        throw std::runtime_error(violation);
    profile.applyItems(false);
}

void SliderLayoutFile::save(const std::string& path, SliderData& sliders, LoadableFromXML* converter)
{
    Profile profile(false);
    profile.addItem(&sliders);
    if (converter)
        profile.addItem(converter);
    profile.storeItems(true, true);
    profile.saveToFile(path.c_str());
}
