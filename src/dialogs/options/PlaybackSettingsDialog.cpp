#include "dialogs/options/PlaybackSettingsDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/generator/MidiTonePlayer2.h"
#include "Engine/generator/SoundFilePlayer.h"
#include "Engine/generator/Tone.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "dialogs/options/DeviceOptionsDialogParent.h"
#include "widgets/CircularButton.h"
#include "widgets/HVSlider.h"
#include "widgets/MidiInstrumentCombo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include <vector>

namespace {

constexpr int sliderMaximum = 500;
constexpr int sliderMinimumWidth = 100;
constexpr int instrumentListRows = 100;

AppEngine* runningEngine()
{
    return AppEngine::getRunning();
}

HVSlider* volumeSlider(QWidget* parent, const char* name)
{
    auto* slider = new HVSlider(parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, sliderMaximum);
    slider->setSingleStep(5);
    slider->setPageStep(50);
    slider->setMinimumWidth(sliderMinimumWidth);
    return slider;
}

QLabel* namedLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* deviceCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMaxVisibleItems(20);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

CircularButton* testButton(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = new CircularButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setIcon(QIcon(QStringLiteral(":/res/icohd_previewPlayback@2x.png")));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void fillQuietly(QComboBox* combo, const std::vector<std::string>& names, int selected)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& name : names)
        combo->addItem(QString::fromStdString(name));
    if (selected >= 0 && selected < combo->count())
        combo->setCurrentIndex(selected);
}

} // namespace

PlaybackSettingsDialog::PlaybackSettingsDialog(DeviceOptionsDialogParent* sheet, QWidget* parent)
    : OptionsPage(parent), sheet(sheet), preview(std::make_unique<MidiTonePlayer2>())
{
    deviceOptions = sheet != nullptr ? sheet->getDeviceOptionsManager() : nullptr;
    if (AppEngine* engine = runningEngine())
        preview->setDevice(engine->getMidiOutDevice());
    buildForm();
    setTitleLabel(m_titleLabel);

    for (MidiInstrumentCombo* combo : {m_midiOutInstrument, m_overtoneInstrument}) {
        combo->includeSineWave = true;
        combo->listener = this;
        combo->setMaxVisibleItems(instrumentListRows);
    }

    if (deviceOptions != nullptr) {
        m_masterVolume->setRelativeValue(deviceOptions->playbackVolume);
        m_pianoVolume->setRelativeValue(deviceOptions->pianoVolume);
        m_overtoneVolume->setRelativeValue(deviceOptions->overtoneVolume);
        m_recordingPlaybackVolume->setRelativeValue(deviceOptions->recordingPlaybackVolume);
        m_vowelChartVolume->setRelativeValue(deviceOptions->vowelChartVolume);
    }
    refreshDeviceLists();
    m_midiOutInstrument->fillInstruments(deviceOptions != nullptr ? deviceOptions->midiOutInstrument : 0);
    m_overtoneInstrument->fillInstruments(deviceOptions != nullptr ? deviceOptions->tonePlayerInstrument : 92);
    m_loopSelection->setChecked(Options::SkarnelOptions::getInstance().loopSelection);

    connect(m_midiOutInstrument, &QComboBox::currentIndexChanged, this, &PlaybackSettingsDialog::SetModified);
    connect(m_overtoneInstrument, &QComboBox::currentIndexChanged, this, &PlaybackSettingsDialog::SetModified);
    connect(m_masterVolume, &HVSlider::valueChanged, this, &PlaybackSettingsDialog::onMasterVolume);
    connect(m_pianoVolume, &HVSlider::valueChanged, this,
            [this] { onPartVolume(&DeviceOptionsManager::pianoVolume, m_pianoVolume); });
    connect(m_overtoneVolume, &HVSlider::valueChanged, this,
            [this] { onPartVolume(&DeviceOptionsManager::overtoneVolume, m_overtoneVolume); });
    connect(m_recordingPlaybackVolume, &HVSlider::valueChanged, this,
            [this] { onPartVolume(&DeviceOptionsManager::recordingPlaybackVolume, m_recordingPlaybackVolume); });
    connect(m_vowelChartVolume, &HVSlider::valueChanged, this,
            [this] { onPartVolume(&DeviceOptionsManager::vowelChartVolume, m_vowelChartVolume); });
    for (HVSlider* slider : {m_masterVolume, m_pianoVolume, m_overtoneVolume, m_recordingPlaybackVolume, m_vowelChartVolume})
        connect(slider, &HVSlider::updateLabel, this, &PlaybackSettingsDialog::updateVolumeTexts);
    connect(m_loopSelection, &QCheckBox::toggled, this, &PlaybackSettingsDialog::SetModified);
    connect(m_waveOutputDevice, &QComboBox::currentIndexChanged, this, &PlaybackSettingsDialog::onWaveOutputChosen);
    connect(m_midiOutputDevice, &QComboBox::currentIndexChanged, this, &PlaybackSettingsDialog::onMidiOutputChosen);
    connect(m_midiInputDevice, &QComboBox::currentIndexChanged, this, &PlaybackSettingsDialog::onMidiInputChosen);
    connect(m_testWaveOutputButton, &QAbstractButton::clicked, this, &PlaybackSettingsDialog::onTestWaveOutput);
    connect(m_testMidiOutputButton, &QAbstractButton::pressed, this, &PlaybackSettingsDialog::onTestMidiPressed);
    connect(m_testMidiOutputButton, &QAbstractButton::released, this, [this] { stopPreview(false); });

    updateVolumeTexts();
    padLabel(m_overtoneInstrumentLabel);
    padLabel(m_waveOutputDeviceLabel);

    // A master volume changed elsewhere (the main window's slider) shows here.
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->addVolumeListener(this);
}

