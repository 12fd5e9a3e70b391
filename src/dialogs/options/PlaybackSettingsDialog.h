#pragma once
// PlaybackSettingsDialog: the settings page for sound output. Five volumes (master, piano and
// note-slider fundamentals, harmonics, recorded audio, vowel chart and generator), the instruments
// of the keyboard and of the note sliders' harmonics, looped playback, and the wave output, MIDI
// output and MIDI input devices, with a speaker test and a hold-to-play MIDI test.
//
// Volumes and devices act at once (the engine's gains are reapplied, the outputs reopened); the
// instruments and the loop option are written by OnOK (the page's debounce and the sheet's close).
// Resting on an entry of an open instrument list previews it: MIDI programs on the page's own MIDI
// player, the "Pure Sine Wave" entry on the engine's tone player.
//
// Threads: GUI thread only. The speaker test blocks the interface while the test sound plays.
#include "Engine/audio/VolumeControlListener.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/OptionsPage.h"
#include "widgets/MidiInstrumentComboParent.h"

#include <memory>

class CircularButton;
class DeviceOptionsDialogParent;
class DeviceOptionsManager;
class HVSlider;
class MidiInstrumentCombo;
class MidiTonePlayer2;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class PlaybackSettingsDialog : public OptionsPage,
                               public MidiInstrumentComboParent,
                               public DeviceOptionsDialogListener,
                               public VolumeControlListener
{
    Q_OBJECT
public:
    /// The note the previews sound: four semitones below the reference A.
    static constexpr int previewNoteIndex = 53;
    /// The test sound, looked up among the program's shipped files.
    static constexpr const char* speakerTestFileName = "speakertest.ogg";

    /// `sheet` gives the device options; `parent` is the QWidget parent (the sheet itself).
    explicit PlaybackSettingsDialog(DeviceOptionsDialogParent* sheet, QWidget* parent = nullptr);
    ~PlaybackSettingsDialog() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;

    // DeviceOptionsDialogListener
    void onDeviceListChanged() override;
    // VolumeControlListener: the master volume changed elsewhere (the main window's slider).
    void onOutputVolumeChanged() override;
    void onInputVolumeChanged() override {}

    /// The text of a volume slider: its value as a whole percent of its maximum.
    static QString percentOf(const HVSlider* slider);
    /// Plays the speaker test file at `path` on the selected output; false (and the error
    /// logged) when it cannot be opened.
    bool playSpeakerTest(const QString& path);
    /// The preview player (its device follows the engine's MIDI output).
    MidiTonePlayer2& previewPlayer() { return *preview; }

    QLabel* m_titleLabel = nullptr;
    QGroupBox* groupBox_playback = nullptr;
    QLabel* label_2 = nullptr;
    HVSlider* m_pianoVolume = nullptr;
    MidiInstrumentCombo* m_midiOutInstrument = nullptr;
    QLabel* m_overtoneInstrumentLabel = nullptr;
    HVSlider* m_overtoneVolume = nullptr;
    MidiInstrumentCombo* m_overtoneInstrument = nullptr;
    QLabel* label = nullptr;
    HVSlider* m_recordingPlaybackVolume = nullptr;
    QLabel* label_4 = nullptr;
    HVSlider* m_vowelChartVolume = nullptr;
    QLabel* label_5 = nullptr;
    HVSlider* m_masterVolume = nullptr;
    QCheckBox* m_loopSelection = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* m_waveOutputDeviceLabel = nullptr;
    QComboBox* m_waveOutputDevice = nullptr;
    CircularButton* m_testWaveOutputButton = nullptr;
    QLabel* label_7 = nullptr;
    QComboBox* m_midiOutputDevice = nullptr;
    CircularButton* m_testMidiOutputButton = nullptr;
    QLabel* label_8 = nullptr;
    QComboBox* m_midiInputDevice = nullptr;

public slots:
    void OnOK() override;
    void onInstrumentChanged();
    void stopPreview(bool flag);
    void playPreview(MidiInstrumentCombo* combo, bool useMidi, int program);

private:
    // MidiInstrumentComboParent
    void instrumentChanged() override { onInstrumentChanged(); }
    void stopInstrumentPreview(bool flag) override { stopPreview(flag); }
    void previewInstrument(MidiInstrumentCombo* combo, bool isProgram, int program) override
    {
        playPreview(combo, isProgram, program);
    }

    void buildForm();
    void fillWaveOutputDevices();
    void refreshDeviceLists();
    void updateVolumeTexts();
    void onMasterVolume();
    void onPartVolume(float DeviceOptionsManager::*member, const HVSlider* slider);
    void onWaveOutputChosen(int index);
    void onMidiOutputChosen(int index);
    void onMidiInputChosen(int index);
    void afterMidiDeviceChoice();
    void onTestWaveOutput();
    void onTestMidiPressed();

    DeviceOptionsDialogParent* sheet = nullptr;
    DeviceOptionsManager* deviceOptions = nullptr;
    std::unique_ptr<MidiTonePlayer2> preview;
};
