#pragma once
// SliderData: all note sliders of one document with the slider display settings, its frequency
// and amplitude rulers, frequency filters and file-format record. Every document owns one; the
// engine owns one more as the template and settings holder while no document is open.
// Element "SliderData".
//
// Two modes (temporal):
//   screen mode    the sliders are pinned to the screen in slots: slider i of a fresh set spans
//                  begin = i .. end = i+1 (slot units) and the transform maps the first begin ..
//                  last end onto the pane, so the sliders stay put while the recording scrolls.
//   timeline mode  the sliders are notes on the recording's time axis (begin/end in seconds) and
//                  the transform maps the visible time range onto the pane.
// The list of the other mode is kept in parkedSliders.
//
// Indices: numSliders counts the active sliders that are shown (screen mode: at most
// maxSliders); firstVisible..endVisible is the index range of the active sliders in the visible
// range. Every index into the lists is checked against the list sizes, so counts read from files
// or snapshots never reach past a list.
//
// After every edit (SliderDataEdits.cpp) the active list is sorted by begin, the selection lists
// match the sliders' selected flags, layoutDirty is set and every slider is dirty. The drag
// operations leave that to the end of the drag (normalize).
//
// The parts of the element (SliderDataXml.cpp):
//   settings part  the display flags, "dataPointOutputFile" and "temporal"
//   slider part    "temporal", "name", "numSliders" and the "Notes" / "Sliders" lists
//   other members  "Rulers", "AmplitudeRulers", "FrequencyFilter", "FileFormat"
//
// Units: times in seconds (timeline) or slot units (screen); frequencies in Hz; positions are
// fractions 0..1 of the pane's time axis; pixels are pane pixels.
//
// Threads: main thread only. The drawing passes run on the main thread or while it is blocked;
// the label layout, matching-line and snapping passes use process-wide scratch lists with a
// re-entry flag, so two of them never run at once.

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/filestore/FileFormatData.h"
#include "Engine/session/Slider.h"
#include "Engine/session/SliderHit.h"
#include "Engine/session/SliderSnapshot.h"
#include "Engine/session/SliderTransform.h"
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/RulerData.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class DeviceContext;
class FilterDrawContext;
struct NoteBarTransform;
struct Tone;

class SliderData : public LoadableFromXML
{
public:
    static constexpr const char* elementName = "SliderData";
    /// Capacity of the screen list of a fresh set, and its least capacity after a mode switch.
    static constexpr int defaultMaxSliders = 16;
    /// The display flags of the settings part, in the order they are written.
    static const char* const settingsAttributes[11];

    /// Screen mode, no sliders, the default settings.
    SliderData();
    /// A default set that then reads `element` (readXML).
    explicit SliderData(const XmlElement& element);
    SliderData(const SliderData& other);
    SliderData& operator=(const SliderData& other);
    ~SliderData() override;

    // ---- XML (SliderDataXml.cpp) ----
    /// "timestamp", then every part (short ruler form).
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
    /// On the profile root ("Harvelin" or "Profile") reads its "SliderData" child with readXML
    /// instead. Otherwise reads the chosen parts; without fullRulers the rulers' indexed entries
    /// are dropped. With `sliders`, lists of more notes or lines than SliderSetLimits allows throw
    /// std::runtime_error with its message before anything of the set is changed.
    void readElements(const XmlElement& element, bool settings, bool sliders, bool others, bool fullRulers);
    void writeElements(XmlElement element, bool settings, bool sliders, bool others, bool fullRulers);
    /// With `settings` the display flags (each when present; makeLabels becomes true) and
    /// "dataPointOutputFile" (when not empty); always "temporal" into `temporalOut` (unchanged
    /// when absent or empty). Does not switch the mode.
    void readSettings(const XmlElement& element, bool settings, bool& temporalOut);
    void writeSettings(XmlElement element, bool settings) const;
    /// Empties `list` and reads the "Note"/"Slider" children of `listElement` (fixing missing
    /// times, sorting by begin, dropping sliders with begin >= end). Answers the number read.
    static int readSliderList(const XmlElement& listElement, std::vector<Slider>& list);
    /// Nothing for an empty list; otherwise a child `name` with one "Note" per slider.
    static void writeSliderList(const std::vector<Slider>& list, XmlElement element, const char* name);
    // The names the settings proxies use for the same readers and writers.
    void readSettingsPart(const XmlElement& element, bool settings, bool& temporalOut)
    {
        readSettings(element, settings, temporalOut);
    }
    void writeSettingsPart(XmlElement element, bool settings) const { writeSettings(element, settings); }
    void readParts(const XmlElement& element, bool settings, bool sliders, bool others, bool fullRulers)
    {
        readElements(element, settings, sliders, others, fullRulers);
    }
    void writeParts(XmlElement element, bool settings, bool sliders, bool others, int rulerForm)
    {
        writeElements(element, settings, sliders, others, rulerForm != 0);
    }

