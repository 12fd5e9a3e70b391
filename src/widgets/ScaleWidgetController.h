#pragma once
// ScaleWidgetController: keeps a pair of note combo boxes and a pair of frequency fields (Hz) in
// step with a frequency-scale converter and reports each change the user makes with
// commitScaleChange. The note list runs from the highest listed note (index 120) down to index 0,
// so a larger position is a lower note. Either combo box may be null; then choosing a note does
// nothing, and the fields still work.
//
// The converter is not owned and must outlive the controller. The main window's scale toolbar
// binds one to the engine's frequency scale itself; the settings sheet's scale page binds one to
// its working copy, which it writes back when it applies.
//
// Threads: GUI thread only.
#include <QComboBox>
#include <QObject>
#include <QPointer>

class LinLogConverter;
class NumericEditWidget;

class ScaleWidgetController : public QObject
{
    Q_OBJECT
public:
    ScaleWidgetController(QObject* parent, QComboBox* minNoteBox, QComboBox* maxNoteBox,
                          NumericEditWidget* minFrequencyEdit, NumericEditWidget* maxFrequencyEdit);

    /// Only stores the converter that the controls edit (not owned).
    void setConverter(LinLogConverter* converter) { this->converter = converter; }
    LinLogConverter* getConverter() const { return converter; }
    /// Fills the note boxes, sets up the fields (Hz, 1..100000, logarithmic slider) from the
    /// converter and connects the user's edits. Once, after setConverter.
    void connectWidgets();
    /// Applies a new range to the converter: the fields' values when fromFields, else the range of
    /// the engine's frequency scale (snapped to piano keys when that scale is); snapToNotes moves
    /// the ends to piano keys. The controls then
    /// show the converter's resulting range (no signals).
    virtual void updateRange(bool snapToNotes, bool fromFields);
    /// updateRange without snapping; emits commitScaleChange when emitCommit.
    void syncRange(bool emitCommit, bool fromFields);

    /// Fills a note box with the note list under the converter's note names (octave bands of
    /// colour, C notes bold; NoteComboBands) and selects `position` when it is 0 or more; emits no
    /// signal.
    static void fillNoteCombo(QComboBox* box, int position);
    /// True when the box lists the note list under the converter's current note names (false
    /// after a change of notation or accidental: the box then wants fillNoteCombo).
    static bool listsCurrentNoteNames(const QComboBox* box);
    /// The position of the note nearest to f (Hz) in the note list; -1 above the list.
    static int notePosition(double frequency);
    /// The frequency (Hz) of the note at a position of the note list.
    static double noteFrequency(int position);

signals:
    /// The user changed the range; the converter holds it already.
    void commitScaleChange();

private:
    void onNoteSelected();
    void onFrequencyEdited();

    // Guarded: the controls may go before the controller when their toolbar is rebuilt.
    QPointer<QComboBox> minNoteBox;
    QPointer<QComboBox> maxNoteBox;
    QPointer<NumericEditWidget> minFrequencyEdit;
    QPointer<NumericEditWidget> maxFrequencyEdit;
    LinLogConverter* converter = nullptr;
};
