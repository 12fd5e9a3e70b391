#pragma once
// SetSliderFrequencyDialog: types a note slider's fundamental exactly, as a note or a frequency.
// Opened on one line of the slider: on an overtone or an undertone line a second row shows that
// line's frequency, and typing there derives the fundamental from it. The rows keep each other in
// step; when the other row's value would pass its editor's maximum, that editor is re-ranged to
// one and a half times the value rather than clipping it.
//
// Only a working copy of the fundamental changes while the dialog is open; the opener applies
// frequency() to the real slider after OK. Built on the caller's stack for one modal run.
// Threads: GUI thread only.
#include "Engine/session/Slider.h"

#include <QDialog>

class FontStyleComboBox;
class FreqRangeWidgetController;
class NumericEditWidget;
class QDialogButtonBox;
class QLabel;
class SliderHit;

class SetSliderFrequencyDialog : public QDialog
{
    Q_OBJECT
public:
    /// The hit gives the slider to edit (read only here) and the line: 0 the fundamental, n > 0
    /// overtone n (harmonic n + 1), n < 0 undertone -n (subharmonic 1/(1 - n)).
    SetSliderFrequencyDialog(const SliderHit& hit, QWidget* parent = nullptr);
    ~SetSliderFrequencyDialog() override;

    /// The working fundamental in Hz; read after exec() returned Accepted.
    float frequency() const { return m_slider.fundamental; }

    // The form's controls (object names as their member names).
    QLabel* m_noteHeader = nullptr;
    QLabel* m_frequencyHeader = nullptr;
    QLabel* m_harmonicLabel = nullptr;
    FontStyleComboBox* m_harmonicNote = nullptr;
    NumericEditWidget* m_harmonicFrequency = nullptr;
    QLabel* m_fundamentalLabel = nullptr;
    FontStyleComboBox* m_fundamentalNote = nullptr;
    NumericEditWidget* m_fundamentalFrequency = nullptr;
    QLabel* m_subHarmonicLabel = nullptr;
    FontStyleComboBox* m_subHarmonicNote = nullptr;
    NumericEditWidget* m_subHarmonicFrequency = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void buildForm();
    void onFundamentalChanged();
    void onLineChanged();

    FreqRangeWidgetController* m_fundamental = nullptr;
    FreqRangeWidgetController* m_harmonic = nullptr;
    FreqRangeWidgetController* m_subHarmonic = nullptr;
    Slider m_slider;
    int m_line = 0;
    double m_fundamentalLimit = 20000.0;
    double m_harmonicLimit = 20000.0;
};
