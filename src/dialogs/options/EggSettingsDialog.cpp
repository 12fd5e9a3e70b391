#include "dialogs/options/EggSettingsDialog.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/ColorSchemeComboModel.h"
#include "dialogs/options/AnalyzerPageUpdate.h"
#include "widgets/ColorSchemeCombo.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Colour-table entries of the swatches.
constexpr int eggAndAudioLineEntry = 90;
constexpr int derivativeLineEntry = 91;
constexpr int cqHistoryLineEntry = 98;
constexpr int dEggMinimumHistoryLineEntry = 99;
constexpr int dEggMaximumHistoryLineEntry = 100;

ColorPanelButton2* eggSwatch(QWidget* parent, const char* name)
{
    auto* button = FormNaming::named(new ColorPanelButton2(parent), name);
    button->setText(QStringLiteral("col"));
    return button;
}

void eggHideKeepingSize(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    widget->hide();
}

QFrame* eggPanelFrame(QWidget* parent, const char* name)
{
    auto* frame = FormNaming::named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QFrame* eggSunkenLine(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void eggMakeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setWeight(QFont::Bold);
    widget->setFont(font);
}

Options::SkarnelOptions& eggOptions()
{
    return Options::SkarnelOptions::getInstance();
}

} // namespace

EggSettingsDialog::EggSettingsDialog(QWidget* parent)
    : OptionsPage(parent), eggModel(std::make_unique<ColorSchemeComboModel>()),
      dEggModel(std::make_unique<ColorSchemeComboModel>())
{
    buildForm();
    for (QWidget* widget : {static_cast<QWidget*>(m_cyclePosCursor), static_cast<QWidget*>(m_cursorLineColor),
                            static_cast<QWidget*>(m_eggWavegramColor), static_cast<QWidget*>(m_dEggWavegramColor)})
        eggHideKeepingSize(widget);
    m_audioDelay->setup(5, 2, 0, -0.5, 9, 0, 0.1);
    m_eggWavegramColormap->setMinimumWidth(300);
    const Options::EggDisplaySettings& display = eggOptions().eggDisplaySettings;
    eggModel->attach(m_eggWavegramColormap, display.eggColorMap2);
    dEggModel->attach(m_dEggWavegramColormap, display.dEggColorMap);
    eggMakeBold(m_CQHistoryButton);
    eggMakeBold(m_shortTermAudioEggButton);
    m_smoothingRadius->setup(2, 2, 0, 0, 5, 0, 0.1);

    for (QCheckBox* box : {m_CQHistoryButton, m_eggHistoryWavegram, m_eggHistoryDEGGWavegram, m_eggHistoryCQ,
                           m_eggHistoryDEGGMax, m_eggHistoryDEGGMin, m_shortTermAudioEggButton, m_shortTermAudio,
                           m_shortTermAudioDerivative, m_shortTermEGG, m_shortTermDEGG, m_eggOnTop, m_usedEGGPeaks,
                           m_invertAudioDisplayPolarity, m_invertEGGDisplayPolarity})
        connect(box, &QCheckBox::clicked, this, &EggSettingsDialog::OnBnClicked);
    connect(m_smoothingRadius, &NumericEditWidget::valueChanged, this, &EggSettingsDialog::SetModified);
    connect(eggModel.get(), &ColorSchemeComboModel::currentSchemeChanged, this, &EggSettingsDialog::SetModified);
    connect(dEggModel.get(), &ColorSchemeComboModel::currentSchemeChanged, this, &EggSettingsDialog::SetModified);
    m_criterionLevelWidget->setup(2, 0, 0, 0, 100, 0, 1);
    connect(m_criterionLevelWidget, &NumericEditWidget::valueChanged, this, [](double percent) {
        eggOptions().lmOptions.criterionLevel = percent / 100.0;
        requestAnalyzerUpdate(2);
    });
    connect(m_showSecondaryShortTermEGG, &QCheckBox::clicked, this,
            &EggSettingsDialog::onShowSecondaryShortTermEGGClicked);
    // Both are written by OnOK, which only runs for a modified page: they count as edits so that a
    // change to them alone is not lost.
    connect(m_showSecondaryShortTermEGG, &QCheckBox::clicked, this, &EggSettingsDialog::SetModified);
    connect(m_audioDelay, &NumericEditWidget::valueChanged, this, &EggSettingsDialog::SetModified);
    connect(m_defaultSettingsButton, &QPushButton::clicked, this, &EggSettingsDialog::resetToDefaults);
    m_invertAudioDisplayPolarity->hide();
    m_invertEGGDisplayPolarity->hide();

    m_audioDelay->setToolTip(
        tr("Time offset applied to the audio signal to compensate for the delay between EGG and microphone recordings."));
    m_smoothingRadius->setToolTip(
        tr("Smoothing applied to the EGG signal before computing derivatives, as a percentage of the cycle length."));
    m_eggOnTop->setToolTip(tr("When checked, the EGG signal is drawn above the audio waveform on the short-term view; "
                              "otherwise the audio is drawn on top."));
    m_invertAudioDisplayPolarity->setToolTip(
        tr("Invert the displayed polarity of the audio waveform on the short-term view."));
    m_invertEGGDisplayPolarity->setToolTip(tr("Invert the displayed polarity of the EGG signal on the short-term view."));

    m_eggHistoryCQColor->setColorIndex(cqHistoryLineEntry);
    m_eggHistoryMaxColor->setColorIndex(dEggMaximumHistoryLineEntry);
    m_eggHistoryMinColor->setColorIndex(dEggMinimumHistoryLineEntry);
    m_audioLineColor->setColorIndex(eggAndAudioLineEntry);
    m_DAudioLineColor->setColorIndex(derivativeLineEntry);
    m_eggLineColor->setColorIndex(eggAndAudioLineEntry);
    m_DEGGLineColor->setColorIndex(derivativeLineEntry);
    loadControls();
}

