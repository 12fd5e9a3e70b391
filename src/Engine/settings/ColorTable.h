#pragma once
// The colour table: every colour and line width the views draw with, as 106 named entries.
//
// A packed colour is an unsigned 32-bit value with red in bits 0-7, green in 8-15, blue in 16-23
// and alpha in 24-31 (16711680 is pure blue). Only alpha entries keep their alpha byte; every
// other entry stores alpha 0 and its accessors report alpha 255.
//
// Three kinds of ColorTable::ColorTableInstance exist:
//   - the standard table (defaultInstance): the built-in colours, replaced as a whole when a
//     font-and-colour scheme marked "isStandard" is read;
//   - the current table (currentInstance / getColorArray): what the views draw with, the selected
//     scheme's colours with the current colour map's linked colours laid over them;
//   - tables held by records (a scheme's colours, a colour map's linked colours in override form).
//
// ColorTable itself carries no state: it is the translation context "ColorTable" of the entry
// names and groups the static accessors on the current table. Nothing signals a change of the
// current table; whoever applies a scheme or colour map tells the views.
//
// Threads: the standard and current tables are created once on first use (safe under concurrent
// first use). They are written on the main thread (applying a scheme or colour map, the editors)
// and read on the main thread and the render thread, without a lock.

#include "Engine/settings/ColorTableEntries.h"
#include "Engine/settings/LoadableFromXML.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

class ColorTable : public QObject
{
    Q_OBJECT

public:
    /// Number of entries; valid indexes are 0 .. numEntries - 1.
    static constexpr int numEntries = ColorTableEntries::count;
    /// In an override-form table, the colour value of an entry that is not set.
    static constexpr std::uint32_t notSet = 0x01000000u;

    /// Red, green, blue and alpha as fractions 0..1 (shader colour values).
    struct RgbaF
    {
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
        float alpha = 1.0f;
    };

    class ColorTableInstance : public LoadableFromXML
    {
    public:
        /// isOverride: override form, every colour "not set".
        /// Otherwise copyDefaults copies the standard table; without it (only for building the
        /// standard table itself) the built-in colours and widths are stored.
        explicit ColorTableInstance(bool isOverride = false, bool copyDefaults = true);
        ColorTableInstance(const ColorTableInstance& other) = default;
        ColorTableInstance& operator=(const ColorTableInstance& other) = default;
        ~ColorTableInstance() override = default;

        /// Reads "Color" children: the table first becomes a copy of the standard table (override
        /// form: every colour "not set"), then every child with a known name sets its entry.
        /// Unknown, missing or broken entries are skipped; the element may be null.
        void readXML(const XmlElement& element) override;
        /// Appends one "Color" child per entry in index order, except headings and "not set".
        void writeXML(XmlElement element) override;
        std::string getElementName() const override { return "ColorTable"; }

        bool isOverrideForm() const { return m_isOverride; }

        /// The stored value as it is (override form: notSet for an entry that is not set).
        std::uint32_t getRawColor(int index) const { return m_colors[slot(index)]; }
        /// Packed colour; alpha 255 unless the entry is an alpha entry.
        std::uint32_t getArgb(int index) const;
        /// The same as a QColor.
        QColor getColor(int index) const;
        /// The same as fractions 0..1.
        RgbaF getColorF(int index) const;
        /// Alias of getColorF under the name the GPU drawables use.
        RgbaF formatColor(int index) const { return getColorF(index); }
        /// Stored line width in pixels, before display scaling.
        float getWidth(int index) const { return m_widths[slot(index)]; }
        /// ColorTableEntries::Flag bits of the entry.
        unsigned getFlags(int index) const { return m_flags[slot(index)]; }
        /// A switch entry's state: red byte not 0.
        bool getSwitch(int index) const { return (m_colors[slot(index)] & 0xFFu) != 0; }

        /// Stores the value exactly as given.
        void setColor(int index, std::uint32_t packed) { m_colors[slot(index)] = packed; }
        /// Stores red, green, blue and, for alpha entries only, the alpha (else alpha byte 0).
        void setQColor(int index, const QColor& color);
        void setColor(int index, const QColor& color) { setQColor(index, color); }
        void setRgba(int index, int red, int green, int blue, int alpha);
        void setWidth(int index, float width) { m_widths[slot(index)] = width; }
        /// Turns a switch entry on (red byte 1) or off (0).
        void setSwitch(int index, bool on) { m_colors[slot(index)] = on ? 1u : 0u; }

        /// The current table := base's colours, flags and widths, with every colour of overrides
        /// that is not "not set" in place of base's (widths are not overridden).
        static void applyColorOverrides(const ColorTableInstance& base, const ColorTableInstance& overrides);
        /// For an override-form table: each entry takes table's colour and width where that
        /// colour differs from the standard table's, or where it is equal but the entry has a
        /// width that differs; every other entry becomes "not set".
        void storeDifferencesFrom(const ColorTableInstance& table);
        /// Copies every colour of other that is not "not set".
        void overlay(const ColorTableInstance& other);

    private:
        static std::size_t slot(int index);

        std::array<std::uint32_t, numEntries> m_colors{};
        std::array<unsigned, numEntries> m_flags{};
        std::array<float, numEntries> m_widths{};
        bool m_isOverride = false;
    };

    Q_INVOKABLE explicit ColorTable(QObject* parent = nullptr);
    ~ColorTable() override;

    // ---- the current table (built on first use as a copy of the standard table) ----
    /// Packed colour with alpha 255.
    static std::uint32_t getRgb(int index);
    /// Packed colour; alpha 255 unless the entry is an alpha entry.
    static std::uint32_t getArgb(int index);
    static QColor getColor(int index);
    /// Line width × the display scale factor, in device pixels.
    static float getWidth(int index);
    /// The stored line width, unscaled.
    static float getWidthRaw(int index);
    static bool isHeading(int index);
    static bool hasWidth(int index);
    static bool hasAlpha(int index);
    static bool getSwitch(int index);
    /// The current table itself (mutable: the editors and the scheme code write into it).
    static ColorTableInstance& getColorArray();
    static ColorTableInstance& currentInstance();
    /// The standard table.
    static ColorTableInstance& defaultInstance();

    // ---- entry descriptions ----
    /// The translated name shown; empty for an index outside 0 .. numEntries - 1.
    static QString getEntryName(int index);
    /// The entry's key in XML; empty for an index outside the table.
    static const char* getXmlName(int index);
    /// Whether the colour editors offer the entry.
    static bool isCustomizable(int index);
    static bool isEntryEditable(int index) { return isCustomizable(index); }

    // ---- conversions ----
    /// Opaque QColor of a packed colour.
    static QColor toQColor(std::uint32_t packed);
    /// QColor keeping the packed alpha byte.
    static QColor toQColorWithAlpha(std::uint32_t packed);
    /// Packed colour with alpha byte 0.
    static std::uint32_t fromQColor(const QColor& color);
    static RgbaF toRgbaF(std::uint32_t packed);

    // ---- display scale ----
    /// The process-wide display scale factor (the screen's device-pixel ratio) that getWidth
    /// multiplies by; 1.0 until the screen-scale code sets it. Thread-safe.
    static double displayScaleFactor();
    static void setDisplayScaleFactor(double factor);
};
