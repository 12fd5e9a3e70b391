#include "Engine/session/SliderData.h"

#include "Engine/settings/Profile.h"

#include <initializer_list>
#include <string_view>

const char* const SliderData::displayAttributes[12] = {
    "allLabelsSameWidth", "showNoteName",     "showFrequency",           "hideMiddleLabels",
    "highlightNoteBoundaries", "playTopLabels", "playBottomLabels",      "playbackPlay",
    "showSliders",        "drawOnlyUndertoneOctaves", "highlightMatchingLines", "dataPointOutputFile"};

namespace SliderDataParts {

using Names = std::initializer_list<std::string_view>;

const Names sliderChildren = {"Sliders", "Notes"};
const Names rulerChildren = {"Rulers", "AmplitudeRulers", "FrequencyFilter", "FileFormat"};

void copyAttribute(const XmlElement& from, XmlElement to, std::string_view name)
{
    const XmlAttribute attribute = from.findAttribute(name);
    if (!attribute.isNull())
        to.getOrCreateAttribute(name).setValue(attribute.value());
}

/// Replaces the children named `names` of `to` by copies of those of `from`.
void replaceChildren(const XmlElement& from, XmlElement to, Names names)
{
    for (std::string_view name : names) {
        for (const XmlElement& old : to.childElements(name))
            to.removeChild(old);
        for (const XmlElement& child : from.childElements(name))
            to.appendCopy(child);
    }
}

void appendChildren(const XmlElement& from, XmlElement to, Names names)
{
    for (std::string_view name : names) {
        for (const XmlElement& child : from.childElements(name))
            to.appendCopy(child);
    }
}

} // namespace SliderDataParts

SliderData::SliderData()
    : content(elementName)
{
}

SliderData::~SliderData() = default;

SliderData::SliderData(const SliderData& other)
    : LoadableFromXML(other)
    , numSliders(other.numSliders)
    , layoutDirty(other.layoutDirty)
    , isCurrentSession(other.isCurrentSession)
    , rulers(other.rulers)
    , fileFormat(other.fileFormat)
    , temporal(other.temporal)
    , content(other.content)
{
}

SliderData& SliderData::operator=(const SliderData& other)
{
    if (this == &other)
        return *this;
    LoadableFromXML::operator=(other);
    numSliders = other.numSliders;
    layoutDirty = other.layoutDirty;
    isCurrentSession = other.isCurrentSession;
    rulers = other.rulers;
    fileFormat = other.fileFormat;
    temporal = other.temporal;
    content = other.content;
    return *this;
}

void SliderData::setNumSliders(int n, bool force)
{
    n = n < 0 ? 0 : n;
    if (n == numSliders && !force)
        return;
    numSliders = n;
    markAllDirty();
}

XmlElement SliderData::contentRoot()
{
    if (content.root().isNull())
        content.createRoot(elementName);
    return content.root();
}

void SliderData::readXML(const XmlElement& element)
{
    XmlElement root = content.createRoot(elementName);
    if (element.isNull())
        return;
    for (const XmlAttribute& attribute : element.attributes())
        root.getOrCreateAttribute(attribute.name()).setValue(attribute.value());
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        const XmlNode node = element.childAt(i);
        if (node.isElement())
            root.appendCopy(node.toElement());
        else if (node.isComment())
            root.appendComment(node.value());
        else
            root.appendText(node.value());
    }
    bool flag = false;
    getXmlBool(flag, element, "temporal");
    temporal = flag;
    fileFormat = FileFormatData();
    if (XmlElement format = element.findChild("FileFormat"))
        fileFormat.readXML(format);
}

void SliderData::writeXML(XmlElement element)
{
    const XmlElement root = content.root();
    for (const XmlAttribute& attribute : root.attributes())
        element.getOrCreateAttribute(attribute.name()).setValue(attribute.value());
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const XmlNode node = root.childAt(i);
        if (node.isElement())
            element.appendCopy(node.toElement());
        else if (node.isComment())
            element.appendComment(node.value());
        else
            element.appendText(node.value());
    }
    // The channel type a document sets is written even when the element read had no record.
    if (fileFormat.channelType != FileFormatData::channelTypeNotSet) {
        for (const XmlElement& old : element.childElements("FileFormat"))
            element.removeChild(old);
        fileFormat.writeXML(element.appendChild("FileFormat"));
    }
}

std::string SliderData::getElementName() const
{
    return elementName;
}

void SliderData::readSettingsPart(const XmlElement& element, bool withDisplaySettings, bool& temporalOut)
{
    if (withDisplaySettings) {
        XmlElement root = contentRoot();
        for (const char* name : displayAttributes)
            SliderDataParts::copyAttribute(element, root, name);
    }
    getXmlBool(temporalOut, element, "temporal");
}

void SliderData::writeSettingsPart(XmlElement element, bool withDisplaySettings) const
{
    if (withDisplaySettings) {
        for (const char* name : displayAttributes)
            SliderDataParts::copyAttribute(content.root(), element, name);
    }
    setXmlBool(element, "temporal", temporal);
}

void SliderData::readParts(const XmlElement& element, bool withDisplaySettings, bool sliders, bool rulers,
                           bool keepRulerState)
{
    (void)keepRulerState;
    XmlElement source = element;
    if (source.name() == Profile::rootElementName || source.name() == Profile::alternativeRootName)
        source = source.findChild(elementName);
    XmlElement root = contentRoot();
    if (sliders) {
        SliderDataParts::copyAttribute(source, root, "name");
        bool flag = temporal;
        readSettingsPart(source, withDisplaySettings, flag);
        setTemporal(flag);
        SliderDataParts::replaceChildren(source, root, SliderDataParts::sliderChildren);
        SliderDataParts::copyAttribute(source, root, "numSliders");
    }
    if (rulers)
        SliderDataParts::replaceChildren(source, root, SliderDataParts::rulerChildren);
}

void SliderData::writeParts(XmlElement element, bool withDisplaySettings, bool sliders, bool rulers,
                            int rulerFormat) const
{
    (void)rulerFormat;
    const XmlElement root = content.root();
    if (sliders) {
        SliderDataParts::copyAttribute(root, element, "name");
        writeSettingsPart(element, withDisplaySettings);
        SliderDataParts::appendChildren(root, element, SliderDataParts::sliderChildren);
        SliderDataParts::copyAttribute(root, element, "numSliders");
    }
    if (rulers)
        SliderDataParts::appendChildren(root, element, SliderDataParts::rulerChildren);
}

void SliderData::setTemporal(bool on)
{
    if (temporal == on)
        return;
    temporal = on;
    setXmlBool(contentRoot(), "temporal", on);
}