EggSettingsDialog::~EggSettingsDialog()
{
    // The combo boxes point into the models' tables: let them go first.
    m_eggWavegramColormap->schemeTable = nullptr;
    m_dEggWavegramColormap->schemeTable = nullptr;
}

void EggSettingsDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EggSettingsDialog"));
    resize(660, 883);
    setWindowTitle(tr("Dialog"));
    auto* outer = FormNaming::named(new QVBoxLayout(this), "verticalLayout");
    outer->setContentsMargins(6, 6, 6, 0);
    auto* frames = FormNaming::named(new QHBoxLayout, "horizontalLayout_frames");
    frames->addWidget(buildHistoryFrame());
    frames->addWidget(buildShortTermFrame());
    outer->addLayout(frames);
    auto* groups = FormNaming::named(new QGridLayout, "gridLayout_groups");
    groups->setVerticalSpacing(12);
    buildGroups(groups);
    outer->addLayout(groups);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // "EGG on top" is not part of the form's order: it follows the reset button.
    QWidget* order[] = {m_CQHistoryButton, m_eggHistoryWavegram, m_eggHistoryDEGGWavegram, m_eggHistoryCQ,
                        m_eggHistoryDEGGMax, m_eggHistoryDEGGMin, m_showSecondaryShortTermEGG,
                        m_shortTermAudioEggButton, m_shortTermAudio, m_shortTermAudioDerivative, m_shortTermEGG,
                        m_shortTermDEGG, m_cyclePosCursor, m_audioDelay, m_invertAudioDisplayPolarity,
                        m_invertEGGDisplayPolarity, m_smoothingRadius, m_usedEGGPeaks, m_criterionLevelWidget,
                        m_eggWavegramColormap, m_dEggWavegramColormap, m_defaultSettingsButton, m_eggOnTop};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QFrame* EggSettingsDialog::buildHistoryFrame()
{
    QFrame* frame = eggPanelFrame(this, "frame_2");
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(6, 6, 6, 6);
    m_CQHistoryButton = FormNaming::named(new QCheckBox(tr("EGG History"), frame), "m_CQHistoryButton");
    m_CQHistoryButton->setToolTip(tr("<b>EGG History</b><br/>Display the EGG History, which shows a long-term "
                                     "view<br/>of the Closed Quotient (CQ) and/or the Wavegram."));
    box->addWidget(m_CQHistoryButton);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const QMargins standard = grid->contentsMargins();
    grid->setContentsMargins(11, 5, standard.right(), 0);
    m_eggHistoryWavegram = FormNaming::named(new QCheckBox(tr("EGG Wavegram"), frame), "m_eggHistoryWavegram");
    m_eggWavegramColor = eggSwatch(frame, "m_eggWavegramColor");
    m_eggHistoryDEGGWavegram = FormNaming::named(new QCheckBox(tr("dEGG Wavegram"), frame), "m_eggHistoryDEGGWavegram");
    m_dEggWavegramColor = eggSwatch(frame, "m_dEggWavegramColor");
    m_eggHistoryCQ = FormNaming::named(new QCheckBox(tr("Contact Quotient (CQ)"), frame), "m_eggHistoryCQ");
    m_eggHistoryCQColor = eggSwatch(frame, "m_eggHistoryCQColor");
    m_eggHistoryDEGGMax = FormNaming::named(new QCheckBox(tr("Close / dEGG Max"), frame), "m_eggHistoryDEGGMax");
    m_eggHistoryMaxColor = eggSwatch(frame, "m_eggHistoryMaxColor");
    m_eggHistoryDEGGMin = FormNaming::named(new QCheckBox(tr("Open / dEGG Min"), frame), "m_eggHistoryDEGGMin");
    m_eggHistoryMinColor = eggSwatch(frame, "m_eggHistoryMinColor");
    m_showSecondaryShortTermEGG =
        FormNaming::named(new QCheckBox(tr("Mini Short-Term EGG"), frame), "m_showSecondaryShortTermEGG");
    const std::pair<QWidget*, QWidget*> rows[] = {{m_eggHistoryWavegram, m_eggWavegramColor},
                                                  {m_eggHistoryDEGGWavegram, m_dEggWavegramColor},
                                                  {m_eggHistoryCQ, m_eggHistoryCQColor},
                                                  {m_eggHistoryDEGGMax, m_eggHistoryMaxColor},
                                                  {m_eggHistoryDEGGMin, m_eggHistoryMinColor}};
    int row = 0;
    for (const auto& [left, right] : rows) {
        grid->addWidget(left, row, 0);
        grid->addWidget(right, row, 1);
        ++row;
    }
    grid->addWidget(eggSunkenLine(frame, QFrame::HLine), 5, 0, 1, 2);
    grid->addWidget(m_showSecondaryShortTermEGG, 6, 0, 1, 2);
    box->addLayout(grid);
    box->addStretch();
    return frame;
}

