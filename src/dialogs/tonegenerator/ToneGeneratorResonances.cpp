#include "dialogs/tonegenerator/ToneGeneratorResonances.h"
#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/generator/PitchStepCurve.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/vowelchart/FormantPathTimeline2.h"
#include "widgets/FilterParamEditor.h"
#include "widgets/IconTile.h"
#include "widgets/NumericEditButton.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ToneGeneratorResonancesDetail {

QString tr(const char* text)
{
    return QCoreApplication::translate("ToneGeneratorResonances", text);
}

// The vowel chart's node tool icon, shown in the timeline's tip.
constexpr int vowelChartToolStrip = 11;
constexpr int nodeToolIconEntry = 3;
// Samples of the pitch-step curve whose step times place the nodes.
constexpr int pitchStepSamples = 1000;

Options::SkarnelOptions* engineOptions()
{
    AppEngine* engine = AppEngine::getRunning();
    return engine ? &engine->getOptions() : nullptr;
}

} // namespace ToneGeneratorResonancesDetail

using ToneGeneratorResonancesDetail::tr;

ToneGeneratorResonances::ToneGeneratorResonances(QWidget* parent, Options::ToneGeneratorOptions* toneProfile)
    : QWidget(parent)
    , profile(toneProfile)
{
    buildForm();
    editor = std::make_unique<FilterParamEditor>(&editorData, m_filterParamsTable, profile->formantModelType);
    m_filterParamsTable->setMinimumSize(300, 250);
    setRetainSizeWhenHidden(m_selectedNodeLabel, true, false);
    setRetainSizeWhenHidden(m_selectedNodeImage, true, false);
    m_formantPathTimeline->refresh();
    m_formantPathTimeline->update();
    m_formantPathTimeline->setToolTip(timelineToolTip());

    m_editSpinTransitionSmoothness->setToolTip(
        tr("Set how gradual the resonances will change from this resonance path node to the next."));
    m_editSpinTransitionSmoothness->setup(ToneGeneratorForm::unitPercent, 0, ToneGeneratorForm::linear, 0.0, 100.0,
                                          profile->transitionFraction, 1.0);
    m_editSpinTransitionSmoothness->button()->hide(); // typed or stepped only
    m_applyFormantFilter->setChecked(profile->applyFormantFilter);
    if (Options::SkarnelOptions* options = ToneGeneratorResonancesDetail::engineOptions())
        m_showSpectralEnvelope->setChecked(options->analyzerDisplayType->isResonanceCurveShown());

    m_showVowelChartButtonWin->hide();
    m_applyPitchTimeStepsWin->hide();
    m_showVowelChartButtonMac->setAttribute(Qt::WA_MacSmallSize);
    m_applyPitchTimeStepsMac->setAttribute(Qt::WA_MacSmallSize);

    const auto showVowelChart = [this] {
        if (vowelChartOpener)
            vowelChartOpener();
    };
    connect(m_showVowelChartButtonWin, &QAbstractButton::clicked, this, showVowelChart);
    connect(m_showVowelChartButtonMac, &QAbstractButton::clicked, this, showVowelChart);
    connect(m_applyPitchTimeStepsWin, &QAbstractButton::clicked, this, [this] { onLoadPitchSteps(); });
    connect(m_applyPitchTimeStepsMac, &QAbstractButton::clicked, this, [this] { onLoadPitchSteps(); });
    connect(m_showSpectralEnvelope, &QAbstractButton::clicked, this, [this](bool on) { onShowSpectralEnvelope(on); });
    connect(m_formantPathTimeline, &GraphWidget::selectedNodeChanged, this, [this] { onChangeSelectedFormantPathNode(); });
    connect(m_editSpinTransitionSmoothness, &NumericEditWidget::valueChanged, this,
            [this](double value) { onChangeSmoothnessValue(value); });
    connect(editor.get(), &FilterParamEditor::filterParamChanged, this, [this] { onChangeFormantValue(); });
    connect(editor.get(), &FilterParamEditor::allFilterParamsChanged, this, [this] { onChangeFormantValue(); });
    connect(editor.get(), &FilterParamEditor::filterModelChanged, this, [this](int model) { onChangeFormantModel(model); });
    connect(m_applyFormantFilter, &QAbstractButton::clicked, this, [this](bool on) { onApplyResonancesClicked(on); });
    buildMenu();
}

