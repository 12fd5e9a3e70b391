#include "Engine/settings/AuxWindowLayout.h"

namespace Options {

AuxWindowLayout::~AuxWindowLayout() = default;

void AuxWindowLayout::readXML(const XmlElement& element)
{
    geometry = QString::fromStdString(element.findAttribute("geometry").value());
    stateData = QString::fromStdString(element.findAttribute("stateData").value());
}

void AuxWindowLayout::writeXML(XmlElement element)
{
    setXmlString(element, "geometry", geometry.toStdString());
    setXmlString(element, "stateData", stateData.toStdString());
}

std::string AuxWindowLayout::getElementName() const
{
    return "AuxWindowLayout2";
}

} // namespace Options
