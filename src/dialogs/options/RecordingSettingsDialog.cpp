#include "dialogs/options/RecordingSettingsDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputFormats.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RemainingRecordingTime.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"
#include "core/StringTable.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/options/DeviceOptionsDialogParent.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/LevelMeterSlider.h"
#include "widgets/WidgetHelpers.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace RecordingPage {

AppEngine* runningEngine()
{
    return AppEngine::getRunning();
}

/// The input volume control when the engine has one with an open mixer, else null.
PortMixerVolumeControl* openVolumeControl()
{
    AppEngine* engine = runningEngine();
    PortMixerVolumeControl* control = engine != nullptr ? engine->getInputVolumeControl() : nullptr;
    return control != nullptr && control->isAvailable() ? control : nullptr;
}

/// A string-table text with one printf "%s" filled by `value`.
QString withPath(StringTable::StringID id, const QString& value)
{
    QString text = StringTable::text(id);
    text.replace(QStringLiteral("%s"), value);
    return text;
}

using FormNaming::named;

QGridLayout* qualityColumn(QGroupBox* group, const char* layoutName, const char* gridName)
{
    group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* column = named(new QVBoxLayout(group), layoutName);
    column->setContentsMargins(6, 0, 0, 4);
    auto* grid = named(new QGridLayout, gridName);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addStretch();
    return grid;
}

