#include "dialogs/options/AnalyzerInputOptionsDialog.h"

#include "Engine/analysis/Tartini3.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/StringTable.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/options/DeviceOptionsDialogParent.h"
#include "views/framework/WaitCursor.h"
#include "widgets/AdjustedComboBox.h"
#include "widgets/AdjustedPushButton2.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace AnalyzerInputDetail {
/// Fallback when neither a recording nor device options give a rate (a page without its sheet).
constexpr int fallbackSampleRate = 44100;
constexpr double maxRate = 1000.0;

/// Window types in list order (Bartlett second) with their texts.
struct WindowType
{
    int type;
    StringTable::StringID text;
};
const WindowType windowTypes[] = {
    {0, StringTable::STR_WINDOW_RECTANGLE},       {5, StringTable::STR_WINDOW_BARTLETT},
    {1, StringTable::STR_WINDOW_HAMMING},         {2, StringTable::STR_WINDOW_HANN},
    {3, StringTable::STR_WINDOW_BLACKMAN},        {4, StringTable::STR_WINDOW_NUTTAL},
    {6, StringTable::STR_WINDOW_BLACKMAN_NUTTALL}, {7, StringTable::STR_WINDOW_BLACKMAN_HARRIS},
    {8, StringTable::STR_WINDOW_DOLPH_CHEBYSHEV}, {9, StringTable::STR_WINDOW_FLAT_TOP},
    {10, StringTable::STR_WINDOW_HANN_POISSON},   {11, StringTable::STR_WINDOW_GAUSSIAN},
};

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// A text of the string table, or `fallback` while no table is installed.
QString text(StringTable::StringID id, const char* fallback)
{
    const QString t = tableText(id);
    return t.isEmpty() ? QString::fromLatin1(fallback) : t;
}

void selectData(QComboBox* box, int value)
{
    const QSignalBlocker block(box);
    const int index = box->findData(value);
    box->setCurrentIndex(index < 0 ? 0 : index);
}
} // namespace AnalyzerInputDetail

namespace Detail = AnalyzerInputDetail;

AnalyzerInputOptionsDialog::AnalyzerInputOptionsDialog(DeviceOptionsDialogParent* parent, QWidget* widgetParent)
    : OptionsPage(widgetParent)
    , SchemaEditorBase(analyzerDataSchemaTable)
    , sheet(parent)
    , data(Options::SkarnelOptions::getInstance().analyzerData)
    , pitchFilter(std::make_unique<tartini::Tartini3>())
{
    if (sheet != nullptr)
        deviceOptions = sheet->getDeviceOptionsManager();
    if (table.currentSchema == nullptr) {
        std::string name = "Default";
        table.storeSchema(name, data, false);
        table.setCurrentSchema(name);
    }
    buildForm();
    setToolTips();
    setTitleLabel(m_titleLabel);
    combo = schemeListCombo;
    fillSchemaCombo(false);
    for (FontStyleComboBox* box : {m_frequencyResolution, m_frequencyResolutionHD, m_pitchResolutionCombo})
        box->columnLayout = true;
    for (int e = Options::AnalyzerData::minTransformSizeExponent; e <= Options::AnalyzerData::maxTransformSizeExponent; ++e)
        pointSizes.push_back(1 << e);
    updateControls();

    connect(m_frequencyResolution, &QComboBox::activated, this, &AnalyzerInputOptionsDialog::onSpectrogramSizeChosen);
    connect(m_frequencyResolutionHD, &QComboBox::activated, this, &AnalyzerInputOptionsDialog::onSpectrumSizeChosen);
    connect(m_timeResolutionType, &QComboBox::activated, this, &AnalyzerInputOptionsDialog::onFormatChosen);
    connect(m_linkTimeWindows, &QCheckBox::toggled, this, &AnalyzerInputOptionsDialog::onLinkToggled);
    connect(m_updatesPerSecondCtrl, &NumericEditWidget::valueChanged, this,
            &AnalyzerInputOptionsDialog::onSpectrogramWindowEdited);
    connect(m_updatesPerSecondCtrl2, &NumericEditWidget::valueChanged, this,
            &AnalyzerInputOptionsDialog::onSpectrumWindowEdited);
    connect(m_pitchResolutionCombo, &QComboBox::activated, this, &AnalyzerInputOptionsDialog::onPitchWindowChosen);
    connect(m_windowFunction, &QComboBox::activated, this, &AnalyzerInputOptionsDialog::SetModified);
    for (NumericEditWidget* edit : {m_avgSpectrumPitchDuration, m_ltasTimeResolution, m_minimumClarity, m_minimumIntensity})
        connect(edit, &NumericEditWidget::valueChanged, this, &AnalyzerInputOptionsDialog::SetModified);
    for (NumericEditWidget* edit : {m_lowestFrequency, m_highestFrequency})
        connect(edit, &NumericEditWidget::valueChanged, this, &AnalyzerInputOptionsDialog::onFrequencyRangeEdited);
    connect(m_preferHarmonicFundamental, &QCheckBox::toggled, this, &AnalyzerInputOptionsDialog::SetModified);
    connect(schemeListCombo, &QComboBox::activated, this, [this] { onSchemaSelected(true); });
}

