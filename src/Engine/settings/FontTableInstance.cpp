#include "Engine/settings/FontTable.h"

#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteNotation.h"
#include "platform/xml/XmlValues.h"

#include <QtGlobal>

#include <cmath>
#include <string_view>

namespace FontTableInstanceXml {

// Index of the saved entry with that XML name, or -1 (entries that are not saved are not looked up).
int savedIndex(std::string_view name)
{
    for (int i = 0; i < FontTable::numEntries; ++i) {
        if (FontTable::isSaved(i) && name == FontTable::getXmlName(i))
            return i;
    }
    return -1;
}

bool sameAsBuiltIn(const FontTable::Font& font, const FontTable::Font& builtIn)
{
    return std::fabs(font.size - builtIn.size) < 0.001 && font.face == builtIn.face && font.bold == builtIn.bold;
}

} // namespace FontTableInstanceXml

std::size_t FontTable::FontTableInstance::slot(int index)
{
    Q_ASSERT(index >= 0 && index < numEntries);
    return std::size_t(index);
}

FontTable::FontTableInstance::FontTableInstance()
{
    resetToDefaults();
}

FontTable::FontTableInstance::~FontTableInstance() = default;

void FontTable::FontTableInstance::readXML(const XmlElement& element)
{
    resetToDefaults();
    for (const XmlElement& child : element.childElements("Font")) {
        const int index = FontTableInstanceXml::savedIndex(child.findAttribute("name").value());
        if (index >= 0)
            fonts[slot(index)].readXML(child);
    }
}

void FontTable::FontTableInstance::writeXML(XmlElement element)
{
    const FontTableInstance& builtIn = defaultInstance();
    for (int i = 0; i < numEntries; ++i) {
        if (!isSaved(i) || exclude[slot(i)])
            continue;
        const Font& font = fonts[slot(i)];
        if (FontTableInstanceXml::sameAsBuiltIn(font, builtIn.entry(i)))
            continue;
        XmlElement child = element.appendChild("Font");
        setXmlString(child, "name", getXmlName(i));
        setXmlString(child, "face", font.face);
        setXmlDouble(child, "size", font.size);
        setXmlBool(child, "bold", font.bold);
        setXmlString(child, "os", "osx");
    }
}

FontTable::Font FontTable::FontTableInstance::getEntry(int index) const
{
    Font font = fonts[slot(index)];
    // The Helmholtz names use no accidental signs, so the font made for the signs is not needed.
    if (FrequencyConverter::getInstance().getNotation() == NoteNotation::helmholtz && font.face == "RuzuzozaVaveRazed3")
        font.face = "Arial";
    return font;
}

void FontTable::FontTableInstance::setEntryFromQFont(int index, const QFont& font)
{
    Font& entry = fonts[slot(index)];
    entry.face = font.family().toStdString();
    entry.size = font.pointSizeF();
    entry.bold = font.weight() > 500;
}

void FontTable::FontTableInstance::setEntrySize(int index, int size)
{
    fonts[slot(index)].size = size;
}

void FontTable::FontTableInstance::setEntry(int index, const std::string& face, int size, bool bold)
{
    fonts[slot(index)].set(face, bold, size);
}
