#include "dialogs/options/VibratoSettingsDialog.h"

#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/options/AnalyzerPageUpdate.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

namespace {

// Colour-table entries of the swatches.
constexpr int vibratoRateLineEntry = 86;
constexpr int vibratoExtentLineEntry = 87;
constexpr int meanPitchLineEntry = 19;
constexpr int backgroundLineEntry = 10;

// Unit codes of NumericEditWidget.
constexpr int vibratoUnitHz = 1;
constexpr int vibratoUnitCent = 4;
constexpr int vibratoUnitMs = 5;
constexpr int vibratoUnitStepsPerSecond = 9;
constexpr int vibratoLinearSlider = 0;
constexpr int vibratoLogSlider = 1;

ColorPanelButton2* vibratoSwatch(QWidget* parent, const char* name)
{
    auto* button = FormNaming::named(new ColorPanelButton2(parent), name);
    button->setText(QStringLiteral("col"));
    return button;
}

QString vibratoTooltip(const char* text)
{
    return QCoreApplication::translate("OptionsPage", text);
}

Options::SkarnelOptions& vibratoOptions()
{
    return Options::SkarnelOptions::getInstance();
}

} // namespace

VibratoSettingsDialog::VibratoSettingsDialog(QWidget* parent) : OptionsPage(parent)
{
    buildForm();
    QFont bold = m_displayVibratoView->font();
    bold.setWeight(QFont::Bold);
    m_displayVibratoView->setFont(bold);

    const Options::VibratoDisplaySettings& vibrato = vibratoOptions().vibratoDisplaySettings;
    m_rateFrom->setup(vibratoUnitHz, 2, vibratoLogSlider, 0, 100, vibrato.rateFrom, 0.1);
    m_rateTo->setup(vibratoUnitHz, 2, vibratoLogSlider, 0, 100, vibrato.rateTo, 0.1);
    m_extentFrom->setup(vibratoUnitCent, 0, vibratoLogSlider, 0, 1200, vibrato.extentFrom, 1);
    m_extentTo->setup(vibratoUnitCent, 0, vibratoLogSlider, 0, 1200, vibrato.extentTo, 1);
    m_meanInterval->setup(vibratoUnitMs, 0, vibratoLinearSlider, 1, 2000, vibrato.meanInterval * 1000.0, 1);
    m_minimumPeriod->setup(vibratoUnitMs, 0, vibratoLinearSlider, 1, 100, vibrato.minimumPeriod * 1000.0, 1);
    m_peakThreshold->setup(vibratoUnitCent, 1, vibratoLogSlider, 0, 100, vibrato.peakThreshold, 0.1);
    m_maxMeanStep->setup(vibratoUnitCent, 1, vibratoLogSlider, 0, 1200, vibrato.maxMeanStep, 1);
    m_vibratoTimeResolution->setup(vibratoUnitStepsPerSecond, 1, vibratoLinearSlider, 10, 200, 100, 1);

    m_rateFrom->setToolTip(vibratoTooltip("Lower bound of the vibrato-rate axis on the Vibrato view, in Hz."));
    m_rateTo->setToolTip(vibratoTooltip("Upper bound of the vibrato-rate axis on the Vibrato view, in Hz."));
    m_extentFrom->setToolTip(vibratoTooltip("Lower bound of the vibrato-extent axis on the Vibrato view, in cents."));
    m_extentTo->setToolTip(vibratoTooltip("Upper bound of the vibrato-extent axis on the Vibrato view, in cents."));
    m_meanInterval->setToolTip(vibratoTooltip("Sliding time window used to estimate the mean pitch around each vibrato cycle."));
    m_minimumPeriod->setToolTip(
        vibratoTooltip("Shortest cycle duration considered a vibrato cycle. Faster oscillations are ignored."));
    m_peakThreshold->setToolTip(vibratoTooltip("Minimum vibrato extent (in cents) required for a cycle to be detected."));
    m_maxMeanStep->setToolTip(vibratoTooltip("Maximum allowed change in mean pitch between consecutive cycles. Larger jumps "
                                      "break the vibrato into separate segments."));
    m_vibratoTimeResolution->setToolTip(vibratoTooltip("Number of vibrato analysis steps per second. Higher values give finer "
                                                "time resolution at the cost of more processing."));

    const Options::AnalyzerDisplayType& display = *vibratoOptions().analyzerDisplayType;
    m_displayVibratoView->setChecked(vibratoOptions().windowLayout.windowVisibility.isSet(Options::WindowVisibility::vibratoView));
    m_showRate->setChecked(vibrato.showRate);
    m_showExtent->setChecked(vibrato.showExtent);
    m_showMeanPitch->setChecked(display.isMeanPitchLineShown());
    m_showVibratoCycles->setChecked(display.getShowVibratoCycles());
    m_highlightCurrentCycle->setChecked(vibrato.highlightCurrentCycle);

    m_vibratoRateColor->setColorIndex(vibratoRateLineEntry);
    m_vibratoExtentColor->setColorIndex(vibratoExtentLineEntry);
    m_meanPitchColor->setColorIndex(meanPitchLineEntry);
    m_cyclesColor->setColorIndex(backgroundLineEntry);

    updateFrameEnabled();
    for (NumericEditWidget* edit : numericEdits())
        connect(edit, &NumericEditWidget::valueChanged, this, &VibratoSettingsDialog::SetModified);
    connect(m_displayVibratoView, &QCheckBox::clicked, this, [this] { updateFrameEnabled(); });
    connect(m_showRate, &QCheckBox::clicked, this, [this] { onRateClicked(); });
    connect(m_showExtent, &QCheckBox::clicked, this, [this] { onExtentClicked(); });
    for (QCheckBox* box : {m_showMeanPitch, m_showVibratoCycles, m_highlightCurrentCycle})
        connect(box, &QCheckBox::clicked, this, &VibratoSettingsDialog::SetModified);
    connect(m_defaultSettingsButton, &QPushButton::clicked, this, [this] { resetToDefaults(); });
}

