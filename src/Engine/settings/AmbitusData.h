#pragma once
// Options::AmbitusData: one voice-range chart profile -- a named set of frequency ranges (voice
// types, resonance regions, singable overtones, or tones derived from astronomical periods) and
// how the voice-range chart and the frequency views draw them. Profiles are kept by name in the
// voice-range table (element "AmbitusDataTable", entries "AmbitusData"; the table stores the
// name). `currentAmbitusData` below is the profile the views draw.
//
// XML element "AmbitusData": one "Range" child per range (AmbitusDataRange.h), then the
// attributes, always all of them, in this order:
//   category, description  the shown (translated) texts; read into the stored forms
//                          categorySource/descriptionSource (absent = empty), the shown forms
//                          becoming their translations
//   rangeBorder            int, 3
//   readOnly, isDefault    bool, true: built-in; read when present and not empty ("true" only)
//   isVisible              bool, true; read when present and not empty; forced false after a read
//                          whose displayMode is not 0
//   displayVoiceRanges     bool, true
//   displayNoteLines       bool, true
//   showCentDistOnLabels   bool, true: note-slider labels name the nearest range
//   displayMode            int 0..2, 0 (see DisplayMode); out of range reads as 0; absent reads
//                          as 0, or keeps the value while settings are loaded (mergeMode)
//   centRadius             double, cents, 20.0: half width of a range in modes 1 and 2
//   repeatAllOctaves       bool, false: a range counts in every octave for getNearestRange
//   numTracks              int, -1 (not set)
// Reading replaces the ranges, reads every other attribute only when present and not empty, then
// recomputes the ranges for the display mode (applyDisplayMode(false)).
// A constructed profile holds the five ranges Bass, Tenor, Alto, Soprano (colour 0xFF968C) and
// Overtones (0x0080FF), all with colour rule 2 and track -1.
// Built-in profiles (isDefault) are never written to a user file (isWritable).
//
// Threads: main thread only (reading and retranslate consult the string table; the views read
// currentAmbitusData on the main thread).

#include "Engine/settings/LoadableFromXML.h"

#include <QColor>

#include <cstdint>
#include <string>
#include <vector>

namespace Options {

class AmbitusData : public LoadableFromXML
{
public:
    class Range; // AmbitusDataRange.h, included at the end of this header

    static constexpr const char* tableElementName = "AmbitusDataTable";
    static constexpr const char* entryElementName = "AmbitusData";

    /// How the ranges are laid out (the "displayMode" attribute).
    enum DisplayMode : int {
        /// Each range by its four stored bounds.
        DisplayByBounds = 0,
        /// Each range spans centRadius around its stored center.
        DisplayByCenter = 1,
        /// Center, colour and span follow from each range's period and octave.
        DisplayByPeriod = 2,
    };

    /// The five default ranges and the defaults listed above.
    AmbitusData();
    AmbitusData(const AmbitusData& other);
    AmbitusData(AmbitusData&& other) noexcept;
    AmbitusData& operator=(const AmbitusData& other);
    AmbitusData& operator=(AmbitusData&& other) noexcept;
    ~AmbitusData() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
    /// Not for built-in profiles (isDefault): those always come from the built-in defaults.
    bool isWritable() const override;

    /// A table takes the profile only while it is visible.
    bool isAdmittedToSchemaTable() const { return isVisible; }

    /// Recomputes the ranges for the display mode: mode 2 derives each range's center, colour and
    /// bounds from its period (Range::updateFromPeriod) and sorts the ranges by their place within
    /// the octave (lightFrequency, ascending; equal places keep their order); mode 1 lays each
    /// range centRadius around its center; mode 0 changes nothing. With copyDisplayNames every
    /// range's name first becomes its displayName (the profile editor after an edit).
    void applyDisplayMode(bool copyDisplayNames);
    /// Every range's shown name becomes the translation of its name; category and description
    /// become the translations of their stored forms where those are not empty.
    void retranslate();
    /// Appends a copy of `range`.
    void addRange(const Range& range);

    /// The packed colour (alpha 0) of `frequency` (Hz) as light (colorForFrequency), also handed
    /// out as `color`. In display mode 0 nothing else happens. Otherwise `index` becomes -1, or,
    /// when showCentDistOnLabels is set and the range whose center is nearest in cents (folded
    /// into one octave with repeatAllOctaves; the first of equals) lies within centRadius, that
    /// range's index, with `cents` its signed distance folded into -600 .. 600.
    std::uint32_t getNearestRange(float frequency, int& index, float& cents, QColor& color) const;

    /// The ranges, in file order (mode 2: by place within the octave).
    std::vector<Range> ranges;
    /// Category as shown (translated).
    std::string category;
    /// Description as shown (translated).
    std::string description;
    /// Category as stored.
    std::string categorySource;
    /// Description as stored.
    std::string descriptionSource;
    /// Border of the ranges in the chart, pixels.
    int rangeBorder = 3;
    /// A profile the user cannot change, rename or delete.
    bool readOnly = true;
    /// A built-in profile.
    bool isDefault = true;
    /// Shown in the profile lists.
    bool isVisible = true;
    bool displayVoiceRanges = true;
    bool displayNoteLines = true;
    bool showCentDistOnLabels = true;
    bool repeatAllOctaves = false;
    /// DisplayMode, 0..2.
    int displayMode = DisplayByBounds;
    /// Half width of a range in display modes 1 and 2, cents.
    double centRadius = 20.0;
    /// Number of tracks of the chart; -1: not set.
    int numTracks = -1;
};

} // namespace Options

/// The current voice-range profile: what the frequency views, the chart and the note-slider labels
/// draw. Built before main, destroyed at exit; the voice-range settings page copies the chosen
/// profile into it, and it is retranslated on a change of the interface language. Its range
/// names are what NoteLabelFormat::rangeName answers (displayName of range `index`).
extern Options::AmbitusData currentAmbitusData;

#include "Engine/settings/AmbitusDataRange.h"