QHBoxLayout* wrapped(QWidget* widget, const char* name)
{
    auto* row = named(new QHBoxLayout, name);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace RecordingPage

RecordingSettingsDialog::RecordingSettingsDialog(DeviceOptionsDialogParent* sheet, QWidget* parent)
    : OptionsPage(parent), m_parent(sheet)
{
    m_deviceOptions = sheet != nullptr ? sheet->getDeviceOptions() : nullptr;
    buildForm();

    m_inputVolumeSlider->menuEnabled = false;
    m_selectTempFolderButton->setAutoDefault(false);
    setRetainSizeWhenHidden(m_spacerCombo1, true, true);
    setRetainSizeWhenHidden(m_spacerCombo2, true, true);
    m_enableASIO->hide();
    m_enableSoftwarePlaythrough->hide();
    m_firstChannelLabel->setToolTip(m_firstChannelSelector->toolTip());
    m_inputVolumeSlider->setRange(0, 100);
    connectControls();
    updateVolumeLabel();

    fillInputDevices();
    selectCurrentInputDevice();
    AppEngine* engine = RecordingPage::runningEngine();
    onCurrentFileSessionChanged(engine != nullptr ? engine->getActiveFileSession() : nullptr);
    if (m_deviceOptions != nullptr)
        setTempFolderText(QString::fromStdString(m_deviceOptions->recordingTempFolder));

    clearModified();
    updateFreeSpace();
    padLabel(m_recordingVolumeLabel);
    padLabel(m_samplingRateLabel);

    // The main window reports input-volume changes made elsewhere (system mixer, its own slider).
    if (QWidget* window = getMainAppWindowWidget())
        if (window->metaObject()->indexOfSignal("volumeHasChanged()") >= 0)
            connect(window, SIGNAL(volumeHasChanged()), this, SLOT(updateVolumeFromEngine()));
}

RecordingSettingsDialog::~RecordingSettingsDialog() = default;

void RecordingSettingsDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RecordingSettingsForm"));
    resize(687, 684);
    setWindowTitle(tr("Recording"));
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout_6", .column = "verticalLayout_3"},
                                            QMargins(6, -1, 6, 6));
    frame = framed.frame;
    frame->setLineWidth(0);
    QVBoxLayout* column = framed.column;

    // Recording: device, first channel, volume.
    inputDeviceGroup = RecordingPage::named(new QGroupBox(tr("Recording"), frame), "inputDeviceGroup");
    auto* inputRow = RecordingPage::named(new QHBoxLayout(inputDeviceGroup), "verticalLayout_2");
    inputRow->setSpacing(6);
    inputRow->setContentsMargins(6, 0, 6, 6);
    auto* grid = RecordingPage::named(new QGridLayout, "gridLayout");
    grid->setSpacing(6);
    grid->setContentsMargins(8, 2, 8, 2);
    inputRow->addLayout(grid);
    label_2 = RecordingPage::named(new QLabel(tr("Input Device:"), inputDeviceGroup), "label_2");
    m_inputSources = RecordingPage::named(new QComboBox(inputDeviceGroup), "m_inputSources");
    m_inputSources->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_inputSources->setMinimumWidth(238);
    m_inputSources->setMaximumSize(10000, 10000);
    m_inputSources->setMaxVisibleItems(20);
    m_inputSources->setToolTip(tr("Select the audio line from which to record the analyzer input."));
    m_firstChannelLabel = RecordingPage::named(new QLabel(tr("First Channel:"), inputDeviceGroup), "m_firstChannelLabel");
    m_firstChannelSelector = RecordingPage::named(new FontStyleComboBox(inputDeviceGroup), "m_firstChannelSelector");
    m_firstChannelSelector->setToolTip(
        tr("Choose which physical input channel of a multi-channel audio device is used as the first channel of "
           "the recording. Only shown for devices with more than two inputs."));
    m_recordingVolumeLabel = RecordingPage::named(new QLabel(tr("Recording Volume:"), inputDeviceGroup), "m_recordingVolumeLabel");
    m_recordingVolumeLabel->setToolTip(
        tr("Sensitivity of the selected microphone or input line. Adjust so the level meter peaks high but never "
           "clips, since clipping introduces artifacts in the spectrogram."));
    m_inputVolumeSlider = RecordingPage::named(new LevelMeterSlider(inputDeviceGroup), "m_inputVolumeSlider");
    m_inputVolumeSlider->setOrientation(Qt::Horizontal);
    m_enableASIO = RecordingPage::named(new QCheckBox(tr("Enable ASIO"), inputDeviceGroup), "m_enableASIO");
    m_enableSoftwarePlaythrough =
        RecordingPage::named(new QCheckBox(tr("play back input while recording"), inputDeviceGroup), "m_enableSoftwarePlaythrough");
    grid->addWidget(label_2, 0, 0);
    grid->addWidget(m_inputSources, 0, 1, 1, 4);
    grid->addWidget(m_firstChannelLabel, 1, 0);
    grid->addWidget(m_firstChannelSelector, 1, 1);
    grid->addWidget(m_recordingVolumeLabel, 2, 0);
    auto* volumeRow = RecordingPage::named(new QHBoxLayout, "horizontalLayout");
    volumeRow->addWidget(m_inputVolumeSlider);
    grid->addLayout(volumeRow, 2, 1, 1, 2);
    grid->addWidget(m_enableASIO, 2, 4);
    grid->addWidget(m_enableSoftwarePlaythrough, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    column->addWidget(inputDeviceGroup);

    // Quality: defaults for new recordings beside the format of the file in use.
    qualityGroup = RecordingPage::named(new QGroupBox(tr("Quality"), frame), "qualityGroup");
    auto* qualityRow = RecordingPage::named(new QHBoxLayout(qualityGroup), "horizontalLayout_quality");
    qualityRow->setContentsMargins(6, 0, 6, 6);
    defaultSettingsGroup =
        RecordingPage::named(new QGroupBox(tr("default settings for new recordings"), qualityGroup), "defaultSettingsGroup");
    QGridLayout* left = RecordingPage::qualityColumn(defaultSettingsGroup, "verticalLayout_defaults", "gridLayout_defaults");
    m_samplingRateLabel = RecordingPage::named(new QLabel(tr("Sampling Rate:"), defaultSettingsGroup), "m_samplingRateLabel");
    m_inputSamplingRate = RecordingPage::named(new QComboBox(defaultSettingsGroup), "m_inputSamplingRate");
    m_inputSamplingRate->setToolTip(
        tr("<b>Sampling Rate = Measurable Frequency Range</b><br/>The number of amplitude measurements (samples) per "
           "second taken from the recording source.<br/><br/><b>Note:</b> A digital recording will not accurately "
           "measure frequencies above half of the sampling rate.<br/>For example, if the sampling rate is 11025 "
           "samples per second, then the analyzer can measure frequencies up to around 5500 Hz."));
    label_6 = RecordingPage::named(new QLabel(tr("Channels:"), defaultSettingsGroup), "label_6");
    m_channels = RecordingPage::named(new FontStyleComboBox(defaultSettingsGroup), "m_channels");
    m_channels->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_channels->setToolTip(
        tr("<b>Channel Recording Format</b><br/>Determines if the recording is internally stored as mono or "
           "stereo.<br/>A mono signal can also be extracted from the left or right stereo channel."));
    label_5 = RecordingPage::named(new QLabel(tr("Sample Size:"), defaultSettingsGroup), "label_5");
    m_inputBitDepth = RecordingPage::named(new QComboBox(defaultSettingsGroup), "m_inputBitDepth");
    m_inputBitDepth->setToolTip(
        tr("<b>Number of bits per sample</b><br/>16 bit is standard CD quality and is fine for direct "
           "analysis.<br/>24 and 32 bit can be used when the recording should be edited or amplified later, or when "
           "a very high dynamic range is needed."));
    left->addWidget(m_samplingRateLabel, 0, 0);
    left->addLayout(RecordingPage::wrapped(m_inputSamplingRate, "horizontalLayout_samples"), 0, 1);
    left->addWidget(label_6, 1, 0);
    left->addLayout(RecordingPage::wrapped(m_channels, "horizontalLayout_channels"), 1, 1);
    left->addWidget(label_5, 2, 0);
    left->addLayout(RecordingPage::wrapped(m_inputBitDepth, "horizontalLayout_bitDepth"), 2, 1);

    currentSettingsGroup = RecordingPage::named(new QGroupBox(tr("settings currently in use"), qualityGroup), "currentSettingsGroup");
    QGridLayout* right = RecordingPage::qualityColumn(currentSettingsGroup, "verticalLayout_current", "gridLayout_current");
    m_currentSamplingRateLabel =
        RecordingPage::named(new QLabel(tr("Sampling Rate:"), currentSettingsGroup), "m_currentSamplingRateLabel");
    m_spacerCombo1 = RecordingPage::named(new QComboBox(currentSettingsGroup), "m_spacerCombo1");
    m_spacerCombo1->setMaximumWidth(5);
    m_spacerCombo1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_channelDisplay = RecordingPage::named(new FontStyleComboBox(currentSettingsGroup), "m_channelDisplay");
    m_channelDisplay->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_channelDisplay->setToolTip(
        tr("<b>Displayed Channel Format</b><br/>Determines how the current recording is displayed. For stereo "
           "recordings, you can display either channel separately, both channels mixed, or display them as audio "
           "and EGG."));
    m_currentSampleSizeLabel = RecordingPage::named(new QLabel(tr("Sample Size:"), currentSettingsGroup), "m_currentSampleSizeLabel");
    m_spacerCombo2 = RecordingPage::named(new QComboBox(currentSettingsGroup), "m_spacerCombo2");
    m_spacerCombo2->setMaximumWidth(5);
    m_spacerCombo2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    right->addWidget(m_currentSamplingRateLabel, 1, 0);
    right->addWidget(m_spacerCombo1, 1, 1);
    right->addLayout(RecordingPage::wrapped(m_channelDisplay, "horizontalLayout_channels2"), 2, 0, 1, 2);
    right->addWidget(m_currentSampleSizeLabel, 3, 0);
    right->addWidget(m_spacerCombo2, 3, 1);

    qualityRow->addWidget(defaultSettingsGroup);
    qualityRow->addWidget(currentSettingsGroup);
    column->addWidget(qualityGroup);

    // Temp folder and the recording time left there.
    auto* folderTitleRow = RecordingPage::named(new QHBoxLayout, "horizontalLayout_tempFolderLabel");
    m_tempFolderLabel = RecordingPage::named(new QLabel(tr("Temp Folder:"), frame), "m_tempFolderLabel");
    m_freeSpaceControl = RecordingPage::named(new QLabel(frame), "m_freeSpaceControl");
    folderTitleRow->addWidget(m_tempFolderLabel);
    folderTitleRow->addWidget(m_freeSpaceControl, 1);
    column->addLayout(folderTitleRow);
    auto* folderRow = RecordingPage::named(new QHBoxLayout, "horizontalLayout_tempFolder");
    folderRow->setSpacing(2);
    m_tempFolderControl = RecordingPage::named(new QLineEdit(frame), "m_tempFolderControl");
    m_tempFolderControl->setToolTip(tr("The folder where the incoming recorded data will be saved. Make sure you have "
                                       "enough remaining space there."));
    m_selectTempFolderButton = RecordingPage::named(new QPushButton(QStringLiteral("..."), frame), "m_selectTempFolderButton");
    m_selectTempFolderButton->setMaximumWidth(30);
    m_selectTempFolderButton->setToolTip(tr("Click to select the temp folder."));
    folderRow->addWidget(m_tempFolderControl);
    folderRow->addWidget(m_selectTempFolderButton);
    column->addLayout(folderRow);
    column->addStretch();

    setTabOrder(m_inputSources, m_firstChannelSelector);
    setTabOrder(m_firstChannelSelector, m_inputVolumeSlider);
    setTabOrder(m_inputVolumeSlider, m_enableASIO);
    setTabOrder(m_enableASIO, m_enableSoftwarePlaythrough);
    setTabOrder(m_enableSoftwarePlaythrough, m_inputSamplingRate);
    setTabOrder(m_inputSamplingRate, m_channels);
    setTabOrder(m_channels, m_inputBitDepth);
    setTabOrder(m_inputBitDepth, m_spacerCombo1);
    setTabOrder(m_spacerCombo1, m_channelDisplay);
    setTabOrder(m_channelDisplay, m_spacerCombo2);
    setTabOrder(m_spacerCombo2, m_tempFolderControl);
    setTabOrder(m_tempFolderControl, m_selectTempFolderButton);
}