QFrame* EggSettingsDialog::buildShortTermFrame()
{
    QFrame* frame = eggPanelFrame(this, "frame_3");
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(6, 6, 6, 6);
    m_shortTermAudioEggButton =
        FormNaming::named(new QCheckBox(tr("Short-Term Audio / EGG"), frame), "m_shortTermAudioEggButton");
    m_shortTermAudioEggButton->setToolTip(
        tr("<b>Short-Term Audio / EGG</b><br/>Display a short-term view of<br/>the Audio and EGG signal."));
    box->addWidget(m_shortTermAudioEggButton);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const QMargins standard = grid->contentsMargins();
    grid->setContentsMargins(11, 5, standard.right(), standard.bottom());
    m_shortTermAudio = FormNaming::named(new QCheckBox(tr("Audio"), frame), "m_shortTermAudio");
    m_audioLineColor = eggSwatch(frame, "m_audioLineColor");
    m_shortTermAudioDerivative = FormNaming::named(new QCheckBox(tr("Audio Derivative"), frame), "m_shortTermAudioDerivative");
    m_DAudioLineColor = eggSwatch(frame, "m_DAudioLineColor");
    m_shortTermEGG = FormNaming::named(new QCheckBox(tr("Electroglottograph (EGG)"), frame), "m_shortTermEGG");
    m_eggLineColor = eggSwatch(frame, "m_eggLineColor");
    m_shortTermDEGG = FormNaming::named(new QCheckBox(tr("EGG Derivative (dEGG)"), frame), "m_shortTermDEGG");
    m_DEGGLineColor = eggSwatch(frame, "m_DEGGLineColor");
    m_cyclePosCursor = FormNaming::named(new QCheckBox(tr("Cursor Line"), frame), "m_cyclePosCursor");
    m_cursorLineColor = eggSwatch(frame, "m_cursorLineColor");
    const std::pair<QWidget*, QWidget*> rows[] = {{m_shortTermAudio, m_audioLineColor},
                                                  {m_shortTermAudioDerivative, m_DAudioLineColor},
                                                  {m_shortTermEGG, m_eggLineColor},
                                                  {m_shortTermDEGG, m_DEGGLineColor},
                                                  {m_cyclePosCursor, m_cursorLineColor}};
    int row = 0;
    for (const auto& [left, right] : rows) {
        grid->addWidget(left, row, 0);
        grid->addWidget(right, row, 1);
        ++row;
    }
    grid->addWidget(eggSunkenLine(frame, QFrame::VLine), 0, 2, 4, 1);
    auto* delayColumn = new QVBoxLayout;
    delayColumn->addWidget(FormNaming::named(new QLabel(tr("Audio Delay:"), frame), "label_audioDelay"));
    m_audioDelay = FormNaming::named(new NumericEditWidget(frame), "m_audioDelay");
    delayColumn->addWidget(m_audioDelay);
    delayColumn->addStretch();
    grid->addLayout(delayColumn, 0, 3, 5, 1);
    grid->addWidget(eggSunkenLine(frame, QFrame::HLine), 6, 0, 1, 4);
    m_eggOnTop = FormNaming::named(new QCheckBox(tr("EGG on top"), frame), "m_eggOnTop");
    grid->addWidget(m_eggOnTop, 7, 0, 1, 4);
    box->addLayout(grid);
    box->addStretch();
    return frame;
}

