#pragma once
// FreqRangeWidgetController: keeps the controls of a frequency setting in step. Two forms:
//   - single: one note combo and one NumericEditWidget (Hz) for one frequency (a fundamental, a
//     harmonic); set up with setFrequency, both ends always equal;
//   - range: a note combo and an editor for each end, optionally an "octaves only" check box that
//     keeps the range exactly one octave wide and a swap button; set up with setRange.
// It owns none of the widgets. Whenever the user changes a frequency through any of them, the
// others follow and `hasChanged` is emitted; the owner then reads lowerFrequency() and
// upperFrequency() (or frequency()). Programmatic updates block the widgets' signals, so they
// never re-enter the handlers. Calls meant for the other form are ignored.
//
// The note combos list the frequency converter's notes (FrequencyConverter::getAllNoteList, from
// the highest listed note down), each octave in a band of colour, C notes in bold.
//
// Threads: GUI thread only.
#include <QObject>

class NumericEditWidget;
class QAbstractButton;
class QComboBox;

class FreqRangeWidgetController : public QObject
{
    Q_OBJECT
public:
    /// Single form: one note combo and one frequency editor.
    FreqRangeWidgetController(QObject* parent, QComboBox* noteCombo, NumericEditWidget* edit);
    /// Range form. The upper widgets, the check box and the swap button may be null.
    FreqRangeWidgetController(QObject* parent, QComboBox* lowerCombo, QComboBox* upperCombo,
                              NumericEditWidget* lowerEdit, NumericEditWidget* upperEdit,
                              QAbstractButton* octavesOnly, QAbstractButton* swap);

    /// Single form: stores the frequency, fills the combo on its nearest note, sets the editor up
    /// (Hz, `decimals`, logarithmic slider, 0.1 up to `maximum`, step 1) and connects the widgets
    /// (once). Emits nothing. Call it again to change the decimals or the maximum.
    void setFrequency(int decimals, double frequency, double maximum);
    /// Single form: the frequency becomes `frequency`, shown in the editor and the combo; emits
    /// nothing.
    void setFrequencySilently(double frequency);
    /// Range form: stores both ends, fills the combos on their nearest notes, sets the editors up
    /// (Hz, 1 decimal, logarithmic slider, 0.1 up to the maximum, step 1) and connects the widgets
    /// (once). Emits nothing.
    void setRange(double lower, double upper, double lowerMaximum, double upperMaximum);
    /// Range form: stores both ends; with `rederive` and "octaves only" checked the upper end is
    /// derived from the lower one and `hasChanged` is emitted, otherwise the controls are updated
    /// silently.
    void applyRange(bool rederive, double lower, double upper);
    /// Range form: the lower end becomes `lower`; a positive upper end keeps its ratio to the lower
    /// one and is moved onto the nearest note. Single form: the frequency becomes `lower`. Emits
    /// `hasChanged`.
    void setMinKeepRatio(double lower);

    bool isSingle() const { return single; }
    double frequency() const { return lowerHz; }
    double lowerFrequency() const { return lowerHz; }
    double upperFrequency() const { return upperHz; }

    /// Fills a combo with the converter's notes and selects `row` (none when negative).
    static void fillNoteCombo(QComboBox* combo, int row);
    /// The frequency of the note in `row` of the note combos.
    static double noteFrequencyOfRow(int row);

signals:
    void hasChanged();

private:
    enum Edge { Lower, Upper };
    void onLowerNoteSelected();
    void onUpperNoteSelected();
    void onLowerEdited();
    void onUpperEdited();
    void onOctavesOnlyClicked();
    void onSwapClicked();
    void setEdge(Edge edge, double frequency);
    void syncCombos();
    bool octavesOnlyChecked() const;
    void connectWidgets();

    bool single = false;
    double lowerHz = 0.0;
    double upperHz = 0.0;
    QComboBox* lowerCombo;
    QComboBox* upperCombo = nullptr;
    NumericEditWidget* lowerEdit;
    NumericEditWidget* upperEdit = nullptr;
    QAbstractButton* octavesOnly = nullptr;
    QAbstractButton* swapButton = nullptr;
    bool connected = false;
};
