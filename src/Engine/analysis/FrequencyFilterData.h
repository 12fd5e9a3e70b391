#pragma once
// FrequencyFilterData: the frequency filters of a document (a set of FrequencyFilter bands) with
// the set-wide switches inclusive (keep only the filtered frequencies), active (real-time preview)
// and useCurve (smooth band shapes). Each document's note-slider set owns one and saves it with
// the slider layout in the element "FrequencyFilter".
//
// The list is kept sorted by lowerFrequency ascending, equal lower frequencies with the wider band
// first. activeFilter and soloFilter point into the list; every change of the list clears them,
// so they never dangle (a copy has neither).
//
// XML: one "Filter" child per filter in list order, then "inclusive", "active", "useCurve"
// ("true"/"false"). Reading clears the list, reads every "Filter" child, takes each switch only
// when present (true only for exactly "true") and sorts.
//
// Drawing (drawAll): every band as a frame across the pane between its two edges, in colour entry
// 53 "Frequency Filter Frame Line" (entry 54 "Disabled Frequency Filter" when disabled), the
// filter under the mouse (activeFilter) thicker and, with controls shown, with its strength
// marker along its first edge.
//
// Editing (FrequencyFilterDataEdits.cpp): addFilterAt places a new band of 2/15 of the axis around
// a frequency inside the visible range, or after the last band when the frequency lies outside it;
// removeActive, enableAll, disableAll, toggleSolo, setInclusive and setHover act on the list and
// the pointers. The frequency view's drags highlight a band (activeFilter), one of its controls
// (hoverPart, FilterControlLayout's codes) and set `dragging` while the press lasts.
//
// Threads: main thread only; drawAll also on the render thread while the main thread is blocked.

#include "Engine/analysis/FrequencyFilter.h"
#include "Engine/settings/LoadableFromXML.h"

#include <cstdint>
#include <string>
#include <vector>

struct FilterDrawEnvironment;
class LinLogConverter;

class FrequencyFilterData : public LoadableFromXML
{
public:
    explicit FrequencyFilterData(bool inclusive = true);
    /// Copies the list and the switches; the copy has no active or solo filter.
    FrequencyFilterData(const FrequencyFilterData& other);
    FrequencyFilterData& operator=(const FrequencyFilterData& other);
    ~FrequencyFilterData() override;

    /// Takes other's list and switches; clears the pointers and hover codes.
    void assign(const FrequencyFilterData& other);
    /// No filters, no pointers, hover codes 0.
    void clear();
    bool hasFilters() const { return !filters.empty(); }

    // ---- editing (FrequencyFilterDataEdits.cpp) ----
    /// A new band around `frequency` (Hz): c = round(pixels / 15) of the converter; inside the
    /// visible range it spans the pixels p - c .. p + c around the frequency's pixel p, otherwise
    /// a + c .. a + 1.6 c after the last band's upper edge a (limited to the visible range; 0
    /// without bands). Strength 1 (inclusive) or 0, enabled; the list is sorted again.
    void addFilterAt(const LinLogConverter& axis, double frequency);
    /// Where addFilterAt would centre a band for `frequency`: the frequency itself inside the
    /// visible range, else the middle of the band it would place after the last one.
    double placementFrequency(const LinLogConverter& axis, double frequency) const;
    /// Removes the active band (nothing without one); no active or solo band afterwards.
    void removeActive();
    void enableAll();
    void disableAll();
    /// With two or more bands and an active one: the active band becomes the solo band, or the
    /// solo ends when it already is.
    void toggleSolo();
    /// Stores the mode and gives every band strength 1 (inclusive) or 0 (exclusive).
    void setInclusive(bool on);
    /// The band under the pointer, its control code and an extra value.
    void setHover(FrequencyFilter* filter, int part, int aux);
    /// Every band's edges moved by `pixels` along the converter (the band keeps its pixel width).
    void shiftAll(const LinLogConverter& axis, double pixels);
    /// Toggles the band's enabled flag; while a solo band is set, ends the solo and enables the
    /// band unless it was the solo band.
    void toggleEnabled(FrequencyFilter& filter);
    /// anyEnabled follows the bands' enabled flags (after a direct change of a band).
    void updateAnyEnabled();
    /// Sorts the list again after a drag; the active band stays active (the solo band, when it is
    /// another one, is forgotten).
    void sortKeepingActive();
    /// The band control under a pane point (FrequencyFilterDataHit.cpp), as the painters place
    /// the controls: the active band's buttons, strength slider and edge handles first, then the
    /// enable and solo toggles of every band, then any band's edge, which makes that band the one
    /// to edit. `handleSize` in pixels. Controls count only while they are drawn (`showControls`,
    /// as drawAll takes it): a press on a hidden button must not act. The frames are drawn always,
    /// so an edge is hit either way: within half a handle beside its handles, within a line's
    /// reach without them. False when nothing is hit.
    bool hitTest(const FilterDrawEnvironment& pane, double handleSize, bool showControls, int x, int y,
                 FrequencyFilter** filter, int* part);
    /// Where one of a band's controls takes the pointer: `length` pixels along the band's edge
    /// from `start`, within half a handle of `edge` along the frequency axis (the pane's
    /// coordinates of paneCoordinate).
    struct ControlArea
    {
        int control = 0; ///< FilterControlLayout's code
        double edge = 0.0;
        double start = 0.0;
        double length = 0.0;
    };
    /// The controls of `filter` as the pane's layout places them, in the order hitTest tries
    /// them: with `full` (the band being edited) the delete button, the mode buttons, the move
    /// handle (two bands or more) and the strength slider, then the enable toggle and the solo
    /// toggle (two bands or more). None without a layout or a frequency axis.
    std::vector<ControlArea> controlAreas(const FilterDrawEnvironment& pane, double handleSize,
                                          const FrequencyFilter& filter, bool full) const;
    /// The pixel of a frequency along the pane's frequency axis as the bands are drawn (rows
    /// counted from the top when the frequency axis is vertical), and back.
    static double paneCoordinate(const FilterDrawEnvironment& pane, double frequency);
    static double frequencyAtCoordinate(const FilterDrawEnvironment& pane, double coordinate);
    /// Index of the band in the list, -1 when it is not there.
    int indexOf(const FrequencyFilter* filter) const;

    /// Draws every band through the environment's context; nothing without a context.
    void drawAll(const FilterDrawEnvironment& environment, bool showControls) const;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "FrequencyFilter"; }

    std::vector<FrequencyFilter> filters;
    FrequencyFilter* activeFilter = nullptr; ///< into filters, or null
    FrequencyFilter* soloFilter = nullptr;   ///< into filters, or null
    int hoverPart = 0;
    int hoverAux = 0;
    bool inclusive = true;
    bool active = true;
    bool useCurve = false;
    /// At least one filter is enabled.
    bool anyEnabled = false;
    /// A band or its strength is being dragged in a frequency view.
    bool dragging = false;

private:
    void drawBand(const FrequencyFilter& filter, const FilterDrawEnvironment& environment, bool showControls,
                  bool isActive) const;
    static void drawStrengthMarker(const FilterDrawEnvironment& environment, std::uint32_t bandColor, double edge);
    void sortFilters();
    void forgetPointers();
};