AnalyzerInputOptionsDialog::~AnalyzerInputOptionsDialog() = default;

void AnalyzerInputOptionsDialog::buildForm()
{
    using FormNaming::named;
    setObjectName(QStringLiteral("AnalyzerInputOptionsForm"));
    setWindowTitle(tr("Analyzer Settings"));
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout", .column = "verticalLayout_2"},
                                            QMargins(0, 0, 0, 0));
    QFrame* frame = framed.frame;
    QVBoxLayout* column = framed.column;

    m_titleLabel = named(new QLabel(tr("Analyzer Settings"), frame), "m_titleLabel");
    column->addWidget(m_titleLabel);

    // Spectral analysis.
    groupBox_spectral = named(new QGroupBox(tr("Spectral Analysis"), frame), "groupBox_spectral");
    column->addWidget(groupBox_spectral);
    auto* grid = named(new QGridLayout(groupBox_spectral), "gridLayout");
    grid->setVerticalSpacing(2);
    auto* label3 = named(new QLabel(tr("Spectrogram Resolution:"), groupBox_spectral), "label_3");
    m_frequencyResolution = named(new FontStyleComboBox(groupBox_spectral), "m_frequencyResolution");
    m_pointsPerTransform = named(new QLabel(tr("(8192 points per transform)"), groupBox_spectral), "m_pointsPerTransform");
    grid->addWidget(label3, 0, 0);
    grid->addWidget(m_frequencyResolution, 0, 1);
    grid->addWidget(m_pointsPerTransform, 0, 2);
    auto* labelHD = named(new QLabel(tr("Spectrum Resolution:"), groupBox_spectral), "label_spectrum_resolution");
    m_frequencyResolutionHD = named(new FontStyleComboBox(groupBox_spectral), "m_frequencyResolutionHD");
    m_pointsPerTransformHDCtrl =
        named(new QLabel(tr("(8192 points per transform)"), groupBox_spectral), "m_pointsPerTransformHDCtrl");
    grid->addWidget(labelHD, 1, 0);
    grid->addWidget(m_frequencyResolutionHD, 1, 1);
    grid->addWidget(m_pointsPerTransformHDCtrl, 1, 2);

    auto* windowGrid = named(new QGridLayout, "gridLayout_timeWindow");
    windowGrid->setVerticalSpacing(0);
    grid->addLayout(windowGrid, 3, 0, 1, 3);
    m_linkTimeWindows = named(new QCheckBox(tr("link time windows"), groupBox_spectral), "m_linkTimeWindows");
    m_spectrogramWindowLabel = named(new QLabel(tr("Spectrogram"), groupBox_spectral), "m_spectrogramWindowLabel");
    m_spectrumWindowLabel = named(new QLabel(tr("Spectrum"), groupBox_spectral), "m_spectrumWindowLabel");
    windowGrid->addWidget(m_linkTimeWindows, 0, 0);
    windowGrid->addWidget(m_spectrogramWindowLabel, 0, 2);
    windowGrid->addWidget(m_spectrumWindowLabel, 0, 3);
    auto* label2 = named(new QLabel(tr("FFT Time Window:"), groupBox_spectral), "label_2");
    m_timeResolutionType = named(new FontStyleComboBox(groupBox_spectral), "m_timeResolutionType");
    m_timeResolutionType->addItem(tr("Updates per Second"), 0);
    m_timeResolutionType->addItem(tr("Milliseconds"), 1);
    m_timeResolutionType->addItem(tr("Maximum Frequency Resolution"), 2);
    m_updatesPerSecondCtrl = named(new NumericEditWidget(groupBox_spectral), "m_updatesPerSecondCtrl");
    m_updatesPerSecondCtrl2 = named(new NumericEditWidget(groupBox_spectral), "m_updatesPerSecondCtrl2");
    windowGrid->addWidget(label2, 1, 0);
    windowGrid->addWidget(m_timeResolutionType, 1, 1);
    windowGrid->addWidget(m_updatesPerSecondCtrl, 1, 2);
    windowGrid->addWidget(m_updatesPerSecondCtrl2, 1, 3);
    m_samplesPerBufferCtrl =
        named(new QLabel(tr("updates / second (83 ms, 3680 samples)"), groupBox_spectral), "m_samplesPerBufferCtrl");
    m_samplesPerBufferCtrl->setContentsMargins(10, 0, 0, 0);
    windowGrid->addWidget(m_samplesPerBufferCtrl, 2, 1, 1, 3);

    auto* wfLabel = named(new QLabel(tr("FFT-Window Function:"), groupBox_spectral), "m_wf_type");
    m_windowFunction = named(new FontStyleComboBox(groupBox_spectral), "m_windowFunction");
    m_windowFunction->setMinimumWidth(75);
    m_windowFunction->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const Detail::WindowType& w : Detail::windowTypes)
        m_windowFunction->addItem(tableText(w.text), w.type);
    grid->addWidget(wfLabel, 5, 0);
    grid->addWidget(m_windowFunction, 5, 1);

    auto* avgRow = named(new QHBoxLayout, "horizontalLayout_avg");
    auto* avgLabel = named(new QLabel(tr("Spectrum Averaging:"), groupBox_spectral), "m_avgSpectrumLeftLabel");
    m_avgSpectrumPitchDuration = named(new NumericEditWidget(groupBox_spectral), "m_avgSpectrumPitchDuration");
    m_ltasResolutionLabel = named(new QLabel(tr("LTAS Overlap:"), groupBox_spectral), "m_ltasResolutionLabel");
    m_ltasTimeResolution = named(new NumericEditWidget(groupBox_spectral), "m_ltasTimeResolution");
    grid->addWidget(avgLabel, 7, 0);
    grid->addLayout(avgRow, 7, 1, 1, 2);
    avgRow->addWidget(m_avgSpectrumPitchDuration);
    avgRow->addWidget(m_ltasResolutionLabel);
    avgRow->addWidget(m_ltasTimeResolution);
    avgRow->addStretch(1);
    m_ltasResolutionLabel->hide();
    m_ltasTimeResolution->hide();
    // The first columns of both grids line up.
    const int firstColumn = std::max(label3->sizeHint().width(), label2->sizeHint().width());
    grid->setColumnMinimumWidth(0, firstColumn);
    windowGrid->setColumnMinimumWidth(0, firstColumn);

    // Pitch detection.
    groupBox_pitch = named(new QGroupBox(tr("Pitch Detection"), frame), "groupBox_pitch");
    column->addWidget(groupBox_pitch);
    auto* pitchGrid = named(new QGridLayout(groupBox_pitch), "gridLayout_pitch");
    pitchGrid->setVerticalSpacing(2);
    auto* pitchLabel = named(new QLabel(tr("Pitch Detection Time Window:"), groupBox_pitch), "m_pitchLabel");
    m_pitchResolutionCombo = named(new FontStyleComboBox(groupBox_pitch), "m_pitchResolutionCombo");
    m_pitchSamplesPerBufferCtrl = named(new QLabel(tr("updates / second"), groupBox_pitch), "m_pitchSamplesPerBufferCtrl");
    pitchGrid->addWidget(pitchLabel, 0, 0);
    pitchGrid->addWidget(m_pitchResolutionCombo, 0, 1);
    pitchGrid->addWidget(m_pitchSamplesPerBufferCtrl, 0, 2, 1, 2);
    auto* label6 = named(new QLabel(tr("Frequency range to detect:"), groupBox_pitch), "label_6");
    m_lowestFrequency = named(new NumericEditWidget(groupBox_pitch), "m_lowestFrequency");
    auto* label8 = named(new QLabel(tr("to"), groupBox_pitch), "label_8");
    m_highestFrequency = named(new NumericEditWidget(groupBox_pitch), "m_highestFrequency");
    pitchGrid->addWidget(label6, 1, 0);
    pitchGrid->addWidget(m_lowestFrequency, 1, 1);
    pitchGrid->addWidget(label8, 1, 2);
    pitchGrid->addWidget(m_highestFrequency, 1, 3);
    auto* label7 = named(new QLabel(tr("Minimum Clarity:"), groupBox_pitch), "label_7");
    m_minimumClarity = named(new NumericEditWidget(groupBox_pitch), "m_minimumClarity");
    auto* label5 = named(new QLabel(tr("Minimum Intensity:"), groupBox_pitch), "label_5");
    m_minimumIntensity = named(new NumericEditWidget(groupBox_pitch), "m_minimumIntensity");
    pitchGrid->addWidget(label7, 2, 0);
    pitchGrid->addWidget(m_minimumClarity, 2, 1);
    pitchGrid->addWidget(label5, 2, 2);
    pitchGrid->addWidget(m_minimumIntensity, 2, 3);
    m_preferHarmonicFundamental =
        named(new QCheckBox(tr("prefer harmonic fundamental"), groupBox_pitch), "m_preferHarmonicFundamental");
    pitchGrid->addWidget(m_preferHarmonicFundamental, 3, 0, 1, 4);
    pitchGrid->setColumnStretch(4, 1);

    // Profiles.
    auto* profileRow = named(new QHBoxLayout, "horizontalLayout_profile");
    column->addLayout(profileRow);
    auto* label9 = named(new QLabel(tr("Profile:"), frame), "label_9");
    schemeListCombo = named(new AdjustedComboBox(frame), "schemeListCombo");
    m_manageProfileButton = named(new AdjustedPushButton2(frame), "m_manageProfileButton");
    m_manageProfileButton->setText(tr("Manage Profile"));
    profileRow->addWidget(label9);
    profileRow->addWidget(schemeListCombo, 1);
    profileRow->addWidget(m_manageProfileButton);
    column->addStretch(1);

    m_manageMenu = new QMenu(this);
    connect(m_manageMenu->addAction(tr("Reload")), &QAction::triggered, this, &AnalyzerInputOptionsDialog::onReloadProfile);
    connect(m_manageMenu->addAction(tr("Save")), &QAction::triggered, this, &AnalyzerInputOptionsDialog::onSaveProfile);
    connect(m_manageMenu->addAction(tr("Rename / Copy")), &QAction::triggered, this,
            &AnalyzerInputOptionsDialog::onRenameProfile);
    connect(m_manageMenu->addAction(tr("Delete")), &QAction::triggered, this, &AnalyzerInputOptionsDialog::onDeleteProfile);
    m_manageProfileButton->setMenu(m_manageMenu);

    m_avgSpectrumPitchDuration->setup(5, 0, 1, 0, 2000, 200, 1);
    m_ltasTimeResolution->setup(9, 1, 0, 1, 25, 10, 1);
    m_lowestFrequency->setup(1, 0, 1, 0, 20000, 65, 1);
    m_highestFrequency->setup(1, 0, 1, 0, 20000, 1400, 1);
    m_minimumClarity->setup(2, 1, 0, 0, 100, 50, 1);
    m_minimumIntensity->setup(3, 1, 0, -100, 0, -50, 1);

    setTabOrder(m_frequencyResolution, m_frequencyResolutionHD);
    setTabOrder(m_frequencyResolutionHD, m_timeResolutionType);
    setTabOrder(m_timeResolutionType, m_updatesPerSecondCtrl);
    setTabOrder(m_updatesPerSecondCtrl, m_windowFunction);
    setTabOrder(m_windowFunction, m_avgSpectrumPitchDuration);
    setTabOrder(m_avgSpectrumPitchDuration, m_ltasTimeResolution);
    setTabOrder(m_ltasTimeResolution, m_pitchResolutionCombo);
    setTabOrder(m_pitchResolutionCombo, m_lowestFrequency);
    setTabOrder(m_lowestFrequency, m_highestFrequency);
    setTabOrder(m_highestFrequency, m_minimumClarity);
    setTabOrder(m_minimumClarity, m_minimumIntensity);
    setTabOrder(m_minimumIntensity, m_preferHarmonicFundamental);
    setTabOrder(m_preferHarmonicFundamental, schemeListCombo);
    setTabOrder(schemeListCombo, m_manageProfileButton);
}

