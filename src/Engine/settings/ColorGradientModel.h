#pragma once
// A colour map: turns a normalised intensity (0 to 1) into a colour.
//
// A map is an ordered list of colour stops, or instead a built-in hue generator, plus an
// interpolation mode, a gamma and linked colours (colour-table entries that replace the current
// colour table's while this map is current). Views never interpolate per pixel: they fill a
// ColorGradientTable with fillColorTable and index it.
//
// XML element "ColorGradient" (the schema table adds "name"):
//   attributes readOnly, isDefault, interpolateColors (always), gamma (when not 1.0), useGenerator,
//   generator, offset, range (only with the generator), in this order;
//   children "Sliders" (one "Slider" per stop, omitted without stops) and "LinkedColors" (always).
// Reading sorts the stops and makes sure a stop lies at exactly 0 and at exactly 1 (black and
// white are added when missing), so a read map always has at least two stops.
//
// The stop list may be out of position order after editing (new stops are appended); every fill
// and every read sorts it (stably). The segments are valid from one fill to the next edit;
// colorAt and stopAtOrNew use the segments of the last fill. The selected stop and the drag state
// belong to an editing copy: reading, copying and clear() reset them.
//
// Threads: no locks; a model is used by one thread at a time. Texture builders copy the current
// map and fill tables of their own.

#include "Engine/settings/ColorGradientSegment.h"
#include "Engine/settings/ColorGradientStop.h"
#include "Engine/settings/ColorGradientTable.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LoadableFromXML.h"

#include <QPoint>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class ColorGradientModel : public LoadableFromXML
{
public:
    /// Element names of the colour-map table and of one entry in it.
    static constexpr const char* tableElementName = "ColorGradientTable";
    static constexpr const char* entryElementName = "ColorGradient";

    /// With loadDefault the built-in default gradient is loaded (the options root's map);
    /// otherwise the map has no stops.
    explicit ColorGradientModel(bool loadDefault = false);
    /// Copies everything but the selection and the drag state (the copy has neither).
    ColorGradientModel(const ColorGradientModel& other);
    ColorGradientModel& operator=(const ColorGradientModel& other);
    ~ColorGradientModel() override;

    // ---- persistence ----
    /// Reads a "ColorGradient" element; a null element changes nothing. readOnly, isDefault,
    /// useGenerator, gamma, offset and range keep their values when their attributes are absent.
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    /// False for built-in maps (isDefault), which the user's profile does not store.
    bool isWritable() const override;
    std::string getElementName() const override;

    /// Loads the built-in default gradient (seven stops from black over blue, green, yellow and
    /// orange to red).
    void loadBuiltInDefault();
    /// Removes all stops and segments, clears selection and drag state, interpolation 1.
    void clear();
    /// Stores 0, 1 or 2; other values are ignored.
    void setInterpolation(int mode);

    // ---- lookup tables ----
    /// Fills the table: from the generator or from the stops (which it sorts), then the gamma when
    /// it is not 1.0, then an alpha ramp from 0 over the first rounded(ramp * size) entries.
    /// background: packed colour the fade-out entries start from (alpha ignored).
    /// ramp: fraction 0..1 of the table that gets the alpha ramp (0 leaves the alpha alone).
    void fillColorTable(ColorGradientTable& table, std::uint32_t background, float ramp);
    /// The gradient part from the segments of the current stop order; fade-out entries from the
    /// background (interpolation 1, 2: the background, opaque; 0: a blend to the first stop).
    void fillFromStops(ColorGradientTable& table, std::uint32_t background);
    /// The gradient part from the generator; fade-out entries blend from the background to the
    /// first generated colour.
    void fillFromGenerator(ColorGradientTable& table, std::uint32_t background);
    /// Packed colour (alpha 0) at position x from the segments of the last fill; 0 before the first
    /// segment and without segments. Beyond the last stop the last stop's colour.
    std::uint32_t colorAt(double x) const;

    // ---- editing (gradient editor and colour-map page) ----
    /// The stop whose handle rectangle contains the point and whose centre row is nearest to it
    /// (ties: the first in list order; distances of 1000 or more never win); none with the
    /// generator.
    ColorGradientStop* findStopAt(const QPoint& point);
    /// findStopAt, else a new stop at x with colorAt(x), appended and selected; none with the
    /// generator.
    ColorGradientStop* stopAtOrNew(const QPoint& point, double x);
    /// Drags the selected stop to x. End stops (at exactly 0 or 1) never move: dragging one inside
    /// leaves a new stop with its colour at x. An inner stop dragged to x <= 0 or x >= 1 recolours
    /// that end (whose colour is saved once per drag and restored when the drag comes back inside).
    void moveSelectedStop(double x);
    /// Forgets the saved end colour (called when a drag starts).
    void resetDragState();
    /// Removes the selected stop unless it lies at exactly 0 or 1 and selects the stop that
    /// followed it in the list (none when it was the last).
    void removeSelectedStop();
    /// Sorts and spaces the stops evenly; stops at exactly 0 or 1 keep their place.
    void distributeStops();
    /// Mirrors the colours over the list; positions stay.
    void reverseColors();
    /// Stable sort by position.
    void sortStops();
    void appendStop(const ColorGradientStop& stop);
    /// Replaces the stops by `count` stops sampled from a filled table at evenly spaced indexes of
    /// its gradient length, counted from the first entry. count < 1 leaves no stops; count 1 gives
    /// one stop at 0. Indexes the table does not hold give black.
    void setStopsFromTable(const ColorGradientTable& table, int count);

    // ---- fields ----
    /// In list order; sorted by position whenever a table is filled or the map is read.
    std::list<ColorGradientStop> stops;
    /// Rebuilt from the stops at every fill.
    std::vector<ColorGradientSegment> segments;
    /// Built-in map that the editors do not change.
    bool readOnly = false;
    /// Built-in map; not written to the user's profile.
    bool isDefault = false;
    /// 0 nearest stop, 1 linear, 2 cosine-weighted (XML "interpolateColors").
    int interpolation = 1;
    /// Colour-table entries that replace the current table's while this map is current (override
    /// form: every entry "not set" unless linked).
    ColorTable::ColorTableInstance linkedColors{true, false};
    /// The stop selected in the editor (points into stops), or null.
    ColorGradientStop* selectedStop = nullptr;
    /// Colour of an end stop that a dragged stop replaced, kept to restore it during the drag.
    bool dragSaved = false;
    float savedR = 0.0f;
    float savedG = 0.0f;
    float savedB = 0.0f;
    /// The colours come from the generator instead of the stops.
    bool useGenerator = false;
    /// Generator number: 0 the hue generator ("Sinebow"); 1 generates nothing.
    int generator = 0;
    /// Exponent applied to every channel of a filled table.
    double gamma = 1.0;
    /// Generator: hue at the start of the gradient.
    double offset = 0.92;
    /// Generator: hue span covered by the gradient.
    double range = 1.0;

private:
    void copyFrom(const ColorGradientModel& other);
    std::list<ColorGradientStop>::iterator iteratorOf(const ColorGradientStop* stop);
    void fillFadeoutBlend(ColorGradientTable& table, std::uint32_t background, float red, float green, float blue);
};