PlaybackSettingsDialog::~PlaybackSettingsDialog()
{
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->removeVolumeListener(this);
    // A page shown on its own is hidden by the QWidget destructor, after this page's members are
    // gone; the lists' hiding would then ask it to stop the preview. They forget the page now, and
    // the page stops the preview while it still can, as their hiding would have.
    m_midiOutInstrument->listener = nullptr;
    m_overtoneInstrument->listener = nullptr;
    if (isVisible())
        stopPreview(false);
    // The engine may have replaced its MIDI output since the last preview: never the old one.
    AppEngine* engine = runningEngine();
    preview->setDevice(engine != nullptr ? engine->getMidiOutDevice() : nullptr);
    preview->stopAll(true);
}

void PlaybackSettingsDialog::buildForm()
{
    setObjectName(QStringLiteral("PlaybackSettingsForm"));
    setWindowTitle(tr("Playback"));
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout"});
    QFrame* frame = framed.frame;
    QVBoxLayout* column = framed.column;

    m_titleLabel = namedLabel(tr("Playback Settings"), frame, "m_titleLabel");
    column->addWidget(m_titleLabel);

    groupBox_playback = new QGroupBox(tr("Playback"), frame);
    groupBox_playback->setObjectName(QStringLiteral("groupBox_playback"));
    auto* grid = new QGridLayout(groupBox_playback);
    grid->setObjectName(QStringLiteral("gridLayout"));
    label_2 = namedLabel(tr("Piano Instrument:"), groupBox_playback, "label_2");
    m_pianoVolume = volumeSlider(groupBox_playback, "m_pianoVolume");
    m_midiOutInstrument = new MidiInstrumentCombo(groupBox_playback);
    m_midiOutInstrument->setObjectName(QStringLiteral("m_midiOutInstrument"));
    m_midiOutInstrument->setToolTip(tr("Instrument for piano and note slider fundamentals. Choose a MIDI Instrument, or "
                                       "the Sine Wave Generator (the first entry in the list)."));
    m_overtoneInstrumentLabel = namedLabel(tr("Harmonic Instrument:"), groupBox_playback, "m_overtoneInstrumentLabel");
    m_overtoneVolume = volumeSlider(groupBox_playback, "m_overtoneVolume");
    m_overtoneInstrument = new MidiInstrumentCombo(groupBox_playback);
    m_overtoneInstrument->setObjectName(QStringLiteral("m_overtoneInstrument"));
    m_overtoneInstrument->setToolTip(tr("Instrument for harmonics and subharmonics of note sliders. Choose a MIDI "
                                        "Instrument, or the Sine Wave Generator (the first entry in the list)."));
    label = namedLabel(tr("Recording:"), groupBox_playback, "label");
    m_recordingPlaybackVolume = volumeSlider(groupBox_playback, "m_recordingPlaybackVolume");
    label_4 = namedLabel(tr("Vowel Chart / Generator:"), groupBox_playback, "label_4");
    m_vowelChartVolume = volumeSlider(groupBox_playback, "m_vowelChartVolume");
    label_5 = namedLabel(tr("Master Volume:"), groupBox_playback, "label_5");
    label_5->setTextFormat(Qt::PlainText);
    QFont bold = label_5->font();
    bold.setBold(true);
    label_5->setFont(bold);
    m_masterVolume = volumeSlider(groupBox_playback, "m_masterVolume");

    const std::vector<std::pair<QLabel*, HVSlider*>> rows = {{label_2, m_pianoVolume},
                                                             {m_overtoneInstrumentLabel, m_overtoneVolume},
                                                             {label, m_recordingPlaybackVolume},
                                                             {label_4, m_vowelChartVolume},
                                                             {label_5, m_masterVolume}};
    for (int row = 0; row < int(rows.size()); ++row) {
        grid->addWidget(rows[size_t(row)].first, row, 0, 1, 2);
        grid->addWidget(rows[size_t(row)].second, row, 2);
    }
    grid->addWidget(m_midiOutInstrument, 0, 3, 1, 3);
    grid->addWidget(m_overtoneInstrument, 1, 3, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 2);
    auto* line = new QFrame(groupBox_playback);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 5, 0, 1, 6);
    m_loopSelection = new QCheckBox(tr("Loop playback"), groupBox_playback);
    m_loopSelection->setObjectName(QStringLiteral("m_loopSelection"));
    m_loopSelection->setToolTip(tr("During playback, repeat the current selection or file in a loop."));
    grid->addWidget(m_loopSelection, 6, 0, 1, 6);
    column->addWidget(groupBox_playback);

    groupBox = new QGroupBox(tr("Devices"), frame);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* devices = new QGridLayout(groupBox);
    devices->setObjectName(QStringLiteral("gridLayout_2"));
    devices->setHorizontalSpacing(0);
    m_waveOutputDeviceLabel = namedLabel(tr("Wave Output Device:"), groupBox, "m_waveOutputDeviceLabel");
    m_waveOutputDevice = deviceCombo(groupBox, "m_waveOutputDevice");
    m_waveOutputDevice->setMinimumWidth(275);
    m_waveOutputDevice->setToolTip(
        tr("Select the wave device for playing back your recordings and for the Sine Wave Generator."));
    m_testWaveOutputButton = testButton(groupBox, "m_testWaveOutputButton", tr("Test Wave Playback"));
    label_7 = namedLabel(tr("MIDI Output Device:"), groupBox, "label_7");
    m_midiOutputDevice = deviceCombo(groupBox, "m_midiOutputDevice");
    m_midiOutputDevice->setToolTip(
        tr("Select the MIDI device for playing the instrument associated with the piano keyboard."));
    m_testMidiOutputButton = testButton(groupBox, "m_testMidiOutputButton", tr("Test MIDI Playback"));
    label_8 = namedLabel(tr("MIDI Input Device:"), groupBox, "label_8");
    m_midiInputDevice = deviceCombo(groupBox, "m_midiInputDevice");
    m_midiInputDevice->setToolTip(tr("Select an external MIDI keyboard for driving the piano keys."));
    devices->addWidget(m_waveOutputDeviceLabel, 0, 0);
    devices->addWidget(m_waveOutputDevice, 0, 1);
    devices->addWidget(m_testWaveOutputButton, 0, 2);
    devices->addWidget(label_7, 1, 0);
    devices->addWidget(m_midiOutputDevice, 1, 1);
    devices->addWidget(m_testMidiOutputButton, 1, 2);
    devices->addWidget(label_8, 2, 0);
    devices->addWidget(m_midiInputDevice, 2, 1);
    devices->setColumnStretch(1, 1);
    column->addWidget(groupBox);
    column->addStretch();

    setTabOrder(m_pianoVolume, m_midiOutInstrument);
    setTabOrder(m_midiOutInstrument, m_overtoneVolume);
    setTabOrder(m_overtoneVolume, m_overtoneInstrument);
    setTabOrder(m_overtoneInstrument, m_recordingPlaybackVolume);
    setTabOrder(m_recordingPlaybackVolume, m_vowelChartVolume);
    setTabOrder(m_vowelChartVolume, m_masterVolume);
    setTabOrder(m_masterVolume, m_loopSelection);
    setTabOrder(m_loopSelection, m_waveOutputDevice);
    setTabOrder(m_waveOutputDevice, m_testWaveOutputButton);
    setTabOrder(m_testWaveOutputButton, m_midiOutputDevice);
    setTabOrder(m_midiOutputDevice, m_testMidiOutputButton);
    setTabOrder(m_testMidiOutputButton, m_midiInputDevice);
}

