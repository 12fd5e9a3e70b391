#include "Engine/settings/FontTable.h"

#include <QCoreApplication>

namespace FontTableEntries {

struct Entry
{
    const char* name; ///< English name, translated with the context "FontTable"; the XML key
    bool saved;       ///< read from and written to files
    const char* face;
    double size96;    ///< built-in size in 96-dpi points (0 for the system font)
    bool bold;
};

#define LM_FT(name) QT_TRANSLATE_NOOP("FontTable", name)

// The system font (index 9) is not given in 96-dpi points; see FontTable::systemFont.
constexpr Entry entries[FontTable::numEntries] = {
    {LM_FT("Slider Labels"), true, "RuzuzozaVaveRazed3", 9.0, false},
    {LM_FT("Scales"), true, "Arial", 8.0, false},
    {LM_FT("Piano"), true, "Arial", 8.0, false},
    {LM_FT("Staff View"), true, "Verdana", 18.0, false},
    {LM_FT("Markers"), false, "Arial", 8.0, false},
    {LM_FT("Text Display"), true, "RuzuzozaVaveRazed3", 12.0, true},
    {LM_FT("Label Harmonics"), true, "Arial", 9.0, false},
    {LM_FT("Vowel Chart"), false, "Doulos SIL", 16.0, false},
    {LM_FT("Harmonic Vowels"), false, "Arial", 10.0, false},
    {LM_FT("Statistics Panel"), false, ".AppleSystemUIFont", 0.0, false},
    {LM_FT("EGG Display"), false, "Arial", 9.0, false},
};

#undef LM_FT

constexpr int systemFontIndex = 9;

bool validIndex(int index)
{
    return index >= 0 && index < FontTable::numEntries;
}

} // namespace FontTableEntries

FontTable::FontTable(QObject* parent) : QObject(parent) {}

FontTable::~FontTable() = default;

FontTable::FontTableInstance& FontTable::getInstance()
{
    static FontTableInstance current;
    return current;
}

const FontTable::FontTableInstance& FontTable::defaultInstance()
{
    static const FontTableInstance builtIn;
    return builtIn;
}

FontTable::Font& FontTable::getFont(int index)
{
    return getInstance().entry(index);
}

QString FontTable::getEntryName(int index)
{
    if (!FontTableEntries::validIndex(index))
        return {};
    return QCoreApplication::translate("FontTable", FontTableEntries::entries[index].name);
}

const char* FontTable::getXmlName(int index)
{
    return FontTableEntries::validIndex(index) ? FontTableEntries::entries[index].name : nullptr;
}

bool FontTable::isSaved(int index)
{
    return FontTableEntries::validIndex(index) && FontTableEntries::entries[index].saved;
}

FontTable::Font FontTable::systemFont()
{
    Font font;
    font.set(FontTableEntries::entries[FontTableEntries::systemFontIndex].face, false, 13.0);
    return font;
}

void FontTable::FontTableInstance::resetToDefaults()
{
    for (int i = 0; i < numEntries; ++i) {
        if (i == FontTableEntries::systemFontIndex) {
            fonts[slot(i)] = systemFont();
            continue;
        }
        const FontTableEntries::Entry& e = FontTableEntries::entries[i];
        fonts[slot(i)] = Font(e.face, e.bold, e.size96);
    }
}
