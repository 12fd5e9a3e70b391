#include "dialogs/tonegenerator/ToneGeneratorModulation.h"

#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"

#include "widgets/ClickableLabel.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/ThemedStandaloneIconEngine.h"

#include "core/LocaleNumbers.h"

#include "Engine/generator/ModifierTargetTable.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <vector>

using namespace ToneGeneratorForm;
using Options::GradientParam;

namespace {

namespace Table = ModifierTargetTable;

constexpr int stepsType = 2;
constexpr double silenceDb = -150.0;

int kindOf(int row)
{
    return Table::isValidRow(row) ? Table::rows[row].kind : -1;
}

int targetOf(int row)
{
    return Table::isValidRow(row) ? Table::rows[row].paramIndex : Table::noParam;
}

bool isCheckableKind(int kind)
{
    return kind == Table::Irregularity || kind == Table::SineWithSubRows || kind == Table::SineLeaf
           || kind == Table::Gradient;
}

int rowOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

QString fixed(double value, int decimals)
{
    return systemLocaleNoGroupSeparator().toString(value, 'f', decimals);
}

// A level in dB; "-∞" at or below the silence floor.
QString decibels(double db, int decimals)
{
    return db <= silenceDb ? QStringLiteral("-\u221e") : fixed(db, decimals);
}

// 20·log10 of a ratio; "-∞" for a ratio at or below 0.
QString ratioInDb(double ratio)
{
    return ratio <= 0.0 ? QStringLiteral("-\u221e") : fixed(20.0 * std::log10(ratio), 2);
}

} // namespace

ToneGeneratorModulation::ToneGeneratorModulation(QWidget* parent, Options::ToneGeneratorOptions* options)
    : QWidget(parent), options(options)
{
    buildForm();
    m_swapFromToButtonMac->setAttribute(Qt::WA_MacSmallSize);
    m_swapFromToButtonWin->hide();
    swapButton = m_swapFromToButtonMac;
    swapButton->setIcon(themedIcon(QStringLiteral("swap@2x.png")));

    QWidget* pages[subPageCount] = {m_noisePage, m_sinePage, m_gradientPage, m_normalizationPage, m_summaryPage};
    for (int i = 0; i < subPageCount; ++i)
        pagePositions[static_cast<size_t>(i)] = m_stackedWidget->indexOf(pages[i]);

    QFont treeFont = m_noiseTarget->font();
    treeFont.setPointSize(12);
    m_noiseTarget->setFont(treeFont);
    m_gradientTypeCombo->addItem(tr("Straight line"), 0);
    m_gradientTypeCombo->addItem(tr("Bell curve"), 1);
    m_gradientTypeCombo->addItem(tr("Steps"), 2);
    buildTree();
    QFont linkFont = m_uncheckAll->font();
    linkFont.setPointSizeF(linkFont.pointSizeF() * 0.9);
    m_uncheckAll->setFont(linkFont);

    configureFields();
    connectHandlers();
    for (QWidget* w : {static_cast<QWidget*>(m_numStepsLabel), static_cast<QWidget*>(m_editSpinNumSteps),
                       static_cast<QWidget*>(m_stepSizeLabel), static_cast<QWidget*>(m_editSpinStepSize)})
        w->hide();
}

ToneGeneratorModulation::~ToneGeneratorModulation() = default;

