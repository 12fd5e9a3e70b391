#include "Engine/settings/XmlReleaseVersion.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

int getDocumentReleaseVersion(const XmlDocument& document)
{
    const XmlAttribute version = document.root().findAttribute("releaseVersion");
    return version.isEmpty() ? 0 : XmlValues::parseInt(version.value());
}
