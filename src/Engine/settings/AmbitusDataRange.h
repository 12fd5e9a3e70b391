#pragma once
// Options::AmbitusData::Range: one frequency range of a voice-range profile, element "Range".
//
// XML attributes, written always, in this order (a range read from a file starts from the
// defaults in brackets):
//   name         text as stored ("");  read when present and not empty
//   center       double, Hz (0)        centre frequency (display modes 1 and 2)
//   period       double (0)            with octave above 0 a period in seconds, otherwise a
//                                      frequency in Hz (display mode 2)
//   octave       int (0)               octaves the period is transposed by
//   customColor  int, packed colour (0)  own colour (red bits 0-7, green 8-15, blue 16-23)
//   endColor     int, packed colour (0)  second colour, kept for the chart
//   outerStart   double, Hz (0)        lowest frequency (outer, faint part)
//   innerStart   double, Hz (0.1)      start of the inner (core) part
//   innerEnd     double, Hz (0.9)      end of the inner part
//   outerEnd     double, Hz (1)        highest frequency
//   color        int 0..4 (2)          colour rule, see getColor; values outside 0..4 and an empty
//                                      value read as 0; absent reads as 0, or keeps the value
//                                      while settings are loaded (mergeMode)
//   track        int (-1)              chart track (-1: none)
// Doubles and ints other than color are read only when present and not empty. displayName and
// lightFrequency are not stored.
//
// Threads: main thread only, like the profile that holds it.

#include "Engine/settings/AmbitusData.h"

#include <QString>

#include <cstdint>
#include <string>

class Options::AmbitusData::Range
{
public:
    static constexpr const char* elementName = "Range";

    /// Colour rules (the "color" attribute).
    enum ColorRule : int {
        /// Colour-table entry "Range Overtone".
        OvertoneColor = 0,
        /// Colour-table entry "Range Voice" (as every value but 0 and 2).
        VoiceColor = 1,
        /// customColor.
        CustomColor = 2,
    };
    /// Colour-table indexes of the two range colours.
    static constexpr int overtoneColorIndex = 33;
    static constexpr int voiceColorIndex = 34;

    /// color = CustomColor; endColor, center, lightFrequency, period and octave 0; displayName
    /// (untranslated) = name. Bounds in Hz.
    explicit Range(const std::string& name = std::string(), int customColor = 0, int track = -1,
                   double outerStart = 0.0, double innerStart = 0.1, double innerEnd = 0.9, double outerEnd = 1.0);

    void readXML(const XmlElement& element);
    void writeXML(XmlElement element) const;

    /// The packed colour to draw with: customColor for CustomColor (alpha 0 as stored), otherwise
    /// the current colour table's "Range Overtone" (rule 0) or "Range Voice" (any other rule),
    /// with alpha 255.
    std::uint32_t getColor() const;
    /// Lays the range `cents` below and above its center: outerStart and outerEnd at
    /// center x 2^(-+cents/1200), innerStart = innerEnd = center.
    void applyCentRadius(double cents);
    /// Display mode 2 for this range: center = 2^octave x (period when octave < 1, else
    /// 1 / period), 0 when period <= 0; lightFrequency = center doubled until it reaches 3.8e14
    /// (0 for center 0); customColor = the colour of center as light; then applyCentRadius(cents).
    void updateFromPeriod(double cents);

    /// Name as stored.
    std::string name;
    /// The name translated for display (built-in names are translated, other names stay).
    std::string displayName;
    /// displayName as QString.
    QString displayNameText;
    double outerStart = 0.0;
    double innerStart = 0.1;
    double innerEnd = 0.9;
    double outerEnd = 1.0;
    /// ColorRule, 0..4.
    int color = CustomColor;
    /// Packed colour.
    int customColor = 0;
    /// Packed colour.
    int endColor = 0;
    /// Hz.
    double center = 0.0;
    /// center doubled into the band of visible light, Hz (display mode 2).
    double lightFrequency = 0.0;
    /// Seconds when octave > 0, otherwise Hz.
    double period = 0.0;
    int octave = 0;
    int track = -1;
};
