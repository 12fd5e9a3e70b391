#include "Engine/session/SliderData.h"

#include "platform/xml/XmlValues.h"

void SliderData::LoadSettingsProxy::readXML(const XmlElement& element)
{
    if (target == nullptr)
        return;
    bool ignored = false;
    target->readSettings(element, true, ignored);
    const XmlAttribute attribute = element.findAttribute("temporal");
    const bool temporal = !attribute.isNull() && attribute.value() == "true";
    target->setTemporal(temporal);
    // Timeline notes arrive with the pasted audio itself; only screen sliders are taken here.
    if (!temporal && readSliders)
        target->readElements(element, false, true, true, false);
}

void SliderData::LoadSettingsProxy::writeXML(XmlElement)
{
}

std::string SliderData::LoadSettingsProxy::getElementName() const
{
    return SliderData::elementName;
}