void AnalyzerInputOptionsDialog::setToolTips()
{
    m_frequencyResolution->setToolTip(
        tr("<b>Frequency Resolution = Analyzer Accuracy</b><br/>Difference in Hertz between two frequencies that the "
           "analyzer can distinguish.<br/>")
        + QStringLiteral("<b><font color=\"red\">") + tr("Caution:") + QStringLiteral("</font></b>")
        + tr(" High accuracy requires more processing power and can slow down your computer."));
    m_frequencyResolutionHD->setToolTip(
        tr("<b>Spectrum Frequency Resolution</b><br/>The spectrum on the short-term view can use a higher frequency "
           "resolution<br/>than the spectrogram to enable very high precision measurements without<br/>slowing down "
           "the computer too much."));
    m_timeResolutionType->setToolTip(
        tr("<b>Time Window Format</b><br/>Specifies how the spectrum time window is entered: as updates per "
           "second,<br/>milliseconds, or maximum duration for the selected frequency resolution.<br/>This determines "
           "the tradeoff between temporal and frequency resolution."));
    const QString windowTip =
        tr("<b>Spectrum Time Window Value</b><br/>Determines the effective time window from which each spectrum is "
           "calculated.<br/>More updates per second give better time resolution but lower frequency accuracy,<br/>"
           "while fewer updates per second give better frequency accuracy but lower time resolution.");
    m_updatesPerSecondCtrl->setToolTip(windowTip);
    m_updatesPerSecondCtrl2->setToolTip(windowTip);
    m_linkTimeWindows->setToolTip(
        tr("When checked, the spectrogram and spectrum share the same time window. Uncheck to set the spectrum time "
           "window independently for higher temporal precision in the short-term view."));
    m_windowFunction->setToolTip(tr("The window function is applied to each buffer to reduce frequency leakage. Refer "
                                    "to the documentation for more details."));
    m_avgSpectrumPitchDuration->setToolTip(
        tr("<b>Spectrum Averaging Duration</b><br/>The spectrum is averaged over this sliding time window during "
           "recording<br/>and playback to reduce flickering. Shorter durations are more responsive<br/>to sudden "
           "changes but flicker more, while longer durations are more stable."));
    m_ltasTimeResolution->setToolTip(
        tr("<b>Long Term Average Spectrum Overlap</b><br/>Determines the number of spectral slices per second from "
           "which the LTAS<br/>is calculated as the average over the selected time range."));
    m_pitchResolutionCombo->setToolTip(
        tr("<b>Pitch Detection Time Window</b><br/>Displays the pitch detection time window as number of samples and "
           "the<br/>minimum detectable frequency. Longer time windows allow detection of<br/>lower frequencies but "
           "reduce temporal resolution."));
    m_lowestFrequency->setToolTip(
        tr("<b>Lowest Frequency</b><br/>The pitch detection will ignore frequencies below this value,<br/>which helps "
           "avoid false detections from low-frequency noise."));
    m_highestFrequency->setToolTip(
        tr("<b>Highest Frequency</b><br/>The pitch detection will ignore frequencies above this value,<br/>which helps "
           "avoid false detections from high-frequency noise."));
    m_minimumClarity->setToolTip(
        tr("<b>Minimum Clarity Threshold</b><br/>Sets the minimum clarity value required for accepting pitch detection "
           "results<br/>as valid. Higher values require more confident detections."));
    m_minimumIntensity->setToolTip(
        tr("<b>Minimum Intensity Threshold</b><br/>Sets the minimum signal intensity (in dB) required for accepting "
           "pitch<br/>detection results as valid. Helps ignore weak signals and background noise."));
    m_preferHarmonicFundamental->setToolTip(
        tr("<b>Prefer Harmonic Fundamental</b><br/>When checked, the pitch detection attempts to find the fundamental "
           "pitch<br/>of harmonic sounds rather than the loudest harmonic component."));
    schemeListCombo->setToolTip(
        tr("<b>Profile Selection</b><br/>Select predefined or user-defined profiles containing stored "
           "settings<br/>optimized for specific applications such as analyzing singing,<br/>speech, or non-harmonic "
           "instruments."));
    m_manageProfileButton->setToolTip(
        tr("<b>Manage Profiles</b><br/>Reload, save, rename, or delete user-defined profiles."));
}

