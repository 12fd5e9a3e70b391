#include "Engine/session/FileMarkerData.h"

#include "Engine/session/FileMarkerDBXMLContent.h"

FileMarkerData::FileMarkerData(TempIdProvider* tempIdProvider) : tempIds(tempIdProvider) {}

FileMarkerData::~FileMarkerData()
{
    // A header that outlives the list must not reach back into it.
    if (header)
        header->detachOwner();
}

void FileMarkerData::writeXML(XmlElement element)
{
    if (header)
        header->writeXML(element);
    for (const FileMarker& marker : markers)
        writeMarkerElement(marker, element.appendChild("Marker"));
}

void FileMarkerData::readXML(const XmlElement& element)
{
    if (header)
        header->readXML(element);
    markers.clear();
    for (const XmlElement& child : element.childElements("Marker")) {
        FileMarker marker;
        readMarkerElement(marker, child);
        markers.push_back(std::move(marker));
    }
}

std::string FileMarkerData::getElementName() const
{
    return "FileMarkers";
}
