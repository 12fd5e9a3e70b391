#include "Engine/settings/XmlIntInRange.h"

#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlValues.h"

bool getXmlIntInRange(int& target, const XmlElement& element, std::string_view name, int count, int fallback)
{
    const XmlAttribute attribute = element.findAttribute(name);
    if (attribute.isNull()) {
        if (!isSettingsLoading())
            target = fallback;
        return false;
    }
    if (attribute.isEmpty()) {
        target = fallback;
        return false;
    }
    const int v = XmlValues::parseInt(attribute.value());
    if (v >= 0 && v < count) {
        target = v;
        return true;
    }
    target = fallback;
    return false;
}
