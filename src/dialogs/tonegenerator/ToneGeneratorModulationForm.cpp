// The form of the "Modulation" tab: the modifier tree on the left, the description of the selected
// row above the stack of its sub-pages (noise, sine wave, gradient, normalization, summary) on the
// right.
#include "dialogs/tonegenerator/ToneGeneratorModulation.h"

#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"

#include "widgets/ClickableLabel.h"
#include "widgets/NumericEditWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using ToneGeneratorForm::named;

namespace {

NumericEditWidget* field(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* edit = named(new NumericEditWidget(parent), name);
    if (!toolTip.isEmpty())
        edit->setToolTip(toolTip);
    return edit;
}

// Rows of "label: field", the field left-aligned, a stretch below.
QGridLayout* fieldGrid(QWidget* page, std::initializer_list<std::pair<QWidget*, QWidget*>> rows)
{
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (const auto& [label, edit] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, Qt::AlignLeft);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

} // namespace

void ToneGeneratorModulation::buildForm()
{
    setObjectName(QStringLiteral("ToneGeneratorModulation"));
    setWindowTitle(tr("Modulation"));
    resize(751, 373);
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout();
    auto* header = new QHBoxLayout();
    header->addWidget(new QLabel(tr("Modifiers:"), this));
    m_uncheckAll = named(new ClickableLabel(this), "m_uncheckAll");
    m_uncheckAll->setText(tr("uncheck all"));
    QFont bold = m_uncheckAll->font();
    bold.setBold(true);
    m_uncheckAll->setFont(bold);
    header->addWidget(m_uncheckAll);
    header->addStretch();
    left->addLayout(header);
    m_noiseTarget = named(new QTreeWidget(this), "m_noiseTarget");
    m_noiseTarget->setToolTip(tr("Select the modifiers to be applied to the fundamental signal."));
    m_noiseTarget->setColumnCount(2);
    m_noiseTarget->setHeaderHidden(true);
    m_noiseTarget->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_noiseTarget->setAlternatingRowColors(true);
    m_noiseTarget->setIndentation(16);
    m_noiseTarget->setUniformRowHeights(true);
    m_noiseTarget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_noiseTarget->setDropIndicatorShown(false);
    m_noiseTarget->setFixedWidth(width() / 2);
    left->addWidget(m_noiseTarget);
    top->addLayout(left);

    auto* right = new QVBoxLayout();
    m_breadCrumbLabel = named(new QLabel(this), "m_breadCrumbLabel");
    m_breadCrumbLabel->setTextFormat(Qt::RichText);
    right->addWidget(m_breadCrumbLabel);
    m_stackedWidget = named(new QStackedWidget(this), "m_stackedWidget");
    right->addWidget(m_stackedWidget, 1);
    top->addLayout(right, 1);

    // ---- noise ----
    m_noisePage = named(new QWidget(), "m_noisePage");
    m_editSpinNoiseFrequency =
        field(m_noisePage, "m_editSpinNoiseFrequency", tr("Frequency of the generated coherent noise."));
    m_editSpinNoiseAmplitude = field(
        m_noisePage, "m_editSpinNoiseAmplitude",
        tr("Amplitude of the generated noise. This value is the maximum amount by which the target parameter is "
           "modified.<br/>Frequency targets will be modified in cents (1 octave=1200 cents).<br/>Amplitude targets "
           "will be modified in percent."));
    m_editSpinNumHarmonics = field(m_noisePage, "m_editSpinNumHarmonics",
                                   tr("Number of overtones for the noise generator, for example to combine low "
                                      "frequency with high frequency noise."));
    m_editSpinLacunarity = field(m_noisePage, "m_editSpinLacunarity",
                                 tr("Lacunarity is the frequency ratio of successive overtones (equivalent to the "
                                    "<b>multiply by</b> setting for the overtone spacing of the fundamental)."));
    m_editSpinAmplitudeDBDelta = field(m_noisePage, "m_editSpinAmplitudeDBDelta",
                                       tr("The intensity reduction, in dB, for each successive overtone. This is "
                                          "equivalent to the <b>dB / Overtone</b> setting for the overtone amplitude."));
    fieldGrid(m_noisePage, {{new QLabel(tr("Frequency:"), m_noisePage), m_editSpinNoiseFrequency},
                            {new QLabel(tr("Range:"), m_noisePage), m_editSpinNoiseAmplitude},
                            {new QLabel(tr("Overtones:"), m_noisePage), m_editSpinNumHarmonics},
                            {new QLabel(tr("Lacunarity:"), m_noisePage), m_editSpinLacunarity},
                            {new QLabel(tr("dB Delta:"), m_noisePage), m_editSpinAmplitudeDBDelta}});

    // ---- sine wave ----
    m_sinePage = named(new QWidget(), "m_sinePage");
    m_editSpinSineFrequency =
        field(m_sinePage, "m_editSpinSineFrequency", tr("Frequency of the generated sine wave."));
    m_editSpinSineAmplitude = field(
        m_sinePage, "m_editSpinSineAmplitude",
        tr("Amplitude of the generated sine wave. This value is the amount by which the target parameter is "
           "modified.<br/>Frequency targets will be modified in cents (1 octave=1200 cents).<br/>Amplitude targets "
           "will be modified in percent."));
    fieldGrid(m_sinePage, {{new QLabel(tr("Frequency:"), m_sinePage), m_editSpinSineFrequency},
                           {new QLabel(tr("Amplitude:"), m_sinePage), m_editSpinSineAmplitude}});

    // ---- gradient ----
    m_gradientPage = named(new QWidget(), "m_gradientPage");
    QWidget* g = m_gradientPage;
    auto* grid = new QGridLayout(g);
    m_gradientTypeCombo = named(new QComboBox(g), "m_gradientTypeCombo");
    m_gradientTypeCombo->setToolTip(
        tr("Select the movement of the gradient curve between the <b>from</b> and the <b>to</b> values."));
    m_returnToStart = named(new QCheckBox(tr("return to start"), g), "m_returnToStart");
    m_returnToStart->setToolTip(tr("If checked, the gradient curve will move back to the <b>from</b> value after "
                                   "reaching the <b>to</b> value."));
    m_linButton = named(new QRadioButton(tr("lin (%)"), g), "m_linButton");
    m_logButton = named(new QRadioButton(tr("log"), g), "m_logButton");
    m_editSpinScaleMin = field(g, "m_editSpinScaleMin", tr("Set the value where the gradient curve starts."));
    m_editSpinScaleMax = field(g, "m_editSpinScaleMax", tr("Set the value where the gradient curve ends."));
    m_swapFromToButtonMac = named(new QPushButton(g), "m_swapFromToButtonMac");
    m_swapFromToButtonMac->setMaximumWidth(28);
    m_swapFromToButtonMac->setToolTip(tr("Swap from and to"));
    m_swapFromToButtonWin = named(new QToolButton(g), "m_swapFromToButtonWin");
    m_swapFromToButtonWin->setToolTip(tr("Swap from and to"));
    m_numStepsLabel = named(new QLabel(tr("Steps:"), g), "m_numStepsLabel");
    m_editSpinNumSteps = field(g, "m_editSpinNumSteps", QString());
    m_stepSizeLabel = named(new QLabel(tr("Size:"), g), "m_stepSizeLabel");
    m_editSpinStepSize = field(g, "m_editSpinStepSize", QString());
    m_effectiveRangeLabelPrefix = named(new QLabel(tr("Effective Range:"), g), "m_effectiveRangeLabelPrefix");
    m_effectiveRangeLabel = named(new QLabel(g), "m_effectiveRangeLabel");
    grid->addWidget(new QLabel(tr("Type:"), g), 0, 0);
    grid->addWidget(m_gradientTypeCombo, 0, 1, 1, 2);
    grid->addWidget(m_returnToStart, 0, 3);
    grid->addWidget(new QLabel(tr("Scale:"), g), 1, 0);
    auto* scale = new QHBoxLayout();
    scale->addWidget(m_linButton);
    scale->addWidget(m_logButton);
    scale->addStretch();
    grid->addLayout(scale, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("from:"), g), 2, 1);
    grid->addWidget(new QLabel(tr("to:"), g), 2, 3);
    grid->addWidget(new QLabel(tr("Range:"), g), 3, 0);
    grid->addWidget(m_editSpinScaleMin, 3, 1);
    auto* swap = new QHBoxLayout();
    swap->addWidget(m_swapFromToButtonMac);
    swap->addWidget(m_swapFromToButtonWin);
    grid->addLayout(swap, 3, 2);
    grid->addWidget(m_editSpinScaleMax, 3, 3);
    grid->addWidget(m_numStepsLabel, 4, 0);
    grid->addWidget(m_editSpinNumSteps, 4, 1);
    grid->addWidget(m_stepSizeLabel, 4, 2, Qt::AlignRight);
    grid->addWidget(m_editSpinStepSize, 4, 3);
    grid->addWidget(m_effectiveRangeLabelPrefix, 5, 0, Qt::AlignTop);
    grid->addWidget(m_effectiveRangeLabel, 5, 1, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(4, 1);

    // ---- normalization ----
    m_normalizationPage = named(new QWidget(), "m_normalizationPage");
    QWidget* n = m_normalizationPage;
    auto* normal = new QGridLayout(n);
    m_normalizeBeforeFilterButton =
        named(new QRadioButton(tr("Normalize before resonance filters"), n), "m_normalizeBeforeFilterButton");
    m_normalizeAfterFilterButton =
        named(new QRadioButton(tr("Normalize after resonance filters"), n), "m_normalizeAfterFilterButton");
    m_dontNormalizeButton = named(new QRadioButton(tr("Don't normalize"), n), "m_dontNormalizeButton");
    m_normalizationButtonGroup = new QButtonGroup(n);
    m_normalizationButtonGroup->setObjectName(QStringLiteral("m_normalizationButtonGroup"));
    for (QRadioButton* b : {m_normalizeBeforeFilterButton, m_normalizeAfterFilterButton, m_dontNormalizeButton})
        m_normalizationButtonGroup->addButton(b);
    m_targetMagnitudeLabel = named(new QLabel(tr("Level:"), n), "m_targetMagnitudeLabel");
    m_targetMagnitude = field(n, "m_targetMagnitude",
                              tr("Set the target level in decibel to which the volume should be normalized."));
    auto* line = new QFrame(n);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_compressDynamicRange = named(new QCheckBox(tr("Compress dynamic range"), n), "m_compressDynamicRange");
    m_compressDynamicRange->setToolTip(tr("If checked, the generated audio will be normalized over the given interval."));
    m_normalizationInterval = field(
        n, "m_normalizationInterval",
        tr("Select the time interval over which the volume should be normalized. A short interval means that the "
           "volume will be flattened, while a long interval will preserve the dynamic range."));
    normal->addWidget(m_normalizeBeforeFilterButton, 0, 0, 1, 3);
    normal->addWidget(m_normalizeAfterFilterButton, 1, 0, 1, 3);
    normal->addWidget(m_targetMagnitudeLabel, 2, 1);
    normal->addWidget(m_targetMagnitude, 2, 2, Qt::AlignLeft);
    normal->addWidget(m_dontNormalizeButton, 3, 0, 1, 3);
    normal->addWidget(line, 4, 0, 1, 4);
    normal->addWidget(m_compressDynamicRange, 5, 0, 1, 3);
    normal->addWidget(new QLabel(tr("Interval:"), n), 6, 1);
    normal->addWidget(m_normalizationInterval, 6, 2, Qt::AlignLeft);
    normal->setColumnMinimumWidth(0, 16);
    normal->setRowStretch(7, 1);
    normal->setColumnStretch(3, 1);

    m_summaryPage = named(new QWidget(), "m_summaryPage");
    for (QWidget* p : {m_noisePage, m_sinePage, m_gradientPage, m_normalizationPage, m_summaryPage})
        m_stackedWidget->addWidget(p);
    m_stackedWidget->setCurrentWidget(m_gradientPage);

    QWidget* order[] = {m_noiseTarget, m_editSpinNoiseFrequency, m_editSpinNoiseAmplitude, m_editSpinNumHarmonics,
                        m_editSpinLacunarity, m_editSpinAmplitudeDBDelta, m_editSpinSineFrequency,
                        m_editSpinSineAmplitude, m_gradientTypeCombo, m_returnToStart, m_linButton, m_logButton,
                        m_editSpinScaleMin, m_swapFromToButtonMac, m_swapFromToButtonWin, m_editSpinScaleMax,
                        m_editSpinNumSteps, m_editSpinStepSize, m_normalizeBeforeFilterButton,
                        m_normalizeAfterFilterButton, m_targetMagnitude, m_dontNormalizeButton,
                        m_compressDynamicRange, m_normalizationInterval};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
