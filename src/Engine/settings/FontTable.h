#pragma once
// The font table: the eleven named fonts with which the views draw their texts.
//
//   index  name                saved  built-in face          size (96-dpi points)  bold
//   0      "Slider Labels"     yes    "RuzuzozaVaveRazed3"   12      (9)           no
//   1      "Scales"            yes    "Arial"                32/3    (8)           no
//   2      "Piano"             yes    "Arial"                32/3    (8)           no
//   3      "Staff View"        yes    "Verdana"              24      (18)          no
//   4      "Markers"           no     "Arial"                32/3    (8)           no
//   5      "Text Display"      yes    "RuzuzozaVaveRazed3"   16      (12)          yes
//   6      "Label Harmonics"   yes    "Arial"                12      (9)           no
//   7      "Vowel Chart"       no     "Doulos SIL"           64/3    (16)          no
//   8      "Harmonic Vowels"   no     "Arial"                40/3    (10)          no
//   9      "Statistics Panel"  no     ".AppleSystemUIFont"   13                    no
//   10     "EGG Display"       no     "Arial"                12      (9)           no
//
// A size is the point size handed to the font system (96-dpi points × 4/3). Only the saved
// entries are read from and written to files; the others always keep their built-in values.
// Families missing on the system are substituted by the font system (fontconfig). The face
// ".AppleSystemUIFont" (entry 9) stays as it is in the data, so that files and comparisons do not
// depend on the platform; it becomes the system's general user-interface font whenever a QFont is
// made from it.
//
// Two process-wide tables exist: the current table (getInstance), which the views read and which
// receives a copy of the selected font-and-colour scheme's fonts when a scheme is applied, and the
// table of the built-in fonts (defaultInstance), against which the writer compares.
//
// FontTable itself carries no state: it is the translation context "FontTable" of the entry names
// and groups the static accessors.
//
// XML of a table (element "FontTable" on its own, "Fonts" in a font-and-colour scheme): one child
// "Font" per saved entry that differs from the built-in one, with "name", "face", "size", "bold"
// and "os" (always "osx"). Reading starts from the built-in fonts; a child without "os"="osx" is
// from a platform whose sizes are 96-dpi points and its size is multiplied by 4/3.
//
// Threads: the two tables are created once on first use (safe under concurrent first use). They
// are written on the main thread (applying a scheme, the editors) and read while the views draw,
// without a lock. Font metrics (Font::height, fontHeight, fitToHeight) need a QGuiApplication.

#include "Engine/settings/LoadableFromXML.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <string>

class FontTable : public QObject
{
    Q_OBJECT

public:
    /// Number of entries; valid indexes are 0 .. numEntries - 1.
    static constexpr int numEntries = 11;

    /// One font entry.
    struct Font
    {
        /// Font family name (UTF-8).
        std::string face;
        /// Point size for the font system (96-dpi points × 4/3).
        double size = 0.0;
        bool bold = false;

        Font() = default;
        /// size96 in 96-dpi points; stores size96 × 4/3.
        Font(std::string face, bool bold, double size96);

        /// Sets all three; size as stored (not converted).
        void set(const std::string& newFace, bool newBold, double newSize);

        /// Reads "face" and "size" (kept when absent or empty), "bold" (getXmlBool) and "os":
        /// unless "os" is exactly "osx", the size (read or kept) is multiplied by 4/3. A size that
        /// is no number reads as 0.
        void readXML(const XmlElement& element);

        /// Resets `out`, then sets the family to face, the point size to factor × size (× the
        /// display scale factor, ColorTable::displayScaleFactor, when scaled is set) and the weight
        /// to 700 when bold, else 400.
        void toQFont(QFont& out, bool scaled, double factor = 1.0) const;
        /// toQFont with scaling and factor 1.
        QFont toScaledQFont() const;
        /// Line height in pixels of toScaledQFont(). Needs a QGuiApplication.
        int height() const;
        /// Sets out's family to face and its point size to `height`, then lowers the point size by
        /// 1 while the line height exceeds `height` and the point size is at least 2. The weight
        /// and other attributes of `out` are kept. Needs a QGuiApplication.
        void fitToHeight(QFont& out, int height) const;
        /// fitToHeight under the name the voice-range chart uses.
        void fitToPixelHeight(QFont* out, int height) const { fitToHeight(*out, height); }

        /// 96-dpi points to the stored size: x × 4/3.
        static double pointsToPixels(double x);
        /// The inverse: x × 0.75.
        static double pixelsToPoints(double x);
    };

    /// The eleven entries and their exclude bytes as one XML-persisted table.
    class FontTableInstance : public LoadableFromXML
    {
    public:
        /// The built-in fonts, no entry excluded.
        FontTableInstance();
        FontTableInstance(const FontTableInstance&) = default;
        FontTableInstance& operator=(const FontTableInstance&) = default;
        ~FontTableInstance() override;

        /// Starts from the built-in fonts, then reads every "Font" child that names a saved entry
        /// (FontTable::isSaved). Other children are ignored; the element may be null.
        void readXML(const XmlElement& element) override;
        /// Appends a "Font" child for every saved, not excluded entry that differs from the
        /// built-in one (size by 0.001 or more, face byte for byte, or bold), in index order.
        void writeXML(XmlElement element) override;
        std::string getElementName() const override { return "FontTable"; }

        /// Every entry becomes its built-in font; the exclude bytes are kept.
        void resetToDefaults();

        /// A copy of the entry for drawing texts that may show note names: while the frequency
        /// converter's notation is 0 (Helmholtz, no accidental signs), the face
        /// "RuzuzozaVaveRazed3" is given as "Arial".
        Font getEntry(int index) const;
        /// The entry as stored.
        Font& entry(int index) { return fonts[slot(index)]; }
        const Font& entry(int index) const { return fonts[slot(index)]; }

        /// face = the family, size = the point size, bold = weight above 500.
        void setEntryFromQFont(int index, const QFont& font);
        void setEntrySize(int index, int size);
        void setEntry(int index, const std::string& face, int size, bool bold);

        std::array<Font, numEntries> fonts;
        /// An entry whose byte is set is never written (the program sets none; copies keep them).
        std::array<bool, numEntries> exclude{};

    private:
        static std::size_t slot(int index);
    };

    Q_INVOKABLE explicit FontTable(QObject* parent = nullptr);
    ~FontTable() override;

    /// The current table, which every view reads (mutable: applying a scheme and the editors
    /// write into it). Built on first use with the built-in fonts.
    static FontTableInstance& getInstance();
    /// The table of the built-in fonts.
    static const FontTableInstance& defaultInstance();
    /// An entry of the current table (by reference).
    static Font& getFont(int index);

    /// The translated entry name (context "FontTable"); empty outside 0 .. numEntries - 1.
    static QString getEntryName(int index);
    static QString getFontName(int index) { return getEntryName(index); }
    /// The English entry name, which is also its key in XML; null outside the table.
    static const char* getXmlName(int index);
    /// Whether the entry is read from and written to files and offered by the editor
    /// (0, 1, 2, 3, 5 and 6).
    static bool isSaved(int index);
    static bool isFontEditable(int index) { return isSaved(index); }
    /// The built-in entry 9: the system's user-interface font at size 13.
    static Font systemFont();

    /// Line height in pixels of any QFont (QFontMetrics::height). Needs a QGuiApplication.
    static int fontHeight(const QFont& font);
};