std::string AnalyzerInputOptionsDialog::getHelpTopic() const
{
    return "ref-settings-analyzer";
}

int AnalyzerInputOptionsDialog::getSampleRate() const
{
    if (AppEngine* engine = AppEngine::getRunning()) {
        if (engine->hasCurrentFileSession()) {
            FileSession* session = engine->getActiveFileSession();
            FileManager* file = session != nullptr ? session->getFileManager() : nullptr;
            if (file != nullptr && file->getFrameCount() > 0)
                return file->getSampleRate();
        }
    }
    if (deviceOptions != nullptr && deviceOptions->getInputSamplingRate() > 0)
        return deviceOptions->getInputSamplingRate();
    return Detail::fallbackSampleRate;
}

int AnalyzerInputOptionsDialog::indexOfPointSize(int points) const
{
    const auto it = std::find(pointSizes.begin(), pointSizes.end(), points);
    return it == pointSizes.end() ? 0 : int(it - pointSizes.begin());
}

void AnalyzerInputOptionsDialog::fillResolutionCombo(FontStyleComboBox* box, int selected, int greyBelow)
{
    const QSignalBlocker block(box);
    const int sr = getSampleRate();
    box->clear();
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    for (size_t i = 0; i < pointSizes.size(); ++i) {
        const int points = pointSizes[i];
        box->addItem(tr("%1 Hz").arg(Detail::fixed(double(sr) / points, 1)), points);
        box->setItemData(int(i), tr("%1 points").arg(points), FontStyleComboBox::detailRole);
        // Sizes below the spectrogram's stay choosable; grey tells that they cost accuracy.
        if (model != nullptr && points < greyBelow)
            model->item(int(i))->setForeground(QColor(Qt::gray));
    }
    box->setCurrentIndex(selected);
}

