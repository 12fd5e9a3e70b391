#pragma once
// SliderHit: what a pointer position hits among the note sliders of a set (or, for the codes
// 10-13, among the frequency filters the frequency view tests with the same record).
//
// Codes: 0 nothing, 1 outside the slider's time extent, 2 a label, 3 a line, 4 the left edge,
// 5 the right edge, 6 the reposition box, 7 the overtone-limit handle, 8 the undertone-limit
// handle; 10 a filter part (filter and part set), 11 and 12 a filter by index, 13 an empty filter
// hit. distance is in pixels for codes 3-5, else 0.
//
// The hit keeps the slider as a pointer into the set's active list and the line by its number;
// the line is looked up when asked for (getLine), so a hit stays valid across a rebuild of the
// slider's lines and until the slider list itself changes.
//
// Threads: a plain value of the main thread.

class FrequencyFilter;
class Line;
class Slider;

class SliderHit
{
public:
    /// Stores index, slider and number; the line is `line` when given, else the slider's line of
    /// that number. Answers whether a line is set. Code and distance are not touched.
    bool init(int index, Slider* slider, int number, Line* line = nullptr);
    /// A hit on the slider's top line (number numOvertones).
    void initTopLine(Slider* slider, int index);
    /// A hit on the top line of the slider of `other`.
    void topLineHit(const SliderHit& other);
    /// Explicit fields, no line.
    void set(int index, Slider* slider, int number, int code, int distance);
    /// A filter hit: code 10 with its filter and part; codes 11 and 12 name a filter by index
    /// (in sliderIndex); 13 is empty.
    void setFilterHit(int code, FrequencyFilter* filter, int part, int index = -1);

    /// The hit line, or null without slider or line.
    Line* getLine() const;
    bool hasLine() const { return getLine() != nullptr; }

    /// Sets the slider's fundamental so that the hit line gets `hz` (raised to at least 1 Hz,
    /// snapped to the nearest note when asked); the slider becomes dirty. Nothing without a slider.
    void setLineFrequency(bool snap, float hz);
    void setLineSelected(bool on);
    void toggleLineSelected();
    bool isLineSelected() const;
    /// The hover feedback of the code: bit 0 and bit 1 for the frequency view's crosshair.
    int crosshairFlags() const;

    int sliderIndex = -1;
    Slider* slider = nullptr; ///< into the set's active list, not owned
    int lineNumber = 0;
    int code = 0;
    int distance = 0;
    FrequencyFilter* filter = nullptr; ///< code 10 only, not owned
    int filterPart = 0;

private:
    bool lineSet = false;
};