std::string PlaybackSettingsDialog::getHelpTopic() const
{
    return "ref-settings-playback";
}

QString PlaybackSettingsDialog::percentOf(const HVSlider* slider)
{
    const int maximum = slider->maximum();
    const double percent = maximum > 0 ? double(slider->value()) / maximum * 100.0 : 0.0;
    return QString::number(percent, 'f', 0);
}

void PlaybackSettingsDialog::updateVolumeTexts()
{
    const std::pair<HVSlider*, QString> texts[] = {
        {m_masterVolume, tr("Master Volume for all audio playback: %1%")},
        {m_pianoVolume, tr("Volume for piano and note slider fundamentals: %1%")},
        {m_overtoneVolume, tr("Volume for harmonics and subharmonics: %1%")},
        {m_recordingPlaybackVolume, tr("Volume for playing recorded audio content: %1%")},
        {m_vowelChartVolume, tr("Volume for Vowel Chart and Sound Generator live playback: %1%")},
    };
    for (const auto& [slider, format] : texts) {
        const QString text = format.arg(percentOf(slider));
        slider->setToolTip(text);
        slider->setToolTipText(text);
    }
}

void PlaybackSettingsDialog::fillWaveOutputDevices()
{
    const QSignalBlocker blocker(m_waveOutputDevice);
    m_waveOutputDevice->clear();
    if (deviceOptions == nullptr)
        return;
    QStringList names;
    deviceOptions->getOutputDeviceNames(names);
    m_waveOutputDevice->addItems(names);
}