void AnalyzerInputOptionsDialog::fillPitchResolutionCombo()
{
    const QSignalBlocker block(m_pitchResolutionCombo);
    const int sr = getSampleRate();
    int lowest = 0;
    int highest = 0;
    Options::AnalyzerData::getPitchBlockSizeExponentRange(sr, lowest, highest);
    const int current = data.getPitchBlockSize(sr);
    m_pitchResolutionCombo->clear();
    int selected = 0;
    for (int e = lowest; e <= highest; ++e) {
        const int block = 1 << e;
        const double minimum = double(sr) / block;
        const QString hz = tr("%1 Hz ").arg(Detail::fixed(minimum, minimum > 1 ? 1 : 2)) + tr("min");
        m_pitchResolutionCombo->addItem(hz, block);
        m_pitchResolutionCombo->setItemData(m_pitchResolutionCombo->count() - 1, tr("%1 samples").arg(block),
                                            FontStyleComboBox::detailRole);
        if (block == current)
            selected = m_pitchResolutionCombo->count() - 1;
    }
    m_pitchResolutionCombo->setCurrentIndex(selected);
}

void AnalyzerInputOptionsDialog::updateControls()
{
    updating = true;
    spectrogramSizeIndex = indexOfPointSize(data.getNumPointsPerTransform());
    spectrumSizeIndex = indexOfPointSize(data.getNumPointsPerHDTransform());
    {
        const QSignalBlocker block(m_linkTimeWindows);
        m_linkTimeWindows->setChecked(data.linkWindowSizes);
    }
    Detail::selectData(m_timeResolutionType, data.getMode());
    Detail::selectData(m_windowFunction, data.windowFunction);
    for (NumericEditWidget* edit : {m_avgSpectrumPitchDuration, m_ltasTimeResolution, m_lowestFrequency,
                                    m_highestFrequency, m_minimumClarity, m_minimumIntensity})
        edit->blockSignals(true);
    m_avgSpectrumPitchDuration->setValue(data.ltasDuration * 1000.0);
    m_ltasTimeResolution->setValue(data.ltasTimeResolution);
    m_lowestFrequency->setValue(data.lowestFrequency);
    m_highestFrequency->setValue(data.highestFrequency);
    m_minimumClarity->setValue(data.minimumClarity * 100.0);
    m_minimumIntensity->setValue(data.minimumIntensity);
    for (NumericEditWidget* edit : {m_avgSpectrumPitchDuration, m_ltasTimeResolution, m_lowestFrequency,
                                    m_highestFrequency, m_minimumClarity, m_minimumIntensity})
        edit->blockSignals(false);
    {
        const QSignalBlocker block(m_preferHarmonicFundamental);
        m_preferHarmonicFundamental->setChecked(data.preferHarmonicFundamental);
    }
    updating = false;
    initialized = true;
    updateTimeWindowControls();
    refreshDerivedControls(true, true);
}

