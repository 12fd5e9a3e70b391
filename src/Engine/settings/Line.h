#pragma once
// One frequency line of a note slider (the fundamental, an overtone or an undertone) with its
// label. Note index and cents are taken from the standard converter
// (FrequencyConverter::getStandardInstance), so they never depend on the user's concert pitch;
// the label text uses the user's note names (formatNoteLabel).
//
// Colours are packed colours (ColorTable.h). getColor answers the current colour table's
// "Playing" entry for a highlighted line, "Selected" for an active one, else lineColour;
// getTextColor answers "Matching Line" for a highlighted label, else textColour.
// Threads: main thread (note-slider code and drawing).

#include "Engine/settings/BaseLine.h"

#include <QRect>
#include <QString>

#include <array>

class Line : public BaseLine
{
public:
    bool active = false;
    /// 0 the fundamental, n the (n+1)-th partial, -n the undertone 1/(n+1).
    int harmonic = 0;
    float frequency = 0.0f; ///< Hz
    int noteIndex = 0; ///< nearest note of the standard converter, no snapping
    float cents = 0.0f; ///< deviation from that note (0 when frequency is not positive)
    int textColour = 0;
    int lineColour = 0;
    /// Range of the current voice-range profile named in the label, -1 for none.
    int rangeIndex = -1;
    float rangeCents = 0.0f;
    QString label;
    bool shown = true;
    int layoutValue = 0;
    bool focused = false;
    int highlightStamp = 0;
    bool textHighlighted = false;
    /// Per frequency pane (0 and 1), as the last drawing pass placed them: the line's pixel along
    /// the frequency axis and its label rectangle (empty until drawn).
    std::array<int, 2> pixel{};
    std::array<QRect, 2> labelRect{};
    /// Where the drawing context rendered the label image (its answer to drawText).
    int labelImagePosition = 0;
    /// Top-left corner of the label in the context's label image (DeviceContext::lastLabelOrigin):
    /// what the GPU panes show at labelRect.
    QPoint labelImageOrigin;

    /// With makeLabel the label is formatNoteLabel(withPrefix, showNote, showHz, harmonic, ...,
    /// frequency, rangeCents, rangeIndex) decoded from UTF-8.
    Line(int harmonic, bool makeLabel, bool showNote, bool showHz, int textColour, float frequency,
         float rangeCents, int lineColour, int layoutValue, int rangeIndex, bool withPrefix);
    /// A fundamental line without label or colours.
    explicit Line(float frequency);
    Line(const Line&) = default;
    Line& operator=(const Line&) = default;
    ~Line() override;

    void setActive(bool flag) { active = flag; }
    /// Takes over active and textHighlighted from a line of the same harmonic.
    void copyState(const Line& other);

    int getColor() const;
    int getTextColor() const;

private:
    void computeNote();
};