void RecordingSettingsDialog::connectControls()
{
    connect(m_inputSources, &QComboBox::currentIndexChanged, this, &RecordingSettingsDialog::onInputDeviceSelected);
    connect(m_inputSamplingRate, &QComboBox::currentIndexChanged, this,
            &RecordingSettingsDialog::onSamplingRateSelected);
    connect(m_inputBitDepth, &QComboBox::currentIndexChanged, this, &RecordingSettingsDialog::onBitDepthSelected);
    connect(m_channels, &QComboBox::currentIndexChanged, this, &RecordingSettingsDialog::onChannelFormatSelected);
    connect(m_firstChannelSelector, &QComboBox::currentIndexChanged, this,
            &RecordingSettingsDialog::onFirstChannelSelected);
    connect(m_channelDisplay, &QComboBox::currentIndexChanged, this,
            &RecordingSettingsDialog::onDisplayFormatSelected);
    connect(m_inputVolumeSlider, &QSlider::valueChanged, this, &RecordingSettingsDialog::onInputVolumeMoved);
    connect(m_inputVolumeSlider, &HVSlider::updateLabel, this, &RecordingSettingsDialog::updateVolumeLabel);
    connect(m_selectTempFolderButton, &QPushButton::clicked, this, &RecordingSettingsDialog::onSelectTempFolder);
    connect(m_tempFolderControl, &QLineEdit::editingFinished, this,
            &RecordingSettingsDialog::onTempFolderEditingFinished);
    connect(m_tempFolderControl, &QLineEdit::textChanged, this, &RecordingSettingsDialog::onTempFolderEdited);
}