ToneGeneratorResonances::~ToneGeneratorResonances()
{
    // The editor works on the table and the data; it goes first.
    editor.reset();
}

void ToneGeneratorResonances::buildForm()
{
    using ToneGeneratorForm::named;
    setObjectName(QStringLiteral("ToneGeneratorResonances"));
    setWindowTitle(tr("Resonances"));
    resize(789, 430);

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    auto* column = new QVBoxLayout();

    auto* applyRow = new QHBoxLayout();
    m_applyFormantFilter = named(new QCheckBox(tr("Apply resonances"), this), "m_applyFormantFilter");
    m_applyFormantFilter->setToolTip(
        tr("If checked, the generated sound will be filtered through the current resonances specified here."));
    m_showVowelChartButtonWin = named(new QToolButton(this), "m_showVowelChartButtonWin");
    m_showVowelChartButtonWin->setText(tr("Show Vowel Chart"));
    m_showVowelChartButtonMac = named(new QPushButton(tr("Show Vowel Chart"), this), "m_showVowelChartButtonMac");
    applyRow->addWidget(m_applyFormantFilter);
    applyRow->addStretch();
    applyRow->addWidget(m_showVowelChartButtonWin);
    applyRow->addWidget(m_showVowelChartButtonMac);
    column->addLayout(applyRow);

    groupBox = named(new QGroupBox(tr("Timeline"), this), "groupBox");
    auto* groupLayout = new QVBoxLayout(groupBox);
    auto* nodeRow = new QHBoxLayout();
    m_selectedNodeLabel = named(new QLabel(tr("Selected:"), groupBox), "m_selectedNodeLabel");
    m_selectedNodeImage = named(new SelectedPathNodeImage(groupBox), "m_selectedNodeImage");
    m_selectedNodeTime = named(new QLabel(tr("(5.0 s)"), groupBox), "m_selectedNodeTime");
    nodeRow->addWidget(m_selectedNodeLabel);
    nodeRow->addWidget(m_selectedNodeImage);
    nodeRow->addWidget(m_selectedNodeTime);
    nodeRow->addStretch();
    groupLayout->addLayout(nodeRow);

    auto* smoothnessRow = new QHBoxLayout();
    m_transitionSmoothnessLabel =
        named(new QLabel(tr("Transition Smoothness:"), groupBox), "m_transitionSmoothnessLabel");
    m_editSpinTransitionSmoothness =
        named(new NumericEditWidget(groupBox), "m_editSpinTransitionSmoothness");
    m_applyPitchTimeStepsWin = named(new QToolButton(groupBox), "m_applyPitchTimeStepsWin");
    m_applyPitchTimeStepsWin->setText(tr("Load pitch steps"));
    m_applyPitchTimeStepsMac = named(new QPushButton(tr("Load pitch steps"), groupBox), "m_applyPitchTimeStepsMac");
    smoothnessRow->addWidget(m_transitionSmoothnessLabel);
    smoothnessRow->addWidget(m_editSpinTransitionSmoothness);
    smoothnessRow->addStretch();
    smoothnessRow->addWidget(m_applyPitchTimeStepsWin);
    smoothnessRow->addWidget(m_applyPitchTimeStepsMac);
    groupLayout->addLayout(smoothnessRow);

    m_formantPathTimeline = named(new FormantPathTimeline2(groupBox, profile, [this] { tellEngine(); }),
                                  "m_formantPathTimeline");
    // Its tip is a page of help; a screen reader names the strip by what it shows.
    m_formantPathTimeline->setAccessibleName(tr("Resonance path timeline"));
    groupLayout->addWidget(m_formantPathTimeline);
    column->addWidget(groupBox);

    auto* curveRow = new QHBoxLayout();
    m_showSpectralEnvelope = named(new QCheckBox(tr("Show resonance curve"), this), "m_showSpectralEnvelope");
    m_showSpectralEnvelope->setToolTip(
        tr("Create rulers for all active resonances on the Frequency Scale. You can then move the rulers there to "
           "change the current resonances. The Frequency Scale can also be zoomed for more precision."));
    m_manageCurveButton = named(new QPushButton(tr("Manage resonances"), this), "m_manageCurveButton");
    curveRow->addWidget(m_showSpectralEnvelope);
    curveRow->addStretch();
    curveRow->addWidget(m_manageCurveButton);
    column->addLayout(curveRow);
    column->addStretch();
    top->addLayout(column);

    m_filterParamsTable = named(new QTableWidget(this), "m_filterParamsTable");
    m_filterParamsTable->setAlternatingRowColors(true);
    m_filterParamsTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    top->addWidget(m_filterParamsTable, 1);

    setTabOrder(m_applyFormantFilter, m_showVowelChartButtonWin);
    setTabOrder(m_showVowelChartButtonWin, m_showVowelChartButtonMac);
    setTabOrder(m_showVowelChartButtonMac, m_editSpinTransitionSmoothness);
    setTabOrder(m_editSpinTransitionSmoothness, m_applyPitchTimeStepsWin);
    setTabOrder(m_applyPitchTimeStepsWin, m_applyPitchTimeStepsMac);
    setTabOrder(m_applyPitchTimeStepsMac, m_showSpectralEnvelope);
    setTabOrder(m_showSpectralEnvelope, m_manageCurveButton);
    setTabOrder(m_manageCurveButton, m_filterParamsTable);
}