QString ToneGeneratorModulation::modifierDescription(int row)
{
    static const char* const descriptions[Table::rowCount] = {
        QT_TR_NOOP("Apply modifiers to the fundamental frequency<br/>(the pitch) of the generated sound."),
        QT_TR_NOOP("Apply <b>irregularity</b> to the <b>pitch</b>."),
        QT_TR_NOOP("Apply a <b>sine wave</b> to the <b>pitch</b>."),
        QT_TR_NOOP("Apply modifiers to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the <b>pitch</b>."),
        QT_TR_NOOP("Apply a <b>gradient</b> to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>pitch</b>."),
        QT_TR_NOOP("Apply <b>irregularity</b> to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>pitch</b>."),
        QT_TR_NOOP("Apply a <b>sine wave</b> to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>pitch</b>."),
        QT_TR_NOOP("Apply modifiers to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the <b>pitch</b>."),
        QT_TR_NOOP("Apply a <b>gradient</b> to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>pitch</b>."),
        QT_TR_NOOP("Apply <b>irregularity</b> to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>pitch</b>."),
        QT_TR_NOOP("Apply a <b>sine wave</b> to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>pitch</b>."),
        QT_TR_NOOP("Select how the amplitude (the volume) of <br/>the generated sound will be normalized."),
        QT_TR_NOOP("Apply a <b>gradient</b> to the <b>volume</b>."),
        QT_TR_NOOP("Apply <b>irregularity</b> to the <b>volume</b>."),
        QT_TR_NOOP("Apply a <b>sine wave</b> to the <b>volume</b>."),
        QT_TR_NOOP("Apply modifiers to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the <b>volume</b>."),
        QT_TR_NOOP("Apply a <b>gradient</b> to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>volume</b>."),
        QT_TR_NOOP("Apply <b>irregularity</b> to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>volume</b>."),
        QT_TR_NOOP("Apply a <b>sine wave</b> to the <b>frequency</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>volume</b>."),
        QT_TR_NOOP("Apply modifiers to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the <b>volume</b>."),
        QT_TR_NOOP("Apply a <b>gradient</b> to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>volume</b>."),
        QT_TR_NOOP("Apply <b>irregularity</b> to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>volume</b>."),
        QT_TR_NOOP("Apply a <b>sine wave</b> to the <b>amplitude</b> of<br/>the <b>sine wave</b> applied to the "
                   "<b>volume</b>."),
    };
    return Table::isValidRow(row) ? tr(descriptions[row]) : QString();
}

void ToneGeneratorModulation::buildTree()
{
    const QString kindTexts[] = {tr("Frequency (Pitch)"), tr("Amplitude (Volume)"), tr("Irregularity"),
                                 tr("Sine Wave"),         tr("Sine Wave"),          tr("Frequency"),
                                 tr("Amplitude"),         tr("Gradient")};
    const int pageOfKind[] = {SummaryPage, NormalizationPage, NoisePage, SinePage,
                              SinePage,    SummaryPage,       SummaryPage, GradientPage};
    for (int row = 0; row < Table::rowCount; ++row) {
        const Table::Row& r = Table::rows[row];
        const bool top = !Table::isValidRow(r.parent);
        auto* item = top ? new QTreeWidgetItem(m_noiseTarget) : new QTreeWidgetItem(rowItems[r.parent]);
        item->setText(0, kindTexts[r.kind]);
        item->setData(0, Qt::UserRole, row);
        const size_t i = static_cast<size_t>(row);
        rowItems[i] = item;
        rowPages[i] = pagePositions[static_cast<size_t>(pageOfKind[r.kind])];
        rowCheckable[i] = isCheckableKind(r.kind);
        if (rowCheckable[i]) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, options->isModifierEnabled(row) ? Qt::Checked : Qt::Unchecked);
        }
        if (top) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
    }
    m_noiseTarget->collapseAll();
    for (int row = 0; row < Table::rowCount; ++row)
        if (!Table::isValidRow(Table::rows[row].parent))
            rowItems[static_cast<size_t>(row)]->setExpanded(true);
    for (int row = 0; row < Table::rowCount; ++row) {
        if (!options->isModifierEnabled(row))
            continue;
        for (QTreeWidgetItem* up = rowItems[static_cast<size_t>(row)]->parent(); up; up = up->parent())
            up->setExpanded(true);
    }
}

void ToneGeneratorModulation::configureFields()
{
    m_editSpinNoiseFrequency->setup(unitHz, 2, logarithmic, 0, 1000, 0, 1);
    m_editSpinNoiseAmplitude->setup(unitPercent, 2, linear, 0, 1200, 0, 0.1);
    m_editSpinNumHarmonics->setup(noUnit, 0, linear, 1, 20, 1, 1);
    m_editSpinLacunarity->setup(noUnit, 2, linear, 0, 10, 0, 0.1);
    m_editSpinAmplitudeDBDelta->setup(unitDb, 2, linear, -32, 32, 0, 1);
    const Options::SineWaveParam& pitchSine = options->findSineWaveParam(0);
    m_editSpinSineFrequency->setup(unitHz, 2, linear, 0, 20, pitchSine.frequency, 0.1);
    m_editSpinSineAmplitude->setup(unitCent, 0, linear, 0, 1200, pitchSine.amplitude, 1);
    m_editSpinScaleMin->setup(unitPercent, 0, linear, 1, 1000, 100, 1);
    m_editSpinScaleMax->setup(unitPercent, 0, linear, 1, 1000, 200, 1);
    m_editSpinNumSteps->setup(noUnit, 0, linear, 1, 100, 10, 1);
    m_editSpinStepSize->setup(noUnit, 2, linear, 0, 1, 0.1, 0.1);
    m_targetMagnitude->setup(unitDb, 1, linear, -100, 0, 0, 0.1);
    m_normalizationInterval->setup(unitSeconds, 2, logarithmic, 0, 120, 0, 0.1);
}