// ---------------------------------------------------------------- lists

void RecordingSettingsDialog::fillComboBox(QComboBox* combo, const std::vector<std::string>& texts, int current)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& text : texts)
        combo->addItem(QString::fromStdString(text));
    combo->setCurrentIndex(current);
}

void RecordingSettingsDialog::fillComboWithNumbers(QComboBox* combo, const std::vector<int>& values, int current,
                                                   const QString& suffix)
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    const std::string tail = suffix.toStdString();
    for (int value : values)
        texts.push_back(std::to_string(value) + tail);
    fillComboBox(combo, texts, current);
    fitComboBoxToContents(combo);
}

void RecordingSettingsDialog::fillInputDevices()
{
    const QSignalBlocker blocker(m_inputSources);
    m_inputSources->clear();
    if (m_deviceOptions == nullptr)
        return;
    for (const DeviceInfo* device : m_deviceOptions->inputDevices)
        m_inputSources->addItem(device != nullptr ? device->name : QString());
}

void RecordingSettingsDialog::selectCurrentInputDevice()
{
    if (m_deviceOptions != nullptr) {
        const QSignalBlocker blocker(m_inputSources);
        m_inputSources->setCurrentIndex(m_deviceOptions->getSelectedInputIndex());
    }
    fillFirstChannels();
    updateVolumeFromEngine();
}

