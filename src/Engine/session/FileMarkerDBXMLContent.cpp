#include "Engine/session/FileMarkerDBXMLContent.h"

#include "Engine/session/FileMarkerData.h"
#include "core/IOTempFiles.h"

#include <QDateTime>

FileMarkerDBXMLContent::FileMarkerDBXMLContent(FileMarkerData* owner_, bool stampNow) : owner(owner_)
{
    if (owner)
        owner->header = this;
    if (stampNow)
        stamp();
}

FileMarkerDBXMLContent::~FileMarkerDBXMLContent()
{
    if (owner && owner->header == this)
        owner->header = nullptr;
}

void FileMarkerDBXMLContent::stamp()
{
    tag = uuidString();
    saveTime = QDateTime::currentSecsSinceEpoch();
}

std::string FileMarkerDBXMLContent::saveTimeText() const
{
    // The format-string form of toString names days and months in English, whatever the locale.
    return QDateTime::fromSecsSinceEpoch(saveTime)
        .toString(QStringLiteral("ddd MMM dd HH:mm:ss yyyy\n"))
        .toStdString();
}

void FileMarkerDBXMLContent::writeXML(XmlElement element)
{
    setXmlString(element, "tag", tag);
    setXmlStringIfNotEmpty(element, "computer", computer);
    setXmlStringIfNotEmpty(element, "user", user);
    setXmlInt64(element, "saveTime", saveTime);
}

void FileMarkerDBXMLContent::readXML(const XmlElement& element)
{
    if (const XmlAttribute a = element.findAttribute("tag"))
        tag = a.value();
    if (const XmlAttribute a = element.findAttribute("computer"))
        computer = a.value();
    if (const XmlAttribute a = element.findAttribute("user"))
        user = a.value();
    long long t = saveTime;
    if (getXmlInt64(t, element, "saveTime"))
        saveTime = t;
}

std::string FileMarkerDBXMLContent::getElementName() const
{
    return "FileMarkers";
}