void PlaybackSettingsDialog::refreshDeviceLists()
{
    if (deviceOptions == nullptr)
        return;
    fillQuietly(m_midiOutputDevice, deviceOptions->midiOutputNames, deviceOptions->selectedMidiOut);
    fillQuietly(m_midiInputDevice, deviceOptions->midiInputNames, deviceOptions->selectedMidiIn);
    fillWaveOutputDevices();
    const QSignalBlocker blocker(m_waveOutputDevice);
    m_waveOutputDevice->setCurrentIndex(deviceOptions->getSelectedOutputIndex());
}

void PlaybackSettingsDialog::onDeviceListChanged()
{
    refreshDeviceLists();
}

void PlaybackSettingsDialog::onOutputVolumeChanged()
{
    if (deviceOptions == nullptr)
        return;
    {
        const QSignalBlocker blocker(m_masterVolume);
        m_masterVolume->setRelativeValue(deviceOptions->playbackVolume);
    }
    updateVolumeTexts();
}

void PlaybackSettingsDialog::updateFromOptions()
{
    {
        const QSignalBlocker blocker(m_loopSelection);
        m_loopSelection->setChecked(Options::SkarnelOptions::getInstance().loopSelection);
    }
    if (deviceOptions != nullptr) {
        const QSignalBlocker blocker(m_vowelChartVolume);
        m_vowelChartVolume->setRelativeValue(deviceOptions->vowelChartVolume);
    }
    updateVolumeTexts();
}

void PlaybackSettingsDialog::onMasterVolume()
{
    updateVolumeTexts();
    if (AppEngine* engine = runningEngine())
        engine->setPlaybackVolume(m_masterVolume->getRelativeValue());
    else if (deviceOptions != nullptr)
        deviceOptions->playbackVolume = m_masterVolume->getRelativeValue();
    // The main window's volume slider follows; this page hears it too and sets the same value.
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->notifyVolumeListeners(false);
    SetModified();
}

void PlaybackSettingsDialog::onPartVolume(float DeviceOptionsManager::*member, const HVSlider* slider)
{
    updateVolumeTexts();
    if (deviceOptions != nullptr)
        deviceOptions->*member = slider->getRelativeValue();
    // Reapplying the master volume recomputes every gain from the parts.
    if (AppEngine* engine = runningEngine())
        engine->setPlaybackVolume(m_masterVolume->getRelativeValue());
    SetModified();
}