void EggSettingsDialog::buildGroups(QGridLayout* groups)
{
    auto* signal = FormNaming::named(new QGroupBox(tr("Signal"), this), "groupBox_signal");
    auto* signalRow = new QHBoxLayout(signal);
    signalRow->setContentsMargins(6, 0, 6, 2);
    signalRow->addWidget(FormNaming::named(new QLabel(tr("Invert displayed polarity:"), signal), "label_invert"));
    m_invertAudioDisplayPolarity = FormNaming::named(new QCheckBox(tr("Audio"), signal), "m_invertAudioDisplayPolarity");
    m_invertEGGDisplayPolarity = FormNaming::named(new QCheckBox(tr("EGG"), signal), "m_invertEGGDisplayPolarity");
    signalRow->addWidget(m_invertAudioDisplayPolarity);
    signalRow->addWidget(m_invertEGGDisplayPolarity);
    signalRow->addWidget(FormNaming::named(new QLabel(tr("Smoothing radius:"), signal), "label_smoothingRadius"));
    m_smoothingRadius = FormNaming::named(new NumericEditWidget(signal), "m_smoothingRadius");
    signalRow->addWidget(m_smoothingRadius);
    signalRow->addStretch();
    groups->addWidget(signal, 0, 0);

    auto* cq = FormNaming::named(new QGroupBox(tr("Contact Quotient Determination"), this), "groupBox_CQ");
    auto* cqRow = new QHBoxLayout(cq);
    cqRow->setContentsMargins(6, 0, 6, 0);
    m_usedEGGPeaks = FormNaming::named(new QCheckBox(tr("Use dEGG peaks"), cq), "m_usedEGGPeaks");
    m_usedEGGPeaks->setToolTip(tr("If checked, use the peaks in the dEGG (the EGG slope) to estimate the glottal "
                                  "closing and opening positions in the glottal cycle.")
                               + QStringLiteral("\n")
                               + tr("If unchecked, the intersections of the EGG curve with the Criterion Level are "
                                    "used."));
    m_criterionLevelLabel = FormNaming::named(new QLabel(tr("Criterion Level:"), cq), "m_criterionLevelLabel");
    m_criterionLevelWidget = FormNaming::named(new NumericEditWidget(cq), "m_criterionLevelWidget");
    m_criterionLevelWidget->setToolTip(
        tr("<b>Criterion Level</b><br/>") + QStringLiteral("\n")
        + tr("The Criterion Level (or CL) is an imaginary line that is drawn across the EGG signal.<br/>")
        + QStringLiteral("\n")
        + tr("The parts of the signal above the CL line are counted as closed, and the parts below the line are "
             "counted as open."));
    cqRow->addWidget(m_usedEGGPeaks);
    cqRow->addWidget(m_criterionLevelLabel);
    cqRow->addWidget(m_criterionLevelWidget);
    cqRow->addStretch();
    groups->addWidget(cq, 1, 0);

    auto* wavegrams = FormNaming::named(new QGroupBox(tr("Wavegrams"), this), "groupBox_wavegrams");
    auto* wavegramGrid = new QGridLayout(wavegrams);
    wavegramGrid->setContentsMargins(6, 0, 6, 0);
    wavegramGrid->setVerticalSpacing(2);
    wavegramGrid->addWidget(FormNaming::named(new QLabel(tr("EGG Wavegram Colormap:"), wavegrams), "label_eggColormap"), 0, 0);
    m_eggWavegramColormap = FormNaming::named(new ColorSchemeCombo(wavegrams), "m_eggWavegramColormap");
    wavegramGrid->addWidget(m_eggWavegramColormap, 0, 1);
    wavegramGrid->addWidget(FormNaming::named(new QLabel(tr("dEGG Wavegram Colormap:"), wavegrams), "label_dEggColormap"), 1, 0);
    m_dEggWavegramColormap = FormNaming::named(new ColorSchemeCombo(wavegrams), "m_dEggWavegramColormap");
    wavegramGrid->addWidget(m_dEggWavegramColormap, 1, 1);
    wavegramGrid->setColumnStretch(2, 1);
    groups->addWidget(wavegrams, 2, 0);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_defaultSettingsButton = FormNaming::named(new QPushButton(tr("Reset to defaults"), this), "m_defaultSettingsButton");
    buttonRow->addWidget(m_defaultSettingsButton);
    groups->addLayout(buttonRow, 3, 0);
}

