// The form of the scale page, built in code with the object names its designer form had.
#include "dialogs/options/ScaleOptionsDialog.h"

#include "dialogs/ColorPanelButton2.h"
#include "dialogs/customize/FormNaming.h"
#include "widgets/ColorSchemeCombo.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/FughettaLabel.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>
#include <iterator>
#include <utility>

void ScaleOptionsDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ScaleOptionsForm"));
    setWindowTitle(QCoreApplication::translate("ScaleOptionsForm", "Frequency Scale"));
    resize(515, 577);
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout_3", .column = "verticalLayout"},
                                            QMargins(6, 0, 6, 0));
    frame = framed.frame;
    QVBoxLayout* rows = framed.column;

    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    titleRow->setContentsMargins(6, -1, -1, 6);
    m_titleLabel = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "Frequency Scale"), frame), "m_titleLabel");
    titleRow->addWidget(m_titleLabel);
    rows->addLayout(titleRow);

    auto* sideBySide = new QHBoxLayout;
    sideBySide->setObjectName(QStringLiteral("horizontalLayout_5"));
    sideBySide->setSpacing(20);
    sideBySide->addWidget(buildRangeGroup());
    sideBySide->addWidget(buildDisplayGroup());
    rows->addLayout(sideBySide);
    rows->addWidget(buildNotesGroup());
    auto* spacer = new QVBoxLayout;
    spacer->setObjectName(QStringLiteral("verticalLayout_2"));
    spacer->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    rows->addLayout(spacer);
    rows->addWidget(buildLinesGroup());
    rows->addWidget(buildColorGroup());
    rows->addStretch(1);

    QWidget* order[] = {m_minNoteCombo,          m_maxNoteCombo,       m_editSpinScaleMin,   m_editSpinScaleMax,
                        m_scaleLinearButton,     m_scaleLogButton,     m_displayNote,        m_displayFrequency,
                        m_sharpButton,           m_flatButton,         m_editSpinConcertPitch, m_pitchNotationList,
                        m_drawTemperedButton,    m_backgroundLineType, m_colorPitchByFrequency, m_colorPianoLabels,
                        m_colorStaffViewNotes,   m_colorSliderLabels,  m_pitchFrequencyColormap};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QGroupBox* ScaleOptionsDialog::buildRangeGroup()
{
    groupBox = FormNaming::named(new QGroupBox(QCoreApplication::translate("ScaleOptionsForm", "Scale Range"), frame), "groupBox");
    auto* outer = new QGridLayout(groupBox);
    outer->setObjectName(QStringLiteral("gridLayout"));
    outer->setContentsMargins(0, 0, 0, 4);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setContentsMargins(6, 2, 6, 6);
    label_2 = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "from:"), groupBox), "label_2");
    label_3 = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "to:"), groupBox), "label_3");
    m_minNoteCombo = FormNaming::named(new FontStyleComboBox(groupBox), "m_minNoteCombo");
    m_maxNoteCombo = FormNaming::named(new FontStyleComboBox(groupBox), "m_maxNoteCombo");
    m_editSpinScaleMin = FormNaming::named(new NumericEditWidget(groupBox), "m_editSpinScaleMin");
    m_editSpinScaleMax = FormNaming::named(new NumericEditWidget(groupBox), "m_editSpinScaleMax");
    grid->addWidget(label_2, 0, 0);
    grid->addWidget(label_3, 0, 2);
    grid->addWidget(m_minNoteCombo, 1, 0);
    grid->addItem(new QSpacerItem(8, 8, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 1);
    grid->addWidget(m_maxNoteCombo, 1, 2);
    grid->addItem(new QSpacerItem(4, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    grid->addWidget(m_editSpinScaleMin, 3, 0);
    grid->addWidget(m_editSpinScaleMax, 3, 2);
    outer->addLayout(grid, 0, 0);
    return groupBox;
}

QGroupBox* ScaleOptionsDialog::buildDisplayGroup()
{
    groupBox_2 = FormNaming::named(new QGroupBox(QCoreApplication::translate("ScaleOptionsForm", "Frequency Display"), frame), "groupBox_2");
    auto* column = new QVBoxLayout(groupBox_2);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setContentsMargins(6, 0, 6, 0);
    m_scaleLinearButton = FormNaming::named(new QRadioButton(QCoreApplication::translate("ScaleOptionsForm", "linear"), groupBox_2), "m_scaleLinearButton");
    m_scaleLogButton = FormNaming::named(new QRadioButton(QCoreApplication::translate("ScaleOptionsForm", "logarithmic"), groupBox_2), "m_scaleLogButton");
    column->addWidget(m_scaleLinearButton);
    column->addWidget(m_scaleLogButton);
    column->addStretch(1);
    return groupBox_2;
}

QGroupBox* ScaleOptionsDialog::buildNotesGroup()
{
    groupBox_4 = FormNaming::named(new QGroupBox(QCoreApplication::translate("ScaleOptionsForm", "Musical Notes"), frame), "groupBox_4");
    auto* grid = new QGridLayout(groupBox_4);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(8);
    grid->setContentsMargins(8, 2, 8, 2);
    m_displayNote = FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "show note name"), groupBox_4), "m_displayNote");
    m_displayFrequency = FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "show frequency"), groupBox_4), "m_displayFrequency");
    auto* labelFlags = new QHBoxLayout;
    labelFlags->setSpacing(20);
    labelFlags->addWidget(m_displayNote);
    labelFlags->addWidget(m_displayFrequency);
    labelFlags->addStretch(1);
    grid->addLayout(labelFlags, 0, 0, 1, 6);

    label_4 = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "Accidental:"), groupBox_4), "label_4");
    m_sharpButton = FormNaming::named(new QRadioButton(groupBox_4), "m_sharpButton");
    m_sharpLabel = FormNaming::named(new FughettaLabel(groupBox_4), "m_sharpLabel");
    m_flatButton = FormNaming::named(new QRadioButton(groupBox_4), "m_flatButton");
    m_flatLabel = FormNaming::named(new FughettaLabel(groupBox_4), "m_flatLabel");
    auto* accidentals = new QHBoxLayout;
    accidentals->setSpacing(2);
    accidentals->addWidget(m_sharpButton);
    accidentals->addWidget(m_sharpLabel);
    accidentals->addSpacing(16);
    accidentals->addWidget(m_flatButton);
    accidentals->addWidget(m_flatLabel);
    accidentals->addStretch(1);
    grid->addWidget(label_4, 1, 0);
    grid->addItem(new QSpacerItem(12, 4, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 1);
    grid->addLayout(accidentals, 1, 2, 1, 4);

    label_5 = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "Concert Pitch A:"), groupBox_4), "label_5");
    m_editSpinConcertPitch = FormNaming::named(new NumericEditWidget(groupBox_4), "m_editSpinConcertPitch");
    m_resetConcertPitch = FormNaming::named(new QPushButton(QCoreApplication::translate("ScaleOptionsForm", "Reset to 440 Hz"), groupBox_4), "m_resetConcertPitch");
    grid->addWidget(label_5, 2, 0);
    grid->addWidget(m_editSpinConcertPitch, 2, 2);
    grid->addItem(new QSpacerItem(12, 4, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 3);
    grid->addWidget(m_resetConcertPitch, 2, 4);
    grid->addItem(new QSpacerItem(40, 4, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 5);

    label_6 = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "Notation System:"), groupBox_4), "label_6");
    m_pitchNotationList = FormNaming::named(new QComboBox(groupBox_4), "m_pitchNotationList");
    grid->addWidget(label_6, 3, 0);
    grid->addWidget(m_pitchNotationList, 3, 2, 1, 4);
    return groupBox_4;
}