void ToneGeneratorResonances::buildMenu()
{
    auto* menu = new QMenu(this);
    matchSmoothedSpectrumAction = menu->addAction(tr("Match smoothed spectrum"));
    loadDefaultResonancesAction = menu->addAction(tr("Load default resonances"));
    menu->addSeparator();
    resetBandwidthsAction = menu->addAction(tr("Reset Bandwiths"));
    resetGainsAction = menu->addAction(tr("Reset Gains"));
    m_manageCurveButton->setMenu(menu);

    connect(matchSmoothedSpectrumAction, &QAction::triggered, this, [this] { onMatchSmoothedSpectrum(); });
    connect(loadDefaultResonancesAction, &QAction::triggered, this, [] {
        if (AppEngine* engine = AppEngine::getRunning())
            engine->reloadToneGeneratorOptions(true);
    });
    connect(resetBandwidthsAction, &QAction::triggered, editor.get(), &FilterParamEditor::resetBandwidths);
    connect(resetGainsAction, &QAction::triggered, editor.get(), &FilterParamEditor::resetGains);
}

QString ToneGeneratorResonances::timelineToolTip() const
{
    using namespace ToneGeneratorResonancesDetail;
    const int side = fontMetrics().height();
    const QPixmap icon = IconTile::getInstance(vowelChartToolStrip).getIcon(nodeToolIconEntry).pixmap(side, side);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    const QString image = QStringLiteral("<img src='data:image/png;base64, %1'/>").arg(QString::fromLatin1(png.toBase64()));
    return tr("<p>Create resonance path nodes on the <strong>Vowel Chart</strong> to see them here.</p><p>Click on the "
              "%1 icon and then on the Vowel Chart to create new nodes.</p><p>Click on a node and then set its "
              "resonances.</p>")
        .arg(image);
}

void ToneGeneratorResonances::tellEngine()
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->notifyToneGeneratorChanged(this, false);
}

// ---- loading and saving ----

void ToneGeneratorResonances::loadData()
{
    const QScopedValueRollback<bool> loading(updating, true);
    {
        const QSignalBlocker applyBlocker(m_applyFormantFilter);
        const QSignalBlocker curveBlocker(m_showSpectralEnvelope);
        m_applyFormantFilter->setChecked(profile->applyFormantFilter);
        if (Options::SkarnelOptions* options = ToneGeneratorResonancesDetail::engineOptions())
            m_showSpectralEnvelope->setChecked(options->analyzerDisplayType->isResonanceCurveShown());
    }
    const FormantPathNode& node = profile->getSelectedNode();
    showFilters(node.filters, node.lipdiameter);
    // Rebuilds the nodes from the profile (kept while the user drags on the strip).
    m_formantPathTimeline->updateLayout();
    updateSelectedNodeDisplay();
}

void ToneGeneratorResonances::showFilters(const std::vector<Options::FilterParam>& filters, double lipDiameter)
{
    editorData.setNodes(filters, 0);
    shownLipDiameter = lipDiameter;
    editor->updateTable(profile->formantModelType, false);
    editor->scrollToRow(profile->numVisibleFilterParams);
}