void AnalyzerInputOptionsDialog::updateTimeWindowControls()
{
    const int sr = getSampleRate();
    const bool linked = m_linkTimeWindows->isChecked();
    const int type = m_timeResolutionType->currentData().toInt();
    const double low = double(sr) / data.getNumPointsPerTransform();
    const double lowHD = double(sr) / (linked ? data.getNumPointsPerTransform() : data.getNumPointsPerHDTransform());
    const double rate2 = linked ? data.getValue() : data.hdCalculator.getValue();
    const bool editors = type == 0 || type == 1;
    m_updatesPerSecondCtrl->setVisible(editors);
    m_updatesPerSecondCtrl2->setVisible(editors && !linked);
    m_spectrogramWindowLabel->setVisible(editors && !linked);
    m_spectrumWindowLabel->setVisible(editors && !linked);
    const QSignalBlocker block1(m_updatesPerSecondCtrl);
    const QSignalBlocker block2(m_updatesPerSecondCtrl2);
    if (type == 0) {
        m_updatesPerSecondCtrl->setup(0, 2, 1, low, Detail::maxRate, data.getValue(), 1);
        m_updatesPerSecondCtrl2->setup(0, 2, 1, lowHD, Detail::maxRate, rate2, 1);
    } else if (type == 1) {
        m_updatesPerSecondCtrl->setup(5, 2, 1, 1, 1000.0 / low, 1000.0 / data.getValue(), 0.1);
        m_updatesPerSecondCtrl2->setup(5, 2, 1, 1, 1000.0 / lowHD, 1000.0 / rate2, 0.1);
    }
}