void ToneGeneratorModulation::connectHandlers()
{
    connect(m_uncheckAll, &ClickableLabel::clicked, this, &ToneGeneratorModulation::onUncheckAll);
    connect(m_noiseTarget, &QTreeWidget::currentItemChanged, this,
            &ToneGeneratorModulation::onCurrentModifierTargetChanged);
    connect(m_noiseTarget, &QTreeWidget::itemChanged, this, &ToneGeneratorModulation::onItemChanged);
    connect(m_editSpinNumHarmonics, &NumericEditWidget::valueChanged, this,
            &ToneGeneratorModulation::onChangeNumOvertones);
    for (NumericEditWidget* edit : {m_editSpinNoiseFrequency, m_editSpinNoiseAmplitude, m_editSpinNumHarmonics,
                                    m_editSpinLacunarity, m_editSpinAmplitudeDBDelta})
        connect(edit, &NumericEditWidget::valueChanged, this, &ToneGeneratorModulation::onChangeCurrentNoiseValues);
    for (NumericEditWidget* edit : {m_editSpinSineFrequency, m_editSpinSineAmplitude})
        connect(edit, &NumericEditWidget::valueChanged, this, &ToneGeneratorModulation::onChangeCurrentSineWaveValues);
    connect(m_gradientTypeCombo, &QComboBox::currentIndexChanged, this, &ToneGeneratorModulation::onChangeGradientType);
    connect(m_returnToStart, &QCheckBox::clicked, this, &ToneGeneratorModulation::onChangeCurrentGradientValues);
    connect(m_linButton, &QRadioButton::toggled, this, &ToneGeneratorModulation::onScaleToggled);
    const std::pair<NumericEditWidget*, int> gradientFields[] = {
        {m_editSpinScaleMin, 0}, {m_editSpinScaleMax, 1}, {m_editSpinNumSteps, 2}, {m_editSpinStepSize, 3}};
    for (const auto& [edit, which] : gradientFields)
        connect(edit, &NumericEditWidget::valueChanged, this, [this, which = which] {
            onChangeCurrentGradientValues2(which);
        });
    connect(swapButton, &QPushButton::clicked, this, &ToneGeneratorModulation::onSwapFromTo);
    connect(m_compressDynamicRange, &QCheckBox::clicked, this, &ToneGeneratorModulation::onCompressClicked);
    connect(m_normalizationButtonGroup, &QButtonGroup::buttonClicked, this,
            &ToneGeneratorModulation::onNormalizationModeClicked);
}

void ToneGeneratorModulation::reportChange()
{
    if (!isLoading)
        emit hasChanged();
}

// ---------------------------------------------------------------- tree

void ToneGeneratorModulation::onCurrentModifierTargetChanged(QTreeWidgetItem* item)
{
    qDebug() << "onCurrentModifierTargetChanged";
    const int row = rowOf(item);
    if (!Table::isValidRow(row))
        return;
    const int position = rowPages[static_cast<size_t>(row)];
    m_stackedWidget->setCurrentIndex(position);
    options->selectedModifier = row;
    m_breadCrumbLabel->setText(modifierDescription(row));
    options->applyModifierTo(row, *this);
    if (position == pagePositions[GradientPage])
        updateGradientTypeControls();
}

void ToneGeneratorModulation::onItemChanged(QTreeWidgetItem* item)
{
    const bool checked = item->checkState(0) == Qt::Checked;
    qDebug().noquote() << "item " + item->text(0) + " is now " + (checked ? "checked" : "not checked");
    const int row = rowOf(item);
    if (Table::isValidRow(row) && rowCheckable[static_cast<size_t>(row)]) {
        options->setModifierEnabled(row, checked);
        if (checked) {
            {
                // A modifier only acts when the modifiers it hangs under are on as well.
                const QSignalBlocker blocker(m_noiseTarget);
                for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
                    const int upRow = rowOf(up);
                    if (!Table::isValidRow(upRow) || !rowCheckable[static_cast<size_t>(upRow)])
                        continue;
                    up->setCheckState(0, Qt::Checked);
                    options->setModifierEnabled(upRow, true);
                }
            }
            m_noiseTarget->setCurrentItem(item);
        }
    }
    reportChange();
}