void PlaybackSettingsDialog::onWaveOutputChosen(int index)
{
    if (deviceOptions == nullptr || index < 0 || index == deviceOptions->getSelectedOutputIndex())
        return;
    AppEngine* engine = runningEngine();
    AppEngineState* state = engine != nullptr ? engine->getCurrentState() : nullptr;
    deviceOptions->selectOutputDevice(index);
    {
        // Several entries may share a name: the first one is the one used.
        const QSignalBlocker blocker(m_waveOutputDevice);
        m_waveOutputDevice->setCurrentIndex(deviceOptions->getSelectedOutputIndex());
    }
    if (engine != nullptr) {
        engine->reopenMidiOutDevice();
        preview->setDevice(engine->getMidiOutDevice());
        if (state != nullptr)
            engine->switchToState(state);
    }
}

void PlaybackSettingsDialog::afterMidiDeviceChoice()
{
    stopPreview(true);
    preview->setDevice(nullptr);
    if (sheet != nullptr)
        sheet->applyDeviceOptions(false, nullptr);
    if (AppEngine* engine = runningEngine()) {
        engine->openMidi(false);
        preview->setDevice(engine->getMidiOutDevice());
    }
    SetModified();
}

void PlaybackSettingsDialog::onMidiOutputChosen(int index)
{
    if (deviceOptions == nullptr || index < 0)
        return;
    deviceOptions->selectMidiOutDevice(index);
    afterMidiDeviceChoice();
}

void PlaybackSettingsDialog::onMidiInputChosen(int index)
{
    if (deviceOptions == nullptr || index < 0)
        return;
    deviceOptions->selectMidiInDevice(index);
    afterMidiDeviceChoice();
}

bool PlaybackSettingsDialog::playSpeakerTest(const QString& path)
{
    if (deviceOptions == nullptr || !QFile::exists(path)) {
        logError("Could not locate speakertest file");
        return false;
    }
    SoundFilePlayer player(deviceOptions, nullptr);
    if (!player.open(path.toUtf8().constData())) {
        logError("Could not locate speakertest file");
        return false;
    }
    player.playAndWait();
    return true;
}

void PlaybackSettingsDialog::onTestWaveOutput()
{
    playSpeakerTest(resourceFilePath(QString::fromLatin1(speakerTestFileName)));
}

void PlaybackSettingsDialog::onTestMidiPressed()
{
    // The sine entry is no MIDI program (a program change of -1 would go out as a System Reset):
    // its preview sounds on the tone player.
    const int program = m_midiOutInstrument->currentProgram();
    playPreview(m_midiOutInstrument, program >= 0, program);
}

void PlaybackSettingsDialog::onInstrumentChanged()
{
    SetModified();
}

void PlaybackSettingsDialog::stopPreview(bool flag)
{
    AppEngine* engine = runningEngine();
    if (engine != nullptr) {
        engine->stopTonePlayback();
        preview->setDevice(engine->getMidiOutDevice());
    }
    preview->stopAll(true);
    if (engine != nullptr && engine->getTonePlayer() != nullptr)
        engine->getTonePlayer()->stopAll(flag);
}

void PlaybackSettingsDialog::playPreview(MidiInstrumentCombo* combo, bool useMidi, int program)
{
    stopPreview(false);
    if (deviceOptions == nullptr)
        return;
    const float master = deviceOptions->playbackVolume;
    const float part = combo == m_overtoneInstrument ? deviceOptions->overtoneVolume : deviceOptions->pianoVolume;
    preview->setVolume(part * master);
    AppEngine* engine = runningEngine();
    WavePlayerAdapter* tonePlayer = engine != nullptr ? engine->getTonePlayer() : nullptr;
    if (tonePlayer != nullptr)
        tonePlayer->setLevel(master * master * part * part);
    Tone tone;
    tone.key = previewNoteIndex;
    tone.frequency = float(FrequencyConverter::getInstance().getNoteFrequency(previewNoteIndex));
    const std::vector<Tone> tones{tone};
    if (useMidi && program >= 0) {
        preview->setProgram(program);
        preview->setTones(tones);
    } else if (tonePlayer != nullptr) {
        tonePlayer->setTones(tones);
    }
}

void PlaybackSettingsDialog::OnOK()
{
    if (deviceOptions != nullptr) {
        deviceOptions->midiOutInstrument = m_midiOutInstrument->currentProgram();
        deviceOptions->tonePlayerInstrument = m_overtoneInstrument->currentProgram();
    }
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    AppEngine* engine = runningEngine();
    if (engine != nullptr)
        engine->setLoopSelection(m_loopSelection->isChecked());
    else
        options.loopSelection = m_loopSelection->isChecked();
    options.notifyOptionsChanged(nullptr);
    if (engine != nullptr)
        engine->openMidi(false);
}