std::string EggSettingsDialog::getHelpTopic() const
{
    return "ref-settings-display-egg";
}

void EggSettingsDialog::updateFromOptions()
{
    // A pending edit is written before the controls show the stored values again.
    if (isModified())
        OnOK();
    eggModel->selectScheme(eggOptions().eggDisplaySettings.eggColorMap2);
    dEggModel->selectScheme(eggOptions().eggDisplaySettings.dEggColorMap);
    loadControls();
}

void EggSettingsDialog::loadControls()
{
    const Options::SkarnelOptions& o = eggOptions();
    const Options::EggDisplaySettings& display = o.eggDisplaySettings;
    const Options::WindowVisibility visibility = o.windowLayout.windowVisibility;
    const std::pair<QCheckBox*, bool> boxes[] = {
        {m_CQHistoryButton, visibility.isSet(Options::WindowVisibility::eggHistoryPane)},
        {m_eggHistoryCQ, display.eggHistoryShowCQ},
        {m_eggHistoryDEGGMax, display.eggHistoryShowMax},
        {m_eggHistoryDEGGMin, display.eggHistoryShowMin},
        {m_eggHistoryWavegram, display.eggHistoryShowWavegram},
        {m_eggHistoryDEGGWavegram, display.eggHistoryShowDEggWavegram},
        {m_shortTermAudioEggButton, visibility.isSet(Options::WindowVisibility::shortTermAudioPane)
                                        || visibility.isSet(Options::WindowVisibility::shortTermEggPane)},
        {m_shortTermAudio, display.displayShortTermAudio},
        {m_shortTermAudioDerivative, display.displayShortTermDAudio},
        {m_shortTermEGG, display.displayShortTermEgg},
        {m_shortTermDEGG, display.displayShortTermDEgg},
        {m_showSecondaryShortTermEGG, display.showSecondaryShortTermEgg},
        {m_eggOnTop, display.shortTermEggOnTop},
        {m_invertAudioDisplayPolarity, display.invertDisplayAudio},
        {m_invertEGGDisplayPolarity, display.invertDisplayEGG},
        {m_usedEGGPeaks, o.lmOptions.useDEGGPeaks},
    };
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // NumericEditWidget::setValue never signals.
    m_audioDelay->setValue(display.eggAudioDelay);
    m_smoothingRadius->setValue(o.lmOptions.smoothingRadius);
    m_criterionLevelWidget->setValue(o.lmOptions.criterionLevel * 100.0);
}