void ToneGeneratorModulation::onUncheckAll()
{
    options->disableAllModifiers();
    {
        const QSignalBlocker blocker(m_noiseTarget);
        for (int row = 0; row < Table::rowCount; ++row)
            if (rowCheckable[static_cast<size_t>(row)])
                rowItems[static_cast<size_t>(row)]->setCheckState(0, Qt::Unchecked);
    }
    reportChange();
}

void ToneGeneratorModulation::updateModifierTreeEnabled()
{
    const QSignalBlocker blocker(m_noiseTarget);
    const bool pitch = options->isToneWaveform();
    for (int row = 0; row < Table::rowCount; ++row) {
        int top = row;
        while (Table::isValidRow(Table::rows[top].parent))
            top = Table::rows[top].parent;
        if (top == 0)
            rowItems[static_cast<size_t>(row)]->setDisabled(!pitch);
    }
}

void ToneGeneratorModulation::loadData()
{
    qDebug() << "loadData";
    isLoading = true;
    const QSignalBlocker blocker(m_noiseTarget);
    const auto cleared = qScopeGuard([this] { isLoading = false; });
    const int mode = options->magnitudeType;
    QRadioButton* modeButton = mode == 0   ? m_normalizeAfterFilterButton
                               : mode == 2 ? m_dontNormalizeButton
                                           : m_normalizeBeforeFilterButton;
    modeButton->setChecked(true);
    m_targetMagnitude->setValue(options->fromMagnitude);
    m_targetMagnitude->setEnabled(mode != 2);
    m_normalizationInterval->setValue(options->normalizationInterval);
    m_compressDynamicRange->setChecked(options->compressDynamicRange);
    m_normalizationInterval->setEnabled(options->compressDynamicRange);
    if (Table::isValidRow(options->selectedModifier))
        m_noiseTarget->setCurrentItem(rowItems[static_cast<size_t>(options->selectedModifier)]);
    for (int row = 0; row < Table::rowCount; ++row)
        if (rowCheckable[static_cast<size_t>(row)])
            rowItems[static_cast<size_t>(row)]->setCheckState(0, options->isModifierEnabled(row) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
    updateModifierTreeEnabled();
    onCurrentModifierTargetChanged(m_noiseTarget->currentItem());
}

// ---------------------------------------------------------------- noise

void ToneGeneratorModulation::loadNoiseParam(int target)
{
    const Options::NoiseParam& p = options->findNoiseParam(target);
    const QSignalBlocker tree(m_noiseTarget);
    const QSignalBlocker b1(m_editSpinNoiseFrequency);
    const QSignalBlocker b2(m_editSpinNoiseAmplitude);
    const QSignalBlocker b3(m_editSpinNumHarmonics);
    const QSignalBlocker b4(m_editSpinLacunarity);
    const QSignalBlocker b5(m_editSpinAmplitudeDBDelta);
    if (Options::GradientParam::isCentParamIndex(target))
        m_editSpinNoiseAmplitude->setup(unitCent, 0, linear, 0, 2400, p.amplitude, 1);
    else
        m_editSpinNoiseAmplitude->setup(unitPercent, 2, linear, 0, 1000, p.amplitude, 0.1);
    m_editSpinNoiseFrequency->setValue(p.frequency);
    m_editSpinNumHarmonics->setValue(p.numOvertones);
    m_editSpinLacunarity->setValue(p.lacunarity);
    m_editSpinAmplitudeDBDelta->setValue(p.dbDelta);
    applyOvertoneRule();
}

void ToneGeneratorModulation::applyOvertoneRule()
{
    const bool overtones = m_editSpinNumHarmonics->value() > 1;
    m_editSpinLacunarity->setEnabled(overtones);
    m_editSpinAmplitudeDBDelta->setEnabled(overtones);
}

void ToneGeneratorModulation::onChangeNumOvertones()
{
    qDebug() << "onChangeNumOvertones";
    applyOvertoneRule();
    reportChange();
}

void ToneGeneratorModulation::onChangeCurrentNoiseValues()
{
    qDebug() << "onChangeCurrentNoiseValues";
    if (kindOf(options->selectedModifier) != Table::Irregularity)
        return;
    auto* p = static_cast<Options::NoiseParam*>(options->getOrCreateModifier(options->selectedModifier));
    p->frequency = m_editSpinNoiseFrequency->value();
    p->amplitude = m_editSpinNoiseAmplitude->value();
    p->numOvertones = static_cast<int>(m_editSpinNumHarmonics->value());
    p->lacunarity = m_editSpinLacunarity->value();
    p->dbDelta = m_editSpinAmplitudeDBDelta->value();
    reportChange();
}

// ---------------------------------------------------------------- sine wave

void ToneGeneratorModulation::loadSineWaveParam(int target)
{
    const Options::SineWaveParam& p = options->findSineWaveParam(target);
    m_editSpinSineFrequency->setValue(p.frequency);
    m_editSpinSineAmplitude->setValue(p.amplitude);
    const int unit = Options::GradientParam::isCentParamIndex(target) ? unitCent : target == 1 ? unitDb : unitPercent;
    m_editSpinSineAmplitude->spinBox()->setUnit(unit);
}

void ToneGeneratorModulation::onChangeCurrentSineWaveValues()
{
    qDebug() << "onChangeCurrentSineWaveValues";
    const int kind = kindOf(options->selectedModifier);
    if (kind != Table::SineWithSubRows && kind != Table::SineLeaf)
        return;
    auto* p = static_cast<Options::SineWaveParam*>(options->getOrCreateModifier(options->selectedModifier));
    p->frequency = m_editSpinSineFrequency->value();
    p->amplitude = m_editSpinSineAmplitude->value();
    reportChange();
}

// ---------------------------------------------------------------- gradient

GradientParam* ToneGeneratorModulation::selectedGradient()
{
    if (kindOf(options->selectedModifier) != Table::Gradient)
        return nullptr;
    return static_cast<GradientParam*>(options->getOrCreateModifier(options->selectedModifier));
}

GradientParam ToneGeneratorModulation::shownGradient() const
{
    GradientParam g = options->findGradientParam(targetOf(options->selectedModifier));
    g.row = options->selectedModifier;
    return g;
}

bool ToneGeneratorModulation::stepsSelected() const
{
    return m_gradientTypeCombo->currentData().toInt() == stepsType;
}

void ToneGeneratorModulation::loadGradientParam(int target)
{
    GradientParam g = options->findGradientParam(target);
    if (kindOf(options->selectedModifier) == Table::Gradient)
        g.row = options->selectedModifier;
    loadGradientValues(g);
    updateEffectiveRange(g);
    updateGradientTypeControls();
}

void ToneGeneratorModulation::loadGradientValues(const GradientParam& g)
{
    const QSignalBlocker b1(m_gradientTypeCombo);
    const QSignalBlocker b2(m_returnToStart);
    const QSignalBlocker b3(m_linButton);
    const QSignalBlocker b4(m_logButton);
    const QSignalBlocker b5(m_editSpinScaleMin);
    const QSignalBlocker b6(m_editSpinScaleMax);
    const QSignalBlocker b7(m_editSpinStepSize);
    const QSignalBlocker b8(m_editSpinNumSteps);
    const int typeIndex = m_gradientTypeCombo->findData(g.type);
    m_gradientTypeCombo->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);
    (g.isLog ? m_logButton : m_linButton)->setChecked(true);
    struct UnitLayout
    {
        int unit;
        int decimals;
        double low, high, stepLow, stepHigh;
    };
    const UnitLayout layout = g.unit() == GradientParam::Decibel ? UnitLayout{unitDb, 1, -150, 0, -150, 150}
                              : g.unit() == GradientParam::Cent  ? UnitLayout{unitCent, 0, -2400, 2400, -4800, 4800}
                                                                 : UnitLayout{unitPercent, 1, 0, 1000, -1000, 1000};
    m_editSpinScaleMin->setup(layout.unit, layout.decimals, linear, layout.low, layout.high, g.from, 1);
    m_editSpinScaleMax->setup(layout.unit, layout.decimals, linear, layout.low, layout.high, g.to, 1);
    m_editSpinStepSize->setup(layout.unit, layout.decimals + 1, logarithmic, layout.stepLow, layout.stepHigh,
                              g.stepSize, 0.1);
    const bool pitched = options->isPitchedFundamental();
    m_returnToStart->setChecked(pitched ? options->returnToStart : g.returnToStart);
    m_editSpinNumSteps->setValue(pitched ? options->pitchStepCount(100) : g.numSteps());
}

