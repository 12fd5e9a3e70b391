#include "Engine/settings/ToolbarElement.h"

ToolbarElement::~ToolbarElement() = default;

void ToolbarElement::readXML(const XmlElement& element)
{
    (void)element;
}

bool ToolbarElement::readElement(const XmlElement& element)
{
    const std::string& tag = element.name();
    if (tag == "Separator") {
        commandId = CommandIds::separator;
        float width = 0.0f;
        getXmlFloat(width, element, "width");
        if (width > 0.0f)
            commandId = CommandIds::spacer;
        return true;
    }
    if (tag == "Spacer") {
        commandId = CommandIds::spacer;
        return true;
    }
    if (tag == "Tool") {
        commandId = commandIdFromName(element.findAttribute("id").value());
        return commandId != CommandIds::noCommand;
    }
    return true;
}

std::string ToolbarElement::getTagName() const
{
    if (commandId == CommandIds::separator)
        return "Separator";
    if (commandId == CommandIds::spacer)
        return "Spacer";
    return "Tool";
}

void ToolbarElement::writeXML(XmlElement parent)
{
    XmlElement child = parent.appendChild(getTagName());
    if (commandId >= 0 && commandId < CommandIds::count)
        setXmlString(child, "id", commandIdName(commandId));
}