void RecordingSettingsDialog::fillFirstChannels()
{
    const QSignalBlocker blocker(m_firstChannelSelector);
    m_firstChannelSelector->clear();
    const auto* device = m_deviceOptions != nullptr
                             ? dynamic_cast<const DeviceInfoRtAudio*>(m_deviceOptions->getSelectedInputDevice())
                             : nullptr;
    const int inputs = device != nullptr && device->type == DeviceInfo::TypeRtAudio
                           ? static_cast<int>(device->information.inputChannels)
                           : 0;
    const bool shown = inputs > 2;
    m_firstChannelLabel->setVisible(shown);
    m_firstChannelSelector->setVisible(shown);
    if (!shown)
        return;
    const int width = m_deviceOptions->getInputChannelCount();
    const int last = inputs - width;
    for (int i = 0; i <= last; ++i) {
        const QString text = width == 1 ? tr("Channel %1").arg(i + 1) : tr("Channels %1-%2").arg(i + 1).arg(i + width);
        m_firstChannelSelector->addItem(text, i);
    }
    const int first = m_deviceOptions->getInputFirstChannel();
    m_firstChannelSelector->setCurrentIndex(first >= 0 && first <= last ? first : 0);
    fitComboBoxToContents(m_firstChannelSelector);
}

void RecordingSettingsDialog::fillFormatLists()
{
    AppEngine* engine = RecordingPage::runningEngine();
    if (engine != nullptr)
        if (const RecordingFormat* format = engine->getRecordingFormat(false))
            m_currentFormat = *format;
    if (m_deviceOptions != nullptr)
        fillComboWithNumbers(m_inputSamplingRate, m_deviceOptions->inputSamplingRates,
                             m_deviceOptions->getInputSamplingRateIndex(), QStringLiteral(" Hz"));
    fillChannelFormats();
    fillBitDepths();
    fillDisplayFormats();
    updateFreeSpace();
}

void RecordingSettingsDialog::fillChannelFormats()
{
    const QSignalBlocker blocker(m_channels);
    m_channels->clear();
    if (m_deviceOptions == nullptr)
        return;
    const QString format = StringTable::text(StringTable::STR_RECORD_N);
    for (int channelFormat : m_deviceOptions->inputChannelFormats)
        m_channels->addItem(format.arg(entry(channelFormat)), channelFormat);
    m_channels->setCurrentIndex(m_deviceOptions->getChannelFormatIndex());
    fitComboBoxToContents(m_channels);
}

