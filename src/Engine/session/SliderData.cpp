#include "Engine/session/SliderData.h"

SliderData::SliderData() = default;

SliderData::~SliderData() = default;

void SliderData::readXML(const XmlElement& element)
{
    (void)element;
}

void SliderData::writeXML(XmlElement element)
{
    (void)element;
}

std::string SliderData::getElementName() const
{
    return elementName;
}
