#include "Engine/settings/StringSaver.h"

#include <utility>

namespace {
constexpr const char* contentChildName = "XMLContent";
}

StringSaver::StringSaver(std::string elementName, std::string text)
    : elementName(std::move(elementName)),
      xmlText(std::move(text))
{
}

StringSaver::~StringSaver() = default;

void StringSaver::readXML(const XmlElement& element)
{
    const XmlElement content = element.findChild(contentChildName);
    if (content.isNull())
        return;
    std::string value = content.text();
    if (!value.empty())
        xmlText = std::move(value);
}

void StringSaver::writeXML(XmlElement element)
{
    element.getOrCreateChild(contentChildName).setText(xmlText);
}

std::string StringSaver::getElementName() const
{
    return elementName;
}