QGroupBox* ScaleOptionsDialog::buildLinesGroup()
{
    groupBox_3 = FormNaming::named(new QGroupBox(QCoreApplication::translate("ScaleOptionsForm", "Background Lines"), frame), "groupBox_3");
    auto* row = new QHBoxLayout(groupBox_3);
    row->setObjectName(QStringLiteral("horizontalLayout_10"));
    row->setContentsMargins(8, 4, 6, 5);
    m_drawTemperedButton =
        FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "draw background lines:"), groupBox_3), "m_drawTemperedButton");
    m_backgroundLineColor = FormNaming::named(new ColorPanelButton2(groupBox_3), "m_backgroundLineColor");
    m_backgroundLineType = FormNaming::named(new QComboBox(groupBox_3), "m_backgroundLineType");
    m_editSpinLineSpacing = FormNaming::named(new NumericEditWidget(groupBox_3), "m_editSpinLineSpacing");
    row->addWidget(m_drawTemperedButton);
    row->addWidget(m_backgroundLineColor);
    row->addWidget(m_backgroundLineType);
    row->addWidget(m_editSpinLineSpacing);
    row->addStretch(1);
    return groupBox_3;
}

QGroupBox* ScaleOptionsDialog::buildColorGroup()
{
    m_colorByFrequencyGroup =
        FormNaming::named(new QGroupBox(QCoreApplication::translate("ScaleOptionsForm", "Color by Frequency"), frame), "m_colorByFrequencyGroup");
    auto* grid = new QGridLayout(m_colorByFrequencyGroup);
    grid->setObjectName(QStringLiteral("gridLayout_6"));
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(6, 3, 6, 0);
    m_colorPitchByFrequency =
        FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "Pitch Line"), m_colorByFrequencyGroup), "m_colorPitchByFrequency");
    m_colorPianoLabels =
        FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "Piano Keys"), m_colorByFrequencyGroup), "m_colorPianoLabels");
    m_colorStaffViewNotes =
        FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "Staff View Notes"), m_colorByFrequencyGroup), "m_colorStaffViewNotes");
    m_colorSliderLabels =
        FormNaming::named(new QCheckBox(QCoreApplication::translate("ScaleOptionsForm", "Sliders"), m_colorByFrequencyGroup), "m_colorSliderLabels");
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* box : {m_colorPitchByFrequency, m_colorPianoLabels, m_colorStaffViewNotes, m_colorSliderLabels})
        boxes->addWidget(box);
    boxes->addStretch(1);
    grid->addLayout(boxes, 0, 0, 1, 3);
    label_7 = FormNaming::named(new QLabel(QCoreApplication::translate("ScaleOptionsForm", "Frequency Colormap:"), m_colorByFrequencyGroup), "label_7");
    m_pitchFrequencyColormap = FormNaming::named(new ColorSchemeCombo(m_colorByFrequencyGroup), "m_pitchFrequencyColormap");
    grid->addWidget(label_7, 1, 0);
    grid->addWidget(m_pitchFrequencyColormap, 1, 1, 1, 2);
    return m_colorByFrequencyGroup;
}