void ToneGeneratorResonances::updateSelectedNodeDisplay()
{
    int index = -1;
    const FormantPathNode& node = profile->getSelectedNode(&index);
    if (index < 0) {
        m_selectedNodeImage->hide();
        m_selectedNodeTime->hide();
        m_editSpinTransitionSmoothness->setEnabled(false);
        return;
    }
    m_selectedNodeImage->color = QColor::fromRgb(node.color & 0xFFFFFFu);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    m_selectedNodeTime->setText(
        QStringLiteral("%1s").arg(locale.toString(profile->duration * node.timeFraction, 'f', 2)));
    {
        const QSignalBlocker blocker(m_editSpinTransitionSmoothness);
        m_editSpinTransitionSmoothness->setValue(node.smoothness);
    }
    m_selectedNodeImage->show();
    m_selectedNodeTime->show();
    m_selectedNodeImage->update();
    // The last node leads nowhere: its transition has nothing to reach.
    m_editSpinTransitionSmoothness->setEnabled(index < static_cast<int>(profile->Nodes.size()) - 1);
    showFilters(node.filters, node.lipdiameter);
}

void ToneGeneratorResonances::saveData()
{
    profile->applyFormantFilter = m_applyFormantFilter->isChecked();
    int index = -1;
    FormantPathNode& node = profile->getSelectedNode(&index);
    editorData.getNodes(node.filters);
    node.lipdiameter = shownLipDiameter;
    if (&node != &profile->DefaultNode)
        profile->DefaultNode.filters = node.filters;
    profile->DefaultNode.lipdiameter = node.lipdiameter;
    profile->syncNodeFilters();
}

// ---- listeners ----

void ToneGeneratorResonances::onToneGeneratorChanged(bool)
{
    loadData();
}

void ToneGeneratorResonances::optionsChanged()
{
    loadData();
}

// ---- handlers ----

void ToneGeneratorResonances::onChangeSelectedFormantPathNode()
{
    qDebug() << "onChangeSelectedFormantPathNode";
    updateSelectedNodeDisplay();
    tellEngine();
}

void ToneGeneratorResonances::onChangeSmoothnessValue(double value)
{
    qDebug() << "onChangeSmoothnessValue" << value;
    if (FormantPathNode* node = profile->selectedNodeOrNull())
        node->setTransition(value, 0.0);
    if (!updating)
        emit hasChanged();
}

void ToneGeneratorResonances::onChangeFormantValue()
{
    qDebug() << "onChangeFormantValue";
    saveData();
    tellEngine();
}

void ToneGeneratorResonances::onChangeFormantModel(int model)
{
    qDebug() << "onChangeFormantModel" << model;
    profile->setFormantModelType(model);
    if (!updating)
        emit hasChanged();
}

void ToneGeneratorResonances::onApplyResonancesClicked(bool on)
{
    // The switch shapes the sound: stored at once, so the next Generate and the live tone hear it
    // without waiting for a filter edit.
    profile->applyFormantFilter = on;
    if (!updating)
        emit hasChanged();
}

void ToneGeneratorResonances::onLoadPitchSteps()
{
    qDebug() << "onLoadPitchSteps";
    using ToneGeneratorResonancesDetail::pitchStepSamples;
    if (!profile->isPitchedFundamental()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Lumarel"),
                        tr("To use this button, select a stepwise fundamental pitch type."), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    PitchStepCurve curve;
    curve.build(pitchStepSamples, profile->returnToStart, profile->fundamentalType, &profile->CustomSteps, 100.0, 200.0,
                profile->transitionFraction);
    const double transition = (curve.transitionLength - 1.0) / (pitchStepSamples - 1.0);
    profile->setNodesFromTimes(curve.stepTimes, profile->transitionFraction, transition);
    if (AppEngine* engine = AppEngine::getRunning())
        engine->notifyToneGeneratorReplaced(nullptr);
}

void ToneGeneratorResonances::onMatchSmoothedSpectrum()
{
    qDebug() << "onMatchSmoothedSpectrum";
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr || !engine->hasCurrentFileSession())
        return;
    engine->getCurrentFileSession()->matchSmoothedSpectrum(*profile);
    tellEngine();
    m_filterParamsTable->scrollToBottom();
    loadData();
}

void ToneGeneratorResonances::onShowSpectralEnvelope(bool on)
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->setToneGeneratorMode(on);
}