void ToneGeneratorModulation::updateGradientTypeControls()
{
    const bool steps = stepsSelected();
    for (QWidget* w : {static_cast<QWidget*>(m_numStepsLabel), static_cast<QWidget*>(m_editSpinNumSteps),
                       static_cast<QWidget*>(m_stepSizeLabel), static_cast<QWidget*>(m_editSpinStepSize)})
        w->setVisible(steps);
    if (steps) {
        const bool pitched = options->isPitchedFundamental();
        m_editSpinNumSteps->setEnabled(!pitched);
        m_returnToStart->setEnabled(!pitched);
        m_numStepsLabel->setText(pitched ? tr("Steps (from pitch):") : tr("Steps:"));
        const QString tip = pitched ? tr("Number of steps is determined by the Fundamental Pitch Type.")
                                    : tr("Number of discrete steps in the gradient.");
        m_numStepsLabel->setToolTip(tip);
        m_editSpinNumSteps->setToolTip(tip);
    } else {
        m_returnToStart->setEnabled(true);
    }
    updateLogButtonText();
}

void ToneGeneratorModulation::updateLogButtonText()
{
    GradientParam g = shownGradient();
    g.isLog = true;
    const int unit = g.unit();
    const QString text = unit == GradientParam::Decibel ? QStringLiteral("dB")
                         : unit == GradientParam::Cent  ? tr("cent")
                                                        : tr("%");
    m_logButton->setText(tr("log (%1)").arg(text));
}