void RecordingSettingsDialog::fillBitDepths()
{
    const QSignalBlocker blocker(m_inputBitDepth);
    m_inputBitDepth->clear();
    if (m_deviceOptions == nullptr)
        return;
    for (int type : m_deviceOptions->inputBitDepthTypes)
        m_inputBitDepth->addItem(bitDepthText(type), type);
    m_inputBitDepth->setCurrentIndex(m_deviceOptions->getBitDepthIndex());
    fitComboBoxToContents(m_inputBitDepth);
}

void RecordingSettingsDialog::fillDisplayFormats()
{
    const QSignalBlocker blocker(m_channelDisplay);
    m_channelDisplay->clear();
    std::vector<int> formats;
    int position = 0;
    getChannelFormats(m_currentFormat.channels, m_currentFormat.channelFormat, formats, position);
    for (int format : formats)
        m_channelDisplay->addItem(entry(6 + format), format);
    m_channelDisplay->setCurrentIndex(position);
    fitComboBoxToContents(m_channelDisplay);
}

void RecordingSettingsDialog::updateFreeSpace()
{
    const QString folder = m_tempFolderControl->text();
    AppEngine* engine = RecordingPage::runningEngine();
    const RecordingFormat* format = engine != nullptr ? engine->getRecordingFormat(true) : nullptr;
    const int bytesPerSecond = format != nullptr ? format->getBytesPerSecond() : 0;
    if (folder.isEmpty() || bytesPerSecond == 0)
        return;
    std::string text;
    remainingRecordingTimeText(StringTable::instance(), folder.toUtf8().constData(), bytesPerSecond, text);
    m_freeSpaceControl->setText(QString::fromStdString(text));
}

// ---------------------------------------------------------------- volume

void RecordingSettingsDialog::updateVolumeLabel()
{
    const int maximum = m_inputVolumeSlider->maximum();
    const double percent = maximum != 0 ? double(m_inputVolumeSlider->value()) / maximum * 100.0 : 0.0;
    const QString text = tr("Recording input volume: %1%").arg(QString::number(percent, 'f', 0));
    m_inputVolumeSlider->setToolTipText(text);
    m_inputVolumeSlider->setToolTip(text);
}

void RecordingSettingsDialog::updateVolumeFromEngine()
{
    // Without an open control the slider shows 0 and takes no input; nothing is read.
    m_inputVolumeSlider->updateFromInputVolume();
    updateVolumeLabel();
}

void RecordingSettingsDialog::onInputVolumeMoved(int value)
{
    PortMixerVolumeControl* control = RecordingPage::openVolumeControl();
    if (control == nullptr || control->getVolume() == value)
        return;
    m_settingVolume = true;
    control->setVolume(value);
    m_settingVolume = false;
}

// ---------------------------------------------------------------- edits

void RecordingSettingsDialog::onInputDeviceSelected(int index)
{
    if (m_deviceOptions == nullptr || index < 0 || index == m_deviceOptions->getSelectedInputIndex())
        return;
    // The engine switches the recorder and announces the device change, which comes back here
    // through the sheet (onDeviceListChanged).
    if (AppEngine* engine = RecordingPage::runningEngine())
        engine->changeInputDevice(index);
}

void RecordingSettingsDialog::onSamplingRateSelected(int index)
{
    if (m_deviceOptions == nullptr)
        return;
    const bool soundGenerator = m_deviceOptions->isInputSoundGenerator();
    const int generatorRate = m_deviceOptions->waveGeneratorSamplingRate2;
    m_deviceOptions->selectInputSamplingRate(index);
    AppEngine* engine = RecordingPage::runningEngine();
    if (engine != nullptr && soundGenerator && m_deviceOptions->waveGeneratorSamplingRate2 != generatorRate)
        engine->reopenToneGeneratorRecorder();
    updateFreeSpace();
    SetModified();
    if (m_parent != nullptr)
        m_parent->notifyDeviceOptionsChanged(this);
    if (engine != nullptr)
        engine->requestUpdate(3, false);
}