void AnalyzerInputOptionsDialog::updateSpeedLabel()
{
    const int sr = getSampleRate();
    auto line = [&](bool hd) {
        double ms = 0;
        int points = 0;
        const double rate = data.getWindowInfo(sr, ms, points, hd);
        return Detail::text(StringTable::STR_UPDATES_PER_SECOND, "%1 updates / second (%2 ms, %3 samples)")
            .arg(Detail::fixed(rate, 2), Detail::fixed(ms, 1))
            .arg(points);
    };
    if (data.linkWindowSizes) {
        m_samplesPerBufferCtrl->setText(line(false));
        return;
    }
    m_samplesPerBufferCtrl->setText(Detail::text(StringTable::STR_LABEL_SPECTROGRAM, "Spectrogram:") + QLatin1Char(' ')
                                    + line(false) + QLatin1Char('\n')
                                    + Detail::text(StringTable::STR_LABEL_SPECTRUM, "Spectrum:") + QLatin1Char(' ')
                                    + line(true));
}

void AnalyzerInputOptionsDialog::updatePitchWindowLabel()
{
    const int sr = getSampleRate();
    Options::AnalyzerData copy = data;
    pitchFilter->configure(sr, copy);
    const int window = pitchFilter->getWindowSize();
    m_pitchSamplesPerBufferCtrl->setText(Detail::text(StringTable::STR_MS_SAMPLES, "%1 ms, %2 samples")
                                             .arg(Detail::fixed(1000.0 * window / sr, 1))
                                             .arg(window));
}

void AnalyzerInputOptionsDialog::refreshDerivedControls(bool sizes, bool pitch)
{
    if (!initialized || updating)
        return;
    updating = true;
    if (sizes) {
        fillResolutionCombo(m_frequencyResolution, spectrogramSizeIndex, 0);
        fillResolutionCombo(m_frequencyResolutionHD, spectrumSizeIndex, data.getNumPointsPerTransform());
        m_pointsPerTransform->setText(tr("(%1 points per transform)").arg(data.getNumPointsPerTransform()));
        m_pointsPerTransformHDCtrl->setText(tr("(%1 points per transform)").arg(data.getNumPointsPerHDTransform()));
    }
    updateSpeedLabel();
    if (pitch) {
        fillPitchResolutionCombo();
        updatePitchWindowLabel();
    }
    updating = false;
}

// ---- handlers ----

void AnalyzerInputOptionsDialog::onSpectrogramSizeChosen(int index)
{
    spectrogramSizeIndex = index;
    data.setNumPointsPerTransform(pointSizes[size_t(std::clamp(index, 0, int(pointSizes.size()) - 1))]);
    spectrumSizeIndex = indexOfPointSize(data.getNumPointsPerHDTransform());
    updateTimeWindowControls();
    refreshDerivedControls(true, true);
    SetModified();
}

void AnalyzerInputOptionsDialog::onSpectrumSizeChosen(int index)
{
    spectrumSizeIndex = index;
    data.setNumPointsPerHDTransform(pointSizes[size_t(std::clamp(index, 0, int(pointSizes.size()) - 1))]);
    updateTimeWindowControls();
    refreshDerivedControls(true, true);
    SetModified();
}

void AnalyzerInputOptionsDialog::onFormatChosen(int index)
{
    const int type = m_timeResolutionType->itemData(index).toInt();
    data.setWindowSizeTypeIfValid(unsigned(type));
    updateTimeWindowControls();
    refreshDerivedControls(true, false);
    SetModified();
}

void AnalyzerInputOptionsDialog::onLinkToggled(bool on)
{
    data.setLinkWindowSizes(on);
    updateTimeWindowControls();
    updateSpeedLabel();
    SetModified();
}

void AnalyzerInputOptionsDialog::onSpectrogramWindowEdited(double value)
{
    data.convertValue(value);
    refreshDerivedControls(true, false);
    SetModified();
}

void AnalyzerInputOptionsDialog::onSpectrumWindowEdited(double value)
{
    if (data.linkWindowSizes)
        data.convertValue(value);
    else
        data.hdCalculator.convertValue(value);
    refreshDerivedControls(true, false);
    SetModified();
}

void AnalyzerInputOptionsDialog::onPitchWindowChosen(int index)
{
    data.setPitchUpdatesFromBlockSize(m_pitchResolutionCombo->itemData(index).toInt(), getSampleRate());
    refreshDerivedControls(false, true);
    SetModified();
}

void AnalyzerInputOptionsDialog::onFrequencyRangeEdited()
{
    const double low = m_lowestFrequency->value();
    const double high = m_highestFrequency->value();
    if (low > high) {
        const QSignalBlocker b1(m_lowestFrequency);
        const QSignalBlocker b2(m_highestFrequency);
        m_lowestFrequency->setValue(high);
        m_highestFrequency->setValue(low);
    }
    SetModified();
}

// ---- page framework ----