void EggSettingsDialog::resetToDefaults()
{
    eggOptions().lmOptions.setDefaults();
    const Options::EggDisplaySettings& display = eggOptions().eggDisplaySettings;
    eggModel->selectScheme(display.eggColorMap2);
    dEggModel->selectScheme(display.dEggColorMap);
    {
        const QSignalBlocker blocker(m_usedEGGPeaks);
        m_usedEGGPeaks->setChecked(eggOptions().lmOptions.useDEGGPeaks);
    }
    m_smoothingRadius->setValue(eggOptions().lmOptions.smoothingRadius);
    m_criterionLevelWidget->setValue(eggOptions().lmOptions.criterionLevel * 100.0);
    SetModified();
}

void EggSettingsDialog::OnBnClicked()
{
    SetModified();
}

void EggSettingsDialog::onShowSecondaryShortTermEGGClicked() {}

void EggSettingsDialog::OnOK()
{
    if (!isModified())
        return;
    Options::SkarnelOptions& o = eggOptions();
    Options::EggDisplaySettings& display = o.eggDisplaySettings;
    Options::WindowVisibility& visibility = o.windowLayout.windowVisibility;
    visibility.setEggHistoryPane(m_CQHistoryButton->isChecked());
    display.eggHistoryShowCQ = m_eggHistoryCQ->isChecked();
    display.eggHistoryShowMax = m_eggHistoryDEGGMax->isChecked();
    display.eggHistoryShowMin = m_eggHistoryDEGGMin->isChecked();
    display.eggHistoryShowWavegram = m_eggHistoryWavegram->isChecked();
    display.eggHistoryShowDEggWavegram = m_eggHistoryDEGGWavegram->isChecked();
    visibility.setBits13And14(m_shortTermAudioEggButton->isChecked());
    display.displayShortTermAudio = m_shortTermAudio->isChecked();
    display.displayShortTermDAudio = m_shortTermAudioDerivative->isChecked();
    display.displayShortTermEgg = m_shortTermEGG->isChecked();
    display.displayShortTermDEgg = m_shortTermDEGG->isChecked();
    display.showSecondaryShortTermEgg = m_showSecondaryShortTermEGG->isChecked();
    display.shortTermEggOnTop = m_eggOnTop->isChecked();
    display.eggAudioDelay = m_audioDelay->value();
    o.lmOptions.smoothingRadius = m_smoothingRadius->value();
    o.lmOptions.criterionLevel = m_criterionLevelWidget->value() / 100.0;
    o.lmOptions.useDEGGPeaks = m_usedEGGPeaks->isChecked();
    // An empty name means the colour-map table did not hold the stored map: keep the stored name.
    if (!eggModel->table.currentName.empty())
        display.eggColorMap2 = eggModel->table.currentName;
    if (!dEggModel->table.currentName.empty())
        display.dEggColorMap = dEggModel->table.currentName;
    display.invertDisplayAudio = m_invertAudioDisplayPolarity->isChecked();
    display.invertDisplayEGG = m_invertEGGDisplayPolarity->isChecked();
    // Cleared before the update: its change notification may reload the page.
    clearModified();
    requestAnalyzerUpdate(4);
}
