#pragma once
// FreqRangeWidgetController: keeps the controls of a frequency range in step: a note combo and a
// NumericEditWidget (Hz) for each end, optionally an "octaves only" check box that keeps the range
// exactly one octave wide and a swap button. It owns none of the widgets. Whenever the user
// changes an end through any of them, the others follow and `hasChanged` is emitted; the owner
// then reads lowerFrequency() and upperFrequency(). Programmatic updates block the widgets'
// signals, so they never re-enter the handlers.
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
    /// The upper widgets, the check box and the swap button may be null.
    FreqRangeWidgetController(QObject* parent, QComboBox* lowerCombo, QComboBox* upperCombo,
                              NumericEditWidget* lowerEdit, NumericEditWidget* upperEdit,
                              QAbstractButton* octavesOnly, QAbstractButton* swap);

    /// Stores both ends, fills the combos on their nearest notes, sets the editors up (Hz,
    /// 1 decimal, logarithmic slider, 0.1 up to the maximum, step 1) and connects the widgets
    /// (once). Emits nothing.
    void setRange(double lower, double upper, double lowerMaximum, double upperMaximum);
    /// Stores both ends; with `rederive` and "octaves only" checked the upper end is derived from
    /// the lower one and `hasChanged` is emitted, otherwise the controls are updated silently.
    void applyRange(bool rederive, double lower, double upper);
    /// The lower end becomes `lower`; a positive upper end keeps its ratio to the lower one and is
    /// moved onto the nearest note. Emits `hasChanged`.
    void setMinKeepRatio(double lower);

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

    double lowerHz = 0.0;
    double upperHz = 0.0;
    QComboBox* lowerCombo;
    QComboBox* upperCombo;
    NumericEditWidget* lowerEdit;
    NumericEditWidget* upperEdit;
    QAbstractButton* octavesOnly;
    QAbstractButton* swapButton;
    bool connected = false;
};