void ScaleOptionsDialog::setToolTips()
{
    const std::pair<QWidget*, const char*> tips[] = {
        {m_minNoteCombo, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Set lowest displayed note.")},
        {m_maxNoteCombo, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Set highest displayed note.")},
        {m_editSpinScaleMin, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Lowest displayed frequency")},
        {m_editSpinScaleMax, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Highest displayed frequency")},
        {m_scaleLinearButton, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Use the linear scale for frequencies and notes. All harmonics will have the same "
                              "distance to each other.")},
        {m_scaleLogButton, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Use the log scale for frequencies and notes. All keys on the piano will have the same size.")},
        {m_displayNote, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Display the nearest piano note next to each note slider label, and its difference in cents.")},
        {m_displayFrequency, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Display the frequency of each note slider label in Hertz.")},
        {m_sharpButton, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Use the sharp symbol as accidental.")},
        {m_sharpLabel, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Use the sharp symbol as accidental.")},
        {m_flatButton, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Use the flat symbol as accidental.")},
        {m_flatLabel, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Use the flat symbol as accidental.")},
        {m_editSpinConcertPitch, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Set the concert pitch that is used to calculate all note frequencies.")},
        {m_resetConcertPitch, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Reset the concert pitch to the standard 440 Hz.")},
        {m_pitchNotationList, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Select the notation system for the piano keys and note names.")},
        {m_drawTemperedButton, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Display background lines of the selected type.")},
        {m_backgroundLineType, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Choose what the background lines on the frequency scale represent: piano notes, "
                               "frequency-scale ticks, or fixed-Hz increments.")},
        {m_editSpinLineSpacing, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Set spacing between background lines in Hz.")},
        {m_colorPitchByFrequency, QT_TRANSLATE_NOOP("ScaleOptionsForm", "Color the displayed pitch line according to its frequency, using the colormap "
                                  "shown below.")},
    };
    for (const auto& [widget, tip] : tips)
        widget->setToolTip(QCoreApplication::translate("ScaleOptionsForm", tip));
}