VibratoSettingsDialog::~VibratoSettingsDialog() = default;

std::vector<NumericEditWidget*> VibratoSettingsDialog::numericEdits() const
{
    return {m_rateFrom,      m_rateTo,         m_extentFrom,  m_extentTo,           m_meanInterval,
            m_minimumPeriod, m_peakThreshold, m_maxMeanStep, m_vibratoTimeResolution};
}

void VibratoSettingsDialog::buildForm()
{
    setObjectName(QStringLiteral("VibratoSettingsDialog"));
    resize(398, 435);
    setWindowTitle(QCoreApplication::translate("VibratoSettingsDialog", "Form"));
    auto tr = [](const char* text) { return QCoreApplication::translate("VibratoSettingsDialog", text); };
    auto* outer = FormNaming::named(new QVBoxLayout(this), "verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(6, 6, 6, 0);

    auto* frameRow = new QHBoxLayout;
    m_vibratoViewFrame = FormNaming::named(new QFrame(this), "m_vibratoViewFrame");
    m_vibratoViewFrame->setFrameShape(QFrame::StyledPanel);
    m_vibratoViewFrame->setFrameShadow(QFrame::Plain);
    m_vibratoViewFrame->setLineWidth(1);
    frameRow->addWidget(m_vibratoViewFrame);
    frameRow->addStretch();
    outer->addLayout(frameRow);
    auto* frameBox = new QVBoxLayout(m_vibratoViewFrame);
    m_displayVibratoView = FormNaming::named(new QCheckBox(tr("Vibrato view"), m_vibratoViewFrame), "m_displayVibratoView");
    m_displayVibratoView->setToolTip(
        tr("<b>Vibrato view</b><br/>Display the vibrato view, which may contain the vibrato rate and/or extent."));
    frameBox->addWidget(m_displayVibratoView);
    auto* curves = new QGridLayout;
    label_2 = FormNaming::named(new QLabel(tr("from:"), m_vibratoViewFrame), "label_2");
    label_4 = FormNaming::named(new QLabel(tr("to:"), m_vibratoViewFrame), "label_4");
    curves->addWidget(label_2, 0, 4);
    curves->addWidget(label_4, 0, 6);
    m_showRate = FormNaming::named(new QCheckBox(tr("Rate"), m_vibratoViewFrame), "m_showRate");
    m_vibratoRateColor = vibratoSwatch(m_vibratoViewFrame, "m_vibratoRateColor");
    m_rateFrom = FormNaming::named(new NumericEditWidget(m_vibratoViewFrame), "m_rateFrom");
    m_rateTo = FormNaming::named(new NumericEditWidget(m_vibratoViewFrame), "m_rateTo");
    curves->addWidget(m_showRate, 1, 0);
    curves->addWidget(m_vibratoRateColor, 1, 2);
    curves->addWidget(m_rateFrom, 1, 4);
    curves->addWidget(m_rateTo, 1, 6);
    m_showExtent = FormNaming::named(new QCheckBox(tr("Extent"), m_vibratoViewFrame), "m_showExtent");
    m_vibratoExtentColor = vibratoSwatch(m_vibratoViewFrame, "m_vibratoExtentColor");
    m_extentFrom = FormNaming::named(new NumericEditWidget(m_vibratoViewFrame), "m_extentFrom");
    m_extentTo = FormNaming::named(new NumericEditWidget(m_vibratoViewFrame), "m_extentTo");
    curves->addWidget(m_showExtent, 3, 0);
    curves->addWidget(m_vibratoExtentColor, 3, 2);
    curves->addWidget(m_extentFrom, 3, 4);
    curves->addWidget(m_extentTo, 3, 6);
    frameBox->addLayout(curves);
    outer->addSpacing(6);

    auto* lines = new QGridLayout;
    m_showMeanPitch = FormNaming::named(new QCheckBox(tr("Show mean pitch"), this), "m_showMeanPitch");
    m_meanPitchColor = vibratoSwatch(this, "m_meanPitchColor");
    m_showVibratoCycles = FormNaming::named(new QCheckBox(tr("Show individual cycles"), this), "m_showVibratoCycles");
    m_cyclesColor = vibratoSwatch(this, "m_cyclesColor");
    m_highlightCurrentCycle = FormNaming::named(new QCheckBox(tr("Highlight current cycle"), this), "m_highlightCurrentCycle");
    m_highlightCurrentCycle->setToolTip(
        tr("If checked, the boundaries of the current cycle that is shown in the Statistics Panel will be "
           "highlighted. This setting only has an effect when individual cycles are shown and the Statistics Panel "
           "is active."));
    lines->addWidget(m_showMeanPitch, 0, 0);
    lines->addWidget(m_meanPitchColor, 0, 2);
    lines->addWidget(m_showVibratoCycles, 1, 0);
    lines->addWidget(m_cyclesColor, 1, 2);
    lines->addWidget(m_highlightCurrentCycle, 1, 4);
    lines->setColumnStretch(5, 1);
    outer->addLayout(lines);
    outer->addSpacing(6);

    auto* analysis = new QGridLayout;
    auto addRow = [&](int row, const char* labelName, const char* text, NumericEditWidget*& edit, const char* name) {
        analysis->addWidget(FormNaming::named(new QLabel(tr(text), this), labelName), row, 0);
        edit = FormNaming::named(new NumericEditWidget(this), name);
        analysis->addWidget(edit, row, 1);
    };
    addRow(0, "label_7", "Mean interval:", m_meanInterval, "m_meanInterval");
    addRow(2, "label", "Min. period:", m_minimumPeriod, "m_minimumPeriod");
    addRow(3, "label_3", "Min. extent:", m_peakThreshold, "m_peakThreshold");
    addRow(4, "label_6", "Max. mean step:", m_maxMeanStep, "m_maxMeanStep");
    analysis->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 0);
    addRow(6, "label_5", "Time Resolution:", m_vibratoTimeResolution, "m_vibratoTimeResolution");
    analysis->setColumnStretch(2, 1);
    outer->addLayout(analysis);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_defaultSettingsButton = FormNaming::named(new QPushButton(tr("Reset to defaults"), this), "m_defaultSettingsButton");
    buttonRow->addWidget(m_defaultSettingsButton);
    outer->addLayout(buttonRow);
    outer->addStretch();

    QWidget* order[] = {m_displayVibratoView, m_showRate,          m_rateFrom,           m_rateTo,
                        m_showExtent,         m_extentFrom,        m_extentTo,           m_showMeanPitch,
                        m_showVibratoCycles,  m_highlightCurrentCycle, m_meanInterval,   m_minimumPeriod,
                        m_peakThreshold,      m_maxMeanStep,       m_vibratoTimeResolution, m_defaultSettingsButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

std::string VibratoSettingsDialog::getHelpTopic() const
{
    return "ref-settings-display-vibrato";
}

void VibratoSettingsDialog::updateFromOptions()
{
    reloadValues();
    reloadCheckBoxes(false);
}

void VibratoSettingsDialog::customUIChanged()
{
    reloadValues();
}

void VibratoSettingsDialog::updateFrameEnabled()
{
    const bool on = m_displayVibratoView->isChecked();
    if (on && !m_showRate->isChecked() && !m_showExtent->isChecked()) {
        const QSignalBlocker blocker(m_showRate);
        m_showRate->setChecked(true);
    }
    for (QWidget* widget : m_vibratoViewFrame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (widget != m_displayVibratoView)
            widget->setEnabled(on);
    if (on)
        SetModified();
}

void VibratoSettingsDialog::onRateClicked()
{
    vibratoOptions().vibratoDisplaySettings.setShowRate(m_showRate->isChecked());
    reloadCheckBoxes(true);
    SetModified();
}

void VibratoSettingsDialog::onExtentClicked()
{
    vibratoOptions().vibratoDisplaySettings.setShowExtent(m_showExtent->isChecked());
    reloadCheckBoxes(true);
    SetModified();
}

void VibratoSettingsDialog::reloadCheckBoxes(bool updateViewBit)
{
    Options::SkarnelOptions& o = vibratoOptions();
    if (updateViewBit)
        o.syncVibratoBit();
    {
        const QSignalBlocker view(m_displayVibratoView);
        const QSignalBlocker rate(m_showRate);
        const QSignalBlocker extent(m_showExtent);
        m_displayVibratoView->setChecked(o.windowLayout.windowVisibility.isSet(Options::WindowVisibility::vibratoView));
        m_showRate->setChecked(o.vibratoDisplaySettings.showRate);
        m_showExtent->setChecked(o.vibratoDisplaySettings.showExtent);
    }
    updateFrameEnabled();
}

void VibratoSettingsDialog::reloadValues()
{
    const Options::SkarnelOptions& o = vibratoOptions();
    const Options::VibratoDisplaySettings& vibrato = o.vibratoDisplaySettings;
    m_rateFrom->setValue(vibrato.rateFrom);
    m_rateTo->setValue(vibrato.rateTo);
    m_extentFrom->setValue(vibrato.extentFrom);
    m_extentTo->setValue(vibrato.extentTo);
    m_meanInterval->setValue(vibrato.meanInterval * 1000.0);
    m_minimumPeriod->setValue(vibrato.minimumPeriod * 1000.0);
    m_peakThreshold->setValue(vibrato.peakThreshold);
    m_maxMeanStep->setValue(vibrato.maxMeanStep);
    m_vibratoTimeResolution->setValue(o.analyzerData.vibratoTimeResolution);
    const QSignalBlocker mean(m_showMeanPitch);
    const QSignalBlocker cycles(m_showVibratoCycles);
    const QSignalBlocker highlight(m_highlightCurrentCycle);
    m_showMeanPitch->setChecked(o.analyzerDisplayType->isMeanPitchLineShown());
    m_showVibratoCycles->setChecked(o.analyzerDisplayType->getShowVibratoCycles());
    m_highlightCurrentCycle->setChecked(vibrato.highlightCurrentCycle);
}

void VibratoSettingsDialog::resetToDefaults()
{
    Options::SkarnelOptions& o = vibratoOptions();
    o.vibratoDisplaySettings.setDefaults();
    o.analyzerData.vibratoTimeResolution = Options::AnalyzerData().vibratoTimeResolution;
    reloadValues();
    SetModified();
}

void VibratoSettingsDialog::OnOK()
{
    Options::SkarnelOptions& o = vibratoOptions();
    Options::VibratoDisplaySettings& vibrato = o.vibratoDisplaySettings;
    vibrato.rateFrom = m_rateFrom->value();
    vibrato.rateTo = m_rateTo->value();
    vibrato.extentFrom = m_extentFrom->value();
    vibrato.extentTo = m_extentTo->value();
    vibrato.meanInterval = m_meanInterval->value() / 1000.0;
    vibrato.peakThreshold = m_peakThreshold->value();
    vibrato.minimumPeriod = m_minimumPeriod->value() / 1000.0;
    vibrato.maxMeanStep = m_maxMeanStep->value();
    o.analyzerData.vibratoTimeResolution = m_vibratoTimeResolution->value();
    vibrato.highlightCurrentCycle = m_highlightCurrentCycle->isChecked();
    o.windowLayout.windowVisibility.setVibratoView(m_displayVibratoView->isChecked());
    vibrato.setShowRate(m_showRate->isChecked());
    vibrato.setShowExtent(m_showExtent->isChecked());
    o.analyzerDisplayType->setShowMeanPitchLine(m_showMeanPitch->isChecked());
    o.analyzerDisplayType->setShowVibratoCycles(m_showVibratoCycles->isChecked());
    if (isModified()) {
        clearModified();
        requestAnalyzerUpdate(4);
    }
}
