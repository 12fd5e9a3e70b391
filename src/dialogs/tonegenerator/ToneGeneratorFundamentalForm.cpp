// The form of the "Fundamental & Overtones" tab: the waveform rows and the Pitch group on the
// left, the Harmonics group (or, for white noise, an empty page) on the right.
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"

#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"

#include "widgets/ContextMenuButton.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/HarmonicAmplitudeEditor.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using ToneGeneratorForm::named;

namespace {

QLabel* label(const QString& text, QWidget* parent, const char* name)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

void ToneGeneratorFundamental::buildForm()
{
    setObjectName(QStringLiteral("ToneGeneratorFundamental"));
    setWindowTitle(tr("Fundamental & Overtones"));
    resize(850, 618);
    auto* top = named(new QVBoxLayout(this), "verticalLayout_6");
    top->setContentsMargins(10, 10, 10, 10);
    auto* gridLayout_8 = named(new QGridLayout(), "gridLayout_8");
    top->addLayout(gridLayout_8);

    // ---- left column: waveform, breathiness, the Pitch group ----
    auto* gridLayout_4 = named(new QGridLayout(), "gridLayout_4");
    gridLayout_4->setHorizontalSpacing(6);
    gridLayout_4->setVerticalSpacing(0);
    auto* gridLayout_7 = named(new QGridLayout(), "gridLayout_7");
    m_waveformLabel = label(tr("Fundamental:"), this, "m_waveformLabel");
    m_waveformTypeCombo = named(new QComboBox(this), "m_waveformTypeCombo");
    m_waveformTypeCombo->setToolTip(tr("Select the fundamental waveform out of which this sound is composed by adding "
                                       "multiple waveforms of this type together."));
    m_whiteNoiseLabel = label(tr("White Noise (Breathiness):"), this, "m_whiteNoiseLabel");
    m_editSpinBreathiness = named(new NumericEditWidget(this), "m_editSpinBreathiness");
    m_editSpinBreathiness->setToolTip(tr("Set the amount of white noise in the generated sound. This can simulate "
                                         "breathiness in a voice, or background noise of a recording."));
    gridLayout_7->addWidget(m_waveformLabel, 0, 0);
    gridLayout_7->addWidget(m_waveformTypeCombo, 0, 1);
    gridLayout_7->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    gridLayout_7->addWidget(m_whiteNoiseLabel, 2, 0);
    gridLayout_7->addWidget(m_editSpinBreathiness, 2, 1, Qt::AlignLeft);
    gridLayout_4->addLayout(gridLayout_7, 0, 0);
    waveformSpacer = new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout_4->addItem(waveformSpacer, 1, 0);

    auto* horizontalLayout_Fundamental = named(new QHBoxLayout(), "horizontalLayout_Fundamental");
    m_scaleRange_groupBox = named(new QGroupBox(tr("Pitch"), this), "m_scaleRange_groupBox");
    gridLayout_2 = named(new QGridLayout(m_scaleRange_groupBox), "gridLayout_2");
    gridLayout_2->setContentsMargins(9, 6, 6, 6);
    auto* gridLayout_3 = named(new QGridLayout(), "gridLayout_3");
    gridLayout_3->setContentsMargins(0, 0, 4, 4);
    QWidget* box = m_scaleRange_groupBox;
    label_6 = label(tr("Type:"), box, "label_6");
    m_fundamentalTypeCombo = named(new FontStyleComboBox(box), "m_fundamentalTypeCombo");
    m_fundamentalTypeCombo->setToolTip(
        tr("Select the movement of the pitch between the <b>from</b> and the <b>to</b> note."));
    m_smoothnessLabel = label(tr("Smoothness:"), box, "m_smoothnessLabel");
    m_editSpinScaleTransition = named(new NumericEditWidget(box), "m_editSpinScaleTransition");
    m_editSpinScaleTransition->setToolTip(
        tr("The <b>Smoothness</b> determines how gradually the pitch changes from one note to the next."));
    m_loadSliderPitchButtonWin = named(new QToolButton(box), "m_loadSliderPitchButtonWin");
    m_loadSliderPitchButtonWin->setText(tr("Load from note sliders"));
    m_loadSliderPitchButtonMac = named(new QPushButton(tr("Load from note sliders"), box), "m_loadSliderPitchButtonMac");
    m_loadSliderPitchButtonMac->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_returnToStart = named(new QCheckBox(tr("return to start"), box), "m_returnToStart");
    m_returnToStart->setToolTip(
        tr("If checked, the pitch will move back to the <b>from</b> note after reaching the <b>to</b> note."));
    m_sliderPitchText = named(new QTextEdit(box), "m_sliderPitchText");
    m_sliderPitchText->setReadOnly(true);
    m_sliderPitchText->setUndoRedoEnabled(false);
    m_sliderPitchText->setLineWrapMode(QTextEdit::WidgetWidth);
    m_fromLabel = label(tr("from:"), box, "m_fromLabel");
    m_toLabel = label(tr("to:"), box, "m_toLabel");
    m_noteLabel = label(tr("Note:"), box, "m_noteLabel");
    m_minNoteCombo = named(new FontStyleComboBox(box), "m_minNoteCombo");
    m_minNoteCombo->setToolTip(tr("Set note from which the pitch movement starts."));
    m_maxNoteCombo = named(new FontStyleComboBox(box), "m_maxNoteCombo");
    m_maxNoteCombo->setToolTip(tr("Set the note where the pitch movement ends."));
    m_frequencyLabel = label(tr("Frequency:"), box, "m_frequencyLabel");
    m_editSpinScaleMin = named(new NumericEditWidget(box), "m_editSpinScaleMin");
    m_editSpinScaleMin->setToolTip(tr("Set the frequency where the pitch movement starts."));
    m_editSpinScaleMax = named(new NumericEditWidget(box), "m_editSpinScaleMax");
    m_editSpinScaleMax->setToolTip(tr("Set the frequency where the pitch movement ends."));
    m_swapFromToButtonWin = named(new QToolButton(box), "m_swapFromToButtonWin");
    m_swapFromToButtonWin->setToolTip(tr("Swap from and to"));
    m_swapFromToButtonMac = named(new QPushButton(box), "m_swapFromToButtonMac");
    m_swapFromToButtonMac->setMaximumWidth(28);
    m_swapFromToButtonMac->setToolTip(tr("Swap from and to"));
    m_octavesOnly = named(new QCheckBox(tr("one octave"), box), "m_octavesOnly");
    m_octavesOnly->setToolTip(tr("If checked, the pitch movement will always span exactly one octave."));
    m_addSliders = named(new QCheckBox(tr("Add slider for each note"), box), "m_addSliders");
    m_addSliders->setToolTip(tr("When checked, insert a note slider for each generated note"));

    int row = 0;
    gridLayout_3->addWidget(label_6, row, 0);
    gridLayout_3->addWidget(m_fundamentalTypeCombo, row++, 1, 1, 4);
    gridLayout_3->addItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), row++, 0);
    gridLayout_3->addWidget(m_smoothnessLabel, row, 0);
    gridLayout_3->addWidget(m_editSpinScaleTransition, row++, 1, Qt::AlignLeft);
    gridLayout_3->addWidget(m_loadSliderPitchButtonWin, row++, 1, 1, 2);
    gridLayout_3->addWidget(m_loadSliderPitchButtonMac, row++, 1, 1, 2);
    gridLayout_3->addWidget(m_returnToStart, row++, 1, 1, 2);
    gridLayout_3->addWidget(m_sliderPitchText, row++, 0, 1, 5);
    gridLayout_3->addItem(new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), row++, 0);
    gridLayout_3->addWidget(m_fromLabel, row, 1);
    gridLayout_3->addWidget(m_toLabel, row++, 2);
    gridLayout_3->addWidget(m_noteLabel, row, 0);
    gridLayout_3->addWidget(m_minNoteCombo, row, 1);
    gridLayout_3->addWidget(m_maxNoteCombo, row++, 2);
    gridLayout_3->addWidget(m_frequencyLabel, row, 0);
    gridLayout_3->addWidget(m_editSpinScaleMin, row, 1);
    gridLayout_3->addWidget(m_editSpinScaleMax, row++, 2);
    auto* horizontalLayout_2 = named(new QHBoxLayout(), "horizontalLayout_2");
    horizontalLayout_2->addWidget(m_swapFromToButtonWin);
    horizontalLayout_2->addWidget(m_swapFromToButtonMac);
    horizontalLayout_2->addStretch();
    gridLayout_3->addLayout(horizontalLayout_2, row, 1);
    gridLayout_3->addWidget(m_octavesOnly, row++, 2);
    gridLayout_3->addWidget(m_addSliders, row++, 1, 1, 2);
    gridLayout_2->addLayout(gridLayout_3, 0, 0);

    m_clickTrackWidget = named(new QWidget(box), "m_clickTrackWidget");
    auto* verticalLayout_4 = named(new QVBoxLayout(m_clickTrackWidget), "verticalLayout_4");
    verticalLayout_4->setContentsMargins(0, 10, 0, 0);
    auto* gridLayout_5 = named(new QGridLayout(), "gridLayout_5");
    m_clickTrackTempo = named(new NumericEditWidget(m_clickTrackWidget), "m_clickTrackTempo");
    m_clickTrackBeatsPerMeasure = named(new NumericEditWidget(m_clickTrackWidget), "m_clickTrackBeatsPerMeasure");
    m_clickDuration = named(new NumericEditWidget(m_clickTrackWidget), "m_clickDuration");
    gridLayout_5->addWidget(label(tr("Tempo (Beats per Minute):"), m_clickTrackWidget, "label_3"), 0, 0);
    gridLayout_5->addWidget(m_clickTrackTempo, 0, 1, Qt::AlignLeft);
    gridLayout_5->addWidget(label(tr("Beats per measure:"), m_clickTrackWidget, "label_4"), 1, 0);
    gridLayout_5->addWidget(m_clickTrackBeatsPerMeasure, 1, 1, Qt::AlignLeft);
    gridLayout_5->addWidget(label(tr("Minimum click duration:"), m_clickTrackWidget, "label_5"), 2, 0);
    gridLayout_5->addWidget(m_clickDuration, 2, 1, Qt::AlignLeft);
    verticalLayout_4->addLayout(gridLayout_5);
    gridLayout_2->addWidget(m_clickTrackWidget, 1, 0);
    pitchSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_2->addItem(pitchSpacer, 2, 0);
    horizontalLayout_Fundamental->addWidget(m_scaleRange_groupBox);
    horizontalLayout_Fundamental->addStretch();
    gridLayout_4->addLayout(horizontalLayout_Fundamental, 2, 0);
    gridLayout_8->addLayout(gridLayout_4, 0, 0);
    gridLayout_8->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);

    // ---- right column: the Harmonics group ----
    m_stackedWidget = named(new QStackedWidget(this), "m_stackedWidget");
    page = named(new QWidget(), "page");
    m_verticalLayout_page1 = named(new QVBoxLayout(page), "m_verticalLayout_page1");
    m_verticalLayout_page1->setContentsMargins(0, 9, 0, 0);
    m_groupBox_Overtones = named(new QGroupBox(tr("Harmonics"), page), "m_groupBox_Overtones");
    auto* overtones = m_groupBox_Overtones;
    auto* gridLayout_6 = named(new QGridLayout(), "gridLayout_6");
    gridLayout_6->setHorizontalSpacing(6);
    gridLayout_6->setVerticalSpacing(10);
    gridLayout_6->setContentsMargins(0, 0, 0, 12);
    m_overtoneNumberCombo = named(new FontStyleComboBox(overtones), "m_overtoneNumberCombo");
    m_overtoneNumberCombo->setMinimumWidth(200);
    m_overtoneNumberCombo->setToolTip(tr("Specify the amount of overtones, which can range from 1 (just the "
                                         "fundamental), to all that fall below the maximum frequency."));
    m_editSpinNumHarmonics = named(new NumericEditWidget(overtones), "m_editSpinNumHarmonics");
    m_overtoneSpacingCombo = named(new FontStyleComboBox(overtones), "m_overtoneSpacingCombo");
    m_overtoneSpacingCombo->setToolTip(tr("The spacing of the overtones determines the distance or the ratio between "
                                          "successive overtones."));
    m_editSpinLacunarity = named(new NumericEditWidget(overtones), "m_editSpinLacunarity");
    m_overtoneAmplitudeCombo = named(new FontStyleComboBox(overtones), "m_overtoneAmplitudeCombo");
    m_overtoneAmplitudeCombo->setToolTip(
        tr("Set the amplitude, or intensity, of successive overtones. The values are measured in decibel (dB). A value "
           "of -6 dB corresponds to a reduction of the intensity by half. If the dropoff by octave or overtone is zero, "
           "all overtones will have the same intensity. If it is negative, higher overtones will be quieter than the "
           "lower ones."));
    m_editSpinAmplitudeDBDelta = named(new NumericEditWidget(overtones), "m_editSpinAmplitudeDBDelta");
    m_editSpinAmplitudeDBDelta->setToolTip(tr("Specify the change of intensity (in dB) of successive overtones."));
    gridLayout_6->addWidget(label(tr("Number:"), overtones, "label"), 0, 0);
    gridLayout_6->addWidget(m_overtoneNumberCombo, 0, 1);
    gridLayout_6->addWidget(m_editSpinNumHarmonics, 0, 2, Qt::AlignLeft);
    gridLayout_6->addWidget(label(tr("Spacing:"), overtones, "label_2"), 1, 0);
    gridLayout_6->addWidget(m_overtoneSpacingCombo, 1, 1);
    gridLayout_6->addWidget(m_editSpinLacunarity, 1, 2, Qt::AlignLeft);
    gridLayout_6->addWidget(label(tr("Amplitude:"), overtones, "label_10"), 2, 0);
    gridLayout_6->addWidget(m_overtoneAmplitudeCombo, 2, 1);
    gridLayout_6->addWidget(m_editSpinAmplitudeDBDelta, 2, 2, Qt::AlignLeft);
    auto* groupLayout = new QVBoxLayout(overtones);
    groupLayout->addLayout(gridLayout_6);
    auto* horizontalLayout = named(new QHBoxLayout(), "horizontalLayout");
    m_harmonicAmplitudeEditor = named(new HarmonicAmplitudeEditor(overtones), "m_harmonicAmplitudeEditor");
    m_harmonicAmplitudeEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_harmonicAmplitudeEditor->setMinimumSize(300, 120);
    horizontalLayout->addWidget(m_harmonicAmplitudeEditor);
    auto* verticalLayout_3 = named(new QVBoxLayout(), "verticalLayout_3");
    verticalLayout_3->setContentsMargins(2, 0, 0, 0);
    verticalLayout_3->addStretch();
    m_harmonicEditorContextMenuButton =
        named(new ContextMenuButton(overtones), "m_harmonicEditorContextMenuButton");
    verticalLayout_3->addWidget(m_harmonicEditorContextMenuButton);
    horizontalLayout->addLayout(verticalLayout_3);
    groupLayout->addLayout(horizontalLayout);
    m_verticalLayout_page1->addWidget(m_groupBox_Overtones);
    page_2 = named(new QWidget(), "page_2");
    m_stackedWidget->addWidget(page);
    m_stackedWidget->addWidget(page_2);
    m_stackedWidget->setCurrentWidget(page);
    gridLayout_8->addWidget(m_stackedWidget, 0, 2);
    gridLayout_8->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

    QWidget* order[] = {m_waveformTypeCombo, m_editSpinBreathiness, m_fundamentalTypeCombo, m_editSpinScaleTransition,
                        m_loadSliderPitchButtonWin, m_loadSliderPitchButtonMac, m_returnToStart, m_sliderPitchText,
                        m_minNoteCombo, m_maxNoteCombo, m_editSpinScaleMin, m_editSpinScaleMax, m_swapFromToButtonWin,
                        m_swapFromToButtonMac, m_octavesOnly, m_addSliders, m_clickTrackTempo,
                        m_clickTrackBeatsPerMeasure, m_clickDuration, m_overtoneNumberCombo, m_editSpinNumHarmonics,
                        m_overtoneSpacingCombo, m_editSpinLacunarity, m_overtoneAmplitudeCombo,
                        m_editSpinAmplitudeDBDelta, m_harmonicEditorContextMenuButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
