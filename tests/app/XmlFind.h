#pragma once

#include "platform/xml/XmlDocument.h"

namespace ProgramWalk {

/// The first element called `name` at or below `element` (depth first); a null element when none.
inline XmlElement findElement(const XmlElement& element, const char* name)
{
    if (element.name() == name)
        return element;
    for (const XmlElement& child : element.childElements())
        if (XmlElement found = findElement(child, name))
            return found;
    return {};
}

} // namespace ProgramWalk