void ToneGeneratorModulation::onChangeGradientType(int index)
{
    qDebug() << "onChangeGradientType" << index;
    if (GradientParam* g = selectedGradient())
        g->type = index >= 0 && index <= 2 ? index : 0;
    updateGradientTypeControls();
    onChangeCurrentGradientValues();
}

void ToneGeneratorModulation::onChangeCurrentGradientValues()
{
    qDebug() << "onChangeCurrentGradientValues";
    GradientParam* g = selectedGradientWithFlagsTaken();
    if (!g)
        return;
    if (g->type != stepsType)
        takeRangeAndStep(*g);
    updateEffectiveRange(*g);
    reportChange();
}

GradientParam* ToneGeneratorModulation::selectedGradientWithFlagsTaken()
{
    GradientParam* g = selectedGradient();
    if (g != nullptr) {
        g->returnToStart = m_returnToStart->isChecked();
        g->isLog = m_logButton->isChecked();
    }
    return g;
}

void ToneGeneratorModulation::takeRangeAndStep(GradientParam& g)
{
    g.setRange(m_editSpinScaleMin->value(), m_editSpinScaleMax->value());
    g.stepSize = m_editSpinStepSize->value();
}

void ToneGeneratorModulation::onScaleToggled(bool linearChecked)
{
    GradientParam* g = selectedGradient();
    if (!g)
        return;
    const int oldUnit = g->unit();
    const int steps = g->numSteps();
    g->isLog = !linearChecked;
    if (g->unit() != oldUnit) {
        g->changeUnitFrom(oldUnit);
        g->stepSize = steps > 0 ? (g->to - g->from) / steps : 0.0;
        loadGradientValues(*g);
        updateEffectiveRange(*g);
    }
    reportChange();
}

void ToneGeneratorModulation::onChangeCurrentGradientValues2(int which)
{
    qDebug() << "onChangeCurrentGradientValues2";
    GradientParam* g = selectedGradientWithFlagsTaken();
    if (!g)
        return;
    if (g->type == stepsType) {
        onChangeStepValues(which);
        return;
    }
    takeRangeAndStep(*g);
    updateEffectiveRange(*g);
    reportChange();
}

void ToneGeneratorModulation::onChangeStepValues(int which)
{
    GradientParam* g = selectedGradient();
    if (isLoading || !g)
        return;
    if (g->type != stepsType) {
        onChangeCurrentGradientValues();
        return;
    }
    options->applyGradientStepEdit(which, static_cast<int>(m_editSpinNumSteps->value()), m_editSpinScaleMin->value(),
                                   m_editSpinScaleMax->value(), m_editSpinStepSize->value());
    {
        isLoading = true;
        const auto cleared = qScopeGuard([this] { isLoading = false; });
        showStoredGradient(*g);
    }
    emit hasChanged();
}