    /// Reads the slider settings that a copied sound file carries into a set without touching
    /// anything else (SliderDataLoadSettingsProxy.cpp): the display settings, the mode ("temporal"
    /// exactly "true" is timeline mode, anything else screen mode) and, in screen mode with
    /// readSliders, the name, sliders, notes and rulers. Writes nothing.
    class LoadSettingsProxy : public LoadableFromXML
    {
    public:
        LoadSettingsProxy(SliderData* target, bool readSliders) : target(target), readSliders(readSliders) {}
        void readXML(const XmlElement& element) override;
        void writeXML(XmlElement element) override;
        std::string getElementName() const override;

    private:
        SliderData* target; // not owned
        bool readSliders;
    };

    // ---- snapshots (SliderDataXml.cpp) ----
    void takeSnapshot(SliderSnapshot& snapshot) const;
    void restoreSnapshot(const SliderSnapshot& snapshot);

    // ---- counting and layout (SliderData.cpp) ----
    /// Screen mode: acts when forced or n differs from numSliders; timeline mode: only forced.
    /// n is limited to 0..maxSliders; new sliders sit in slots index..index+1.
    void setNumSliders(int n, bool force);
    /// Stores the visible range (seconds); unless forced, does nothing more in screen mode or when
    /// `frames` equals the last frame pair. Otherwise sets the transform and the visible index
    /// range and recomputes positions and matching lines; answers true.
    bool computeLayout(double begin, double end, const std::pair<int, int>* frames, bool force);
    void updatePositions();
    void markAllDirty();
    void clearDirty() { layoutDirty = 0; }
    void syncCount();
    void resizeToCount();
    void sortSliders();
    void clearMatchingFlags();
    void positionsToTimes(Slider& slider) const { slider.positionsToTimes(transform); }
    void normalize();
    /// The set's label flags: (makeLabels, showNoteName, showFrequency, hideMiddleLabels, true,
    /// drawOnlyUndertoneOctaves).
    Slider::LabelFlags labelFlags() const;
    bool isTemporal() const { return temporal; }

    // ---- queries ----
    Slider* getSlider(int i);
    int sliderIndexAt(float position) const;
    Slider* getSelectedSlider();
    std::pair<double, double> getSliderTimeRange(const Slider& slider) const;
    double getEndTime() const;
    Slider* neighbourSlider(const Slider* slider, bool preferPrevious, int* index);
    /// Index of the slider in the active list, -1 when it is not there.
    int indexOf(const Slider* slider) const;
    /// The hovered slider (setDragPreview), or null.
    Slider* hoveredSlider();

    // ---- selection of sliders (SliderDataSelection.cpp) ----
    void updateSelectedSliders();
    void selectAll();
    void deselectAll();
    void selectInRange(int pixelFrom, int pixelTo, double timeFrom, double timeTo);
    void clearLineSelections();

    // ---- focus line ----
    void setFocus(const SliderHit& hit);
    void clearFocus();
    void moveFocusLine(int direction);
    void moveFocusToNeighbourSlider(int direction);
    Line* validateFocus();
    Line* getFocusLine();
    void setFocusPlaying(bool on);
    void setSelectionPlaying(bool on);

    // ---- tones ----
    void collectSelectedTones(std::vector<Tone>& tones) const;
    bool collectPlayingTones(int mode, std::vector<Tone>& tones);
    static float getLineFrequency(const SliderHit& hit);
    static Tone getLineTone(const SliderHit& hit);
    /// The play generation back to 1 and every line's play mark 0 (playback starts or stops).
    void resetPlayMarks();

    // ---- matching lines ----
    /// Marks every line of the visible sliders that lies within 0.1 Hz of another such line.
    void updateMatchingLines();