void AnalyzerInputOptionsDialog::updateFromOptions()
{
    data = Options::SkarnelOptions::getInstance().analyzerData;
    updateControls();
    clearModified();
}

void AnalyzerInputOptionsDialog::onDeviceOptionsChanged()
{
    refreshDerivedControls(true, true);
}

void AnalyzerInputOptionsDialog::onCurrentFileSessionChanged(FileSession* session)
{
    (void)session;
    onDeviceOptionsChanged();
}

void AnalyzerInputOptionsDialog::onFileOpened(FileSession* session)
{
    (void)session;
    onDeviceOptionsChanged();
}

void AnalyzerInputOptionsDialog::OnOK()
{
    analyzerDataSchemaTable = table;
    applying = true;
    if (isModified()) {
        WaitCursor wait;
        AppEngine* engine = AppEngine::getRunning();
        // A take goes on through the change: only its analysis is set up anew. Stopping it would
        // close and reopen the input, and the sound of that moment would be missing from the take.
        // Playback stops and resumes.
        AppEngineState* previous = engine != nullptr ? engine->getCurrentState() : nullptr;
        const bool recording = dynamic_cast<AppEngineStates::Recording*>(previous) != nullptr;
        if (engine != nullptr && !recording)
            engine->stopAll(0, false);
        Options::AnalyzerData& target = Options::SkarnelOptions::getInstance().analyzerData;
        const bool linked = m_linkTimeWindows->isChecked();
        target.setLinkWindowSizes(linked);
        target.setNumPointsPerTransform(pointSizes[size_t(spectrogramSizeIndex)]);
        target.setNumPointsPerHDTransform(pointSizes[size_t(spectrumSizeIndex)]);
        target.setWindowSizeTypeIfValid(unsigned(m_timeResolutionType->currentData().toInt()));
        // The time windows come from the working data, which the window editors' handlers keep
        // in step with what the user types. The editors themselves may show a value raised to
        // their lower bound (a coarse transform cannot hold a longer window) and rounded to two
        // decimals; writing that back would keep the short window after the transform grows
        // again, and every apply would nudge the rate.
        target.setValue(data.getValue());
        if (!linked)
            target.hdCalculator.setValue(data.hdCalculator.getValue());
        const int window = m_windowFunction->currentData().toInt();
        if (window >= 0 && window < Options::AnalyzerData::windowFunctionCount)
            target.windowFunction = window;
        target.ltasDuration = m_avgSpectrumPitchDuration->value() / 1000.0;
        target.ltasTimeResolution = m_ltasTimeResolution->value();
        target.setPitchUpdatesPerSecond(data.pitchUpdatesPerSecond);
        target.lowestFrequency = m_lowestFrequency->value();
        target.highestFrequency = m_highestFrequency->value();
        target.minimumClarity = m_minimumClarity->value() / 100.0;
        target.minimumIntensity = m_minimumIntensity->value();
        target.preferHarmonicFundamental = m_preferHarmonicFundamental->isChecked();
        if (engine != nullptr) {
            if (FileSession* session = engine->getActiveFileSession()) {
                if (TimeRulerEventManager* manager = session->getTimeRulerEventManager()) {
                    manager->stopUpdateThreads();
                    manager->enabled = false;
                }
            }
            engine->requestUpdate(4, false);
        }
        clearModified();
        if (engine != nullptr && previous != nullptr && !recording)
            engine->switchToState(previous);
    }
    applying = false;
}

// ---- profiles ----

void AnalyzerInputOptionsDialog::onSchemaChanged()
{
    SetModified();
}

void AnalyzerInputOptionsDialog::applySchema(const Options::AnalyzerData& record)
{
    data = record;
    if (initialized)
        updateControls();
}

void AnalyzerInputOptionsDialog::onSchemaItemAdded(int row, const std::string& name, const Options::AnalyzerData& record)
{
    (void)name;
    if (!record.description.empty())
        schemeListCombo->setItemData(row, QString::fromStdString(record.description), FontStyleComboBox::detailRole);
}

void AnalyzerInputOptionsDialog::onReloadProfile()
{
    if (table.currentSchema == nullptr)
        return;
    data = *table.currentSchema;
    updateControls();
    SetModified();
}

void AnalyzerInputOptionsDialog::onSaveProfile()
{
    // The settings in effect: the apply timer keeps the options in step with the page.
    if (isModified())
        OnOK();
    saveSchemaAs(Options::SkarnelOptions::getInstance().analyzerData, false, tr("Save Profile"));
}

void AnalyzerInputOptionsDialog::onRenameProfile()
{
    renameOrCopySchema();
}

void AnalyzerInputOptionsDialog::onDeleteProfile()
{
    deleteSchemaWithConfirm();
}