void ToneGeneratorModulation::showStoredGradient(const GradientParam& g)
{
    m_editSpinScaleMin->setValue(g.from);
    m_editSpinScaleMax->setValue(g.to);
    m_editSpinStepSize->setValue(g.stepSize);
    m_editSpinNumSteps->setValue(options->isPitchedFundamental() ? options->pitchStepCount(100) : g.numSteps());
    updateEffectiveRange(g);
}

void ToneGeneratorModulation::onSwapFromTo()
{
    if (!selectedGradient())
        return;
    const double from = m_editSpinScaleMin->value();
    const double to = m_editSpinScaleMax->value();
    m_editSpinScaleMin->setValue(to);
    onChangeCurrentGradientValues2(0);
    m_editSpinScaleMax->setValue(from);
    onChangeCurrentGradientValues2(1);
}

void ToneGeneratorModulation::updateEffectiveRange(const GradientParam& gradient)
{
    GradientParam g = gradient;
    if (!Table::isValidRow(g.row))
        g.row = options->selectedModifier;
    const int row = g.row;
    const int target = targetOf(row);
    // The sine wave that this gradient's branch modulates: the pitch's or the volume's.
    const Options::SineWaveParam& sine = options->findSineWaveParam(row < 11 ? 0 : 1);
    QString first;
    QString second;
    switch (g.unit()) {
    case GradientParam::Decibel:
        first = tr("%1 dB to %2 dB").arg(decibels(g.from, 1), decibels(g.to, 1));
        break;
    case GradientParam::Cent:
        first = tr("%1 cent to %2 cent").arg(fixed(g.from, 0), fixed(g.to, 0));
        second = tr("(%1 Hz to %2 Hz)")
                     .arg(fixed(sine.frequency * std::exp2(g.from / 1200.0), 2),
                          fixed(sine.frequency * std::exp2(g.to / 1200.0), 2));
        break;
    default:
        first = tr("%1% to %2%").arg(fixed(g.from, 1), fixed(g.to, 1));
        if (target == 1)
            second = tr("(%1 to %2 dB)").arg(ratioInDb(g.from / 100.0), ratioInDb(g.to / 100.0));
        else if (target == 2 || target == 4)
            second = tr("(%1 Hz to %2 Hz)")
                         .arg(fixed(sine.frequency * g.from / 100.0, 2), fixed(sine.frequency * g.to / 100.0, 2));
        else if (target == 3)
            second = tr("(%1 cent to %2 cent)")
                         .arg(fixed(sine.amplitude * g.from / 100.0, 0), fixed(sine.amplitude * g.to / 100.0, 0));
        else if (target == 5)
            second = tr("(%1 to %2 dB)")
                         .arg(ratioInDb(sine.amplitude * g.from / 100.0), ratioInDb(sine.amplitude * g.to / 100.0));
        break;
    }
    m_effectiveRangeLabel->setText(second.isEmpty() ? first : first + QStringLiteral("<br/>") + second);
}

void ToneGeneratorModulation::refreshCurrentGradient()
{
    const int row = options->selectedModifier;
    if (Table::isValidRow(row) && rowPages[static_cast<size_t>(row)] == pagePositions[GradientPage])
        loadGradientParam(targetOf(row));
}

// ---------------------------------------------------------------- normalization

void ToneGeneratorModulation::onNormalizationModeClicked()
{
    m_targetMagnitude->setEnabled(!m_dontNormalizeButton->isChecked());
    reportChange();
}

void ToneGeneratorModulation::onCompressClicked()
{
    options->compressDynamicRange = m_compressDynamicRange->isChecked();
    m_normalizationInterval->setEnabled(options->compressDynamicRange);
    reportChange();
}

void ToneGeneratorModulation::saveNormalization()
{
    options->magnitudeType = m_normalizeBeforeFilterButton->isChecked() ? 1 : m_dontNormalizeButton->isChecked() ? 2 : 0;
    options->fromMagnitude = m_targetMagnitude->value();
    options->normalizationInterval = m_normalizationInterval->value();
    options->compressDynamicRange = m_compressDynamicRange->isChecked();
}