    // ---- edits (SliderDataEdits.cpp, SliderDataModes.cpp) ----
    bool insertSlider(int numOvertones, double from, double to, float f0);
    void deleteSlider(const Slider* slider);
    void deleteSelected();
    void spaceEvenly();
    /// With `repaint`, animates the move for 2 seconds on the calling thread, calling it per step.
    void sortByPitch(const std::function<void()>& repaint);
    void swapUndertoneWithFundamental(Slider* slider);
    void setFromFrequencies(const std::vector<float>& frequencies);
    void setSliderFrequency(Slider& slider, bool snap, float hz);
    void setLineFrequency(const SliderHit& hit, bool snap, float hz);
    void setOvertoneLimit(Slider& slider, float hz);
    void setUndertoneLimit(Slider& slider, float hz);
    void clearOvertones(Slider& slider);
    void clearUndertones(Slider& slider);
    void moveSlider(const SliderHit& hit, bool snap, const DeviceContext& axis, float position);
    float dragEdges(bool snap, const DeviceContext& axis, float position);
    void pinLabelFormat(Slider* slider);
    void clearEdgeStates();
    void setInteractionBit3(Slider& slider, bool on);
    void setInteractionBit4(Slider& slider, bool on);
    void setDragPreview(const Slider* slider, int handle);
    void setTemporal(bool on);

    // ---- hit testing and drawing (SliderDataDrawing.cpp) ----
    SliderHit hitTest(QPoint point, const DeviceContext& dc);
    void hitEdges(QPoint point, const DeviceContext& dc);
    float snapEdge(const DeviceContext& dc, float position);
    bool snapSliderToEdges(Slider& slider, const DeviceContext& dc);
    void drawLinesAndLabels(DeviceContext& dc, bool flag);
    void drawSliders(DeviceContext& dc);
    void drawNoteBars(FilterDrawContext& context, const NoteBarTransform& transform) const;
    void prepareDrawing(DeviceContext& dc);
    void drawLabelsOnly(DeviceContext& dc);
    void collectNoteLines(bool on, DeviceContext& dc, std::vector<std::pair<QPoint, QPoint>>& lines);

    // ---- fields ----
    bool temporal = false;
    /// First and last sample frame of the visible range last given to computeLayout; 0 for none.
    std::pair<int, int> visibleFrames{0, 0};
    double visibleBegin = 0.0;
    double visibleEnd = 0.0;
    SliderTransform transform;
    /// Extent of the last drawn pane along the time axis, pixels.
    int timeAxisPixels = 1;
    int firstVisible = 0;
    int endVisible = 0;
    int copiedFirst = 0;
    int copiedEnd = 0;
    int maxSliders = defaultMaxSliders;
    std::vector<Slider> parkedSliders;
    unsigned long long timestamp = 0;
    std::string name;
    std::vector<Slider> sliders;
    /// Index of the slider whose handle or box the pointer is over, -1 for none.
    int hoveredIndex = -1;
    /// 0 overtone-limit handle, 1 undertone-limit handle, 2 reposition box.
    int hoveredHandle = 0;
    /// Frequency at which the hovered slider's limit handle is drawn while a limit is dragged.
    float limitPreview = 0.0f;
    std::vector<int> selectedSliders;
    std::vector<double> selectionRatios;
    double spacingBegin = 0.0;
    double spacingEnd = 0.0;
    int layoutDirty = 0;
    int numSliders = 0;
    bool makeLabels = true;
    bool allLabelsSameWidth = true;
    bool showNoteName = true;
    bool showFrequency = false;
    bool hideMiddleLabels = false;
    bool playTopLabels = false;
    bool playBottomLabels = true;
    bool playbackPlay = false;
    bool showSliders = true;
    bool drawOnlyUndertoneOctaves = false;
    bool highlightMatchingLines = true;
    bool highlightNoteBoundaries = false;
    int focusSlider = -1;
    int focusLine = 0;
    bool focusPlaying = false;
    bool selectionPlaying = false;
    bool isCurrentSession = false;
    std::string dataPointOutputFile;
    RulerData rulers;
    RulerData amplitudeRulers;
    FrequencyFilterData frequencyFilter{true};
    FileFormatData fileFormat;

private:
    /// The number of active sliders counted as shown (all of them in timeline mode).
    int countedEnd() const;
    /// endVisible limited to the list.
    int visibleLimit() const;
    void markSlidersDirty();
    void rebuildKeepingDirty(Slider& slider);
    void readOthers(const XmlElement& element, bool fullRulers);
    void writeOthers(XmlElement element, bool fullRulers);
};