void RecordingSettingsDialog::onBitDepthSelected(int index)
{
    if (m_deviceOptions == nullptr || index < 0)
        return;
    m_deviceOptions->inputBitDepthType = m_inputBitDepth->itemData(index).toInt();
    updateFreeSpace();
    SetModified();
}

void RecordingSettingsDialog::onChannelFormatSelected(int index)
{
    if (m_deviceOptions == nullptr || index < 0)
        return;
    m_deviceOptions->inputChannelFormat3 = m_channels->itemData(index).toInt();
    fillFirstChannels();
    SetModified();
}

void RecordingSettingsDialog::onFirstChannelSelected(int index)
{
    if (m_deviceOptions == nullptr || index < 0)
        return;
    m_deviceOptions->inputFirstChannel = m_firstChannelSelector->itemData(index).toInt();
    SetModified();
}

void RecordingSettingsDialog::onDisplayFormatSelected(int index)
{
    AppEngine* engine = RecordingPage::runningEngine();
    if (engine == nullptr || !engine->hasCurrentFileSession() || index < 0)
        return;
    // Sets the session's channel display and, when it changed, rebuilds its view data and views.
    engine->setChannelDisplayAndUpdate(m_channelDisplay->itemData(index).toInt());
    SetModified();
}

void RecordingSettingsDialog::onSelectTempFolder()
{
    const QString chosen = IO::normalizeSlashes(QFileDialog::getExistingDirectory(
        this, StringTable::text(StringTable::STR_SELECT_TEMP_FOLDER), m_tempFolderControl->text(),
        QFileDialog::ShowDirsOnly));
    if (chosen.isEmpty() || chosen == m_tempFolderControl->text())
        return;
    if (!IO::isUsableFolder(chosen)) {
        // Reported as the field's own refusal; the folder in use stays.
        setTempFolderText(chosen);
        acceptTempFolderField();
        return;
    }
    m_tempFolderControl->setText(chosen);
    SetModified();
}

void RecordingSettingsDialog::onTempFolderEditingFinished()
{
    if (reportingTempFolder)
        return;
    if (m_tempFolderControl->text().isEmpty())
        m_tempFolderControl->setText(QString::fromStdString(IO::tempPathStd()));
    acceptTempFolderField();
    updateFreeSpace();
}

void RecordingSettingsDialog::onTempFolderEdited()
{
    SetModified();
    updateFreeSpace();
}

void RecordingSettingsDialog::setTempFolderText(const QString& text)
{
    const QSignalBlocker blocker(m_tempFolderControl);
    m_tempFolderControl->setText(text);
}

bool RecordingSettingsDialog::acceptTempFolderField()
{
    const QString folder = m_tempFolderControl->text();
    if (reportingTempFolder || m_deviceOptions == nullptr || IO::isUsableFolder(folder))
        return true;
    // The field goes back first: the message box takes the focus, and the field's focus loss
    // must not find the refused text again.
    setTempFolderText(QString::fromStdString(m_deviceOptions->recordingTempFolder));
    updateFreeSpace();
    reportingTempFolder = true;
    PlainTextMessageBox::warning(this, tr("Error"), RecordingPage::withPath(StringTable::STR_ERR_CREATE_FOLDER, folder), QMessageBox::Ok);
    reportingTempFolder = false;
    return false;
}

// ---------------------------------------------------------------- page operations

void RecordingSettingsDialog::updateFromOptions()
{
    fillFormatLists();
}

void RecordingSettingsDialog::OnOK()
{
    if (!isModified())
        return;
    // While the folder is still being typed the half-typed path is not reported; the sheet
    // stores only a folder it accepts.
    if (!m_tempFolderControl->hasFocus())
        acceptTempFolderField();
    if (m_parent != nullptr)
        m_parent->applyDeviceOptions(true, m_tempFolderControl->text().toUtf8().constData());
    fillFormatLists();
    if (AppEngine* engine = RecordingPage::runningEngine())
        engine->requestUpdate(2, false);
    clearModified();
}

bool RecordingSettingsDialog::OnKillActive()
{
    if (m_deviceOptions == nullptr || reportingTempFolder)
        return true;
    acceptTempFolderField();
    std::string field = m_tempFolderControl->text().toStdString();
    std::string inUse = m_deviceOptions->recordingTempFolder;
    if (!IO::isSamePath(field, inUse))
        setTempFolderText(QString::fromStdString(IO::withTrailingSlash(IO::absoluteFilePath(field))));
    const QString folder = m_tempFolderControl->text();
    if (IO::fileExists(folder))
        return true;
    reportingTempFolder = true;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, QString(), RecordingPage::withPath(StringTable::STR_ASK_CREATE_TEMP_FOLDER, folder),
                              QMessageBox::Yes | QMessageBox::No);
    bool accepted = false;
    if (answer == QMessageBox::Yes) {
        accepted = IO::createParentFolder(IO::withTrailingSlash(folder).toUtf8().constData());
        if (!accepted)
            PlainTextMessageBox::warning(this, tr("Error"), RecordingPage::withPath(StringTable::STR_ERR_CREATE_FOLDER, folder),
                                         QMessageBox::Ok);
    }
    reportingTempFolder = false;
    return accepted;
}

void RecordingSettingsDialog::showEvent(QShowEvent* event)
{
    OptionsPage::showEvent(event);
    if (m_deviceOptions != nullptr)
        m_deviceOptions->enumerateDevices(false);
    onDeviceListChanged();
}

// ---------------------------------------------------------------- listeners

void RecordingSettingsDialog::onDeviceOptionsChanged()
{
    if (!isVisible() || m_deviceOptions == nullptr)
        return;
    {
        const QSignalBlocker blocker(m_inputSamplingRate);
        m_inputSamplingRate->setCurrentIndex(m_deviceOptions->getInputSamplingRateIndex());
    }
    updateFreeSpace();
    SetModified();
}

void RecordingSettingsDialog::onDeviceListChanged()
{
    logf(LogLevel::Debug, "onPreliminaryChangeDeviceNumber");
    m_inputVolumeSlider->updateFromInputVolume();
    fillInputDevices();
    selectCurrentInputDevice();
    fillFormatLists();
    AppEngine* engine = RecordingPage::runningEngine();
    if (engine != nullptr && engine->getCurrentState() != nullptr)
        engine->applyRecordingSettings();
}

void RecordingSettingsDialog::onCurrentFileSessionChanged(FileSession* session)
{
    (void)session; // the engine's current session is the one shown
    fillFormatLists();
    AppEngine* engine = RecordingPage::runningEngine();
    FileSession* current = engine != nullptr && engine->hasCurrentFileSession() ? engine->getCurrentFileSession() : nullptr;
    FileManager* store = current != nullptr ? current->getFileManager() : nullptr;
    if (store != nullptr && store->getFrameCount() > 0) {
        m_currentSamplingRateLabel->setText(tr("%1 Hz").arg(store->getSampleRate()));
        m_channelDisplay->show();
        const RecordingFormat* format = store->getRecordingFormat();
        m_currentSampleSizeLabel->setText(format != nullptr ? bitDepthText(format->bitDepthType) : QString());
    } else {
        m_currentSamplingRateLabel->clear();
        m_currentSampleSizeLabel->clear();
        m_channelDisplay->hide();
    }
}

void RecordingSettingsDialog::onFileOpened(FileSession* session)
{
    onCurrentFileSessionChanged(session);
}
