// The playback settings page: volumes load and act on the engine's gains at once (the squares of
// the slider fractions), the master slider follows the main window's, instruments and the loop
// option are written on apply, the instrument previews sound on the right player (never a MIDI
// program -1), a page shown on its own closes safely and stops its preview, the wave output already
// in use leaves the engine alone, and a missing speaker test file plays nothing.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/generator/MidiTonePlayer2.h"
#include "Engine/generator/ToneVoice.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/LogCapture.h"
#include "dialogs/options/DeviceOptionsDialogParent.h"
#include "dialogs/options/PlaybackSettingsDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "fakes/RecordingMidiOutDevice.h"
#include "widgets/CircularButton.h"
#include "widgets/HVSlider.h"
#include "widgets/MidiInstrumentCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace PlaybackSettingsDialogTests {

class FakeSheet : public DeviceOptionsDialogParent
{
public:
    explicit FakeSheet(DeviceOptionsManager* options) : options(options) {}
    DeviceOptionsManager* getDeviceOptions() override { return options; }
    DeviceOptionsManager* getDeviceOptionsManager() override { return options; }
    void applyDeviceOptions(bool applyRecordingFormat, const char* folder) override
    {
        applied.push_back(std::string(applyRecordingFormat ? "format " : "") + (folder ? folder : "-"));
    }
    void notifyDeviceOptionsChanged(DeviceOptionsDialogListener*) override {}

    DeviceOptionsManager* options;
    std::vector<std::string> applied;
};

class LevelPlayer : public TonePlayer
{
public:
    void setTones(const std::vector<Tone>& list) override { tones = list; }
    void stopAll(bool) override { tones.clear(); }
    void playTone(const Tone&) override {}
    void setVolume(float v) override { volume = v; }
    std::vector<Tone> tones;
    float volume = -1.0f;
};

class PlaybackSettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        devices().playbackVolume = 1.0f;
        devices().pianoVolume = 1.0f;
        devices().overtoneVolume = 1.0f;
        devices().recordingPlaybackVolume = 1.0f;
        devices().vowelChartVolume = 1.0f;
        devices().midiOutInstrument = 0;
        devices().tonePlayerInstrument = 92;
        devices().selectedMidiOut = 0;
        devices().selectedMidiIn = 0;
        Options::SkarnelOptions::getInstance().loopSelection = false;
        rig.engine->toneDispatcher.setPlayer(0, &piano);
        rig.engine->toneDispatcher.setPlayer(1, &harmonics);
    }
    void TearDown() override { rig.engine->toneDispatcher.clearPlayers(); }

    DeviceOptionsManager& devices() { return rig.handle->getDeviceOptionsManager(); }
    std::unique_ptr<PlaybackSettingsDialog> makePage()
    {
        auto page = std::make_unique<PlaybackSettingsDialog>(&sheet);
        page->setTrackModifications(true);
        return page;
    }
    /// A MIDI output the engine owns (its MIDI reopen deletes it), recorded.
    RecordingMidiOutDevice* giveEngineMidiOut()
    {
        auto* device = new RecordingMidiOutDevice;
        rig.engine->midiOutDevice = device;
        return device;
    }

    AppEngineStateTestSupport::EngineUnderTest rig;
    FakeSheet sheet{&rig.handle->getDeviceOptionsManager()};
    LevelPlayer piano;
    LevelPlayer harmonics;
};

TEST_F(PlaybackSettingsDialogTest, LoadsEveryValueWithoutMarkingItselfModified)
{
    devices().playbackVolume = 0.5f;
    devices().pianoVolume = 0.25f;
    devices().overtoneVolume = 0.8f;
    devices().recordingPlaybackVolume = 0.1f;
    devices().vowelChartVolume = 0.0f;
    devices().midiOutInstrument = -1;
    devices().tonePlayerInstrument = 40;
    Options::SkarnelOptions::getInstance().loopSelection = true;
    auto page = makePage();
    EXPECT_EQ(page->m_masterVolume->value(), 250);
    EXPECT_EQ(page->m_pianoVolume->value(), 125);
    EXPECT_EQ(page->m_overtoneVolume->value(), 400);
    EXPECT_EQ(page->m_recordingPlaybackVolume->value(), 50);
    EXPECT_EQ(page->m_vowelChartVolume->value(), 0);
    EXPECT_EQ(page->m_midiOutInstrument->currentProgram(), -1);
    EXPECT_EQ(page->m_overtoneInstrument->currentProgram(), 40);
    EXPECT_TRUE(page->m_loopSelection->isChecked());
    EXPECT_EQ(page->m_masterVolume->toolTip(), QStringLiteral("Master Volume for all audio playback: 50%"));
    EXPECT_EQ(page->m_overtoneVolume->toolTip(), QStringLiteral("Volume for harmonics and subharmonics: 80%"));
    EXPECT_EQ(page->getHelpTopic(), "ref-settings-playback");
    EXPECT_FALSE(page->isModified());
}

// Each slider writes its own setting and the engine reapplies every gain from the master value:
// levels are the squares of the fractions, MIDI volumes the plain products.
TEST_F(PlaybackSettingsDialogTest, EachVolumeSliderChangesItsSettingAndTheGainsAtOnce)
{
    struct Case
    {
        const char* name;
        HVSlider* PlaybackSettingsDialog::*slider;
        int value;
        float DeviceOptionsManager::*setting;
        float pianoLevel;
        float harmonicLevel;
    };
    const Case cases[] = {
        {"master", &PlaybackSettingsDialog::m_masterVolume, 250, &DeviceOptionsManager::playbackVolume, 0.25f, 0.25f},
        {"piano", &PlaybackSettingsDialog::m_pianoVolume, 250, &DeviceOptionsManager::pianoVolume, 0.25f, 1.0f},
        {"harmonics", &PlaybackSettingsDialog::m_overtoneVolume, 100, &DeviceOptionsManager::overtoneVolume, 1.0f, 0.04f},
        {"recording", &PlaybackSettingsDialog::m_recordingPlaybackVolume, 400, &DeviceOptionsManager::recordingPlaybackVolume, 1.0f, 1.0f},
        {"vowel chart", &PlaybackSettingsDialog::m_vowelChartVolume, 0, &DeviceOptionsManager::vowelChartVolume, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto page = makePage();
        (page.get()->*c.slider)->setValue(c.value);
        EXPECT_FLOAT_EQ(devices().*c.setting, c.value / 500.0f);
        EXPECT_NEAR(piano.getLevel(), c.pianoLevel, 1e-6);
        EXPECT_NEAR(harmonics.getLevel(), c.harmonicLevel, 1e-6);
        EXPECT_NEAR(piano.volume, std::sqrt(c.pianoLevel), 1e-6);
        EXPECT_TRUE(page->isModified());
        // Put back, the gains are those of before.
        (page.get()->*c.slider)->setValue(500);
        EXPECT_FLOAT_EQ(piano.getLevel(), 1.0f);
        EXPECT_FLOAT_EQ(harmonics.getLevel(), 1.0f);
    }
}

TEST_F(PlaybackSettingsDialogTest, KeyboardMovesTheMasterSliderAndItsText)
{
    auto page = makePage();
    page->m_masterVolume->setFocus();
    QTest::keyClick(page->m_masterVolume, Qt::Key_PageDown);
    EXPECT_EQ(page->m_masterVolume->value(), 450);
    EXPECT_FLOAT_EQ(devices().playbackVolume, 0.9f);
    EXPECT_EQ(page->m_masterVolume->valueLabel().text(), QStringLiteral("Master Volume for all audio playback: 90%"));
}

TEST_F(PlaybackSettingsDialogTest, MasterSliderFollowsTheMainWindowWithoutMarkingItselfModified)
{
    FileSessionManager::MainAppWindow window;
    FileSessionManager::setMainAppWindow(&window);
    {
        auto page = makePage();
        devices().playbackVolume = 0.3f; // the main window's slider moved
        window.notifyVolumeListeners(false);
        EXPECT_EQ(page->m_masterVolume->value(), 150);
        EXPECT_FALSE(page->isModified());
        EXPECT_EQ(page->m_masterVolume->toolTip(), QStringLiteral("Master Volume for all audio playback: 30%"));
    }
    EXPECT_TRUE(window.getVolumeListeners().empty()); // a closed page is no longer told
    FileSessionManager::setMainAppWindow(nullptr);
}

TEST_F(PlaybackSettingsDialogTest, ApplyWritesInstrumentsAndLoopAndReloadsFromSettings)
{
    auto page = makePage();
    page->m_midiOutInstrument->setCurrentIndex(page->m_midiOutInstrument->findData(24, MidiInstrumentCombo::programRole));
    page->m_overtoneInstrument->setCurrentIndex(0); // "Pure Sine Wave"
    page->m_loopSelection->setChecked(true);
    EXPECT_TRUE(page->isModified());
    EXPECT_EQ(devices().midiOutInstrument, 0); // not before apply
    page->OnOK();
    EXPECT_EQ(devices().midiOutInstrument, 24);
    EXPECT_EQ(devices().tonePlayerInstrument, -1);
    EXPECT_TRUE(Options::SkarnelOptions::getInstance().loopSelection);

    Options::SkarnelOptions::getInstance().loopSelection = false;
    page->setTrackModifications(false);
    page->updateFromOptions();
    EXPECT_FALSE(page->m_loopSelection->isChecked());
}

TEST_F(PlaybackSettingsDialogTest, PreviewsPlayMidiProgramsOnTheMidiPlayerAndTheSineOnTheTonePlayer)
{
    RecordingMidiOutDevice* midi = giveEngineMidiOut();
    FakePlayer output(&rig.journal);
    QBasicMutex mutex;
    WavePlayerAdapter tones(&output, &mutex, 48000);
    rig.engine->tonePlayer = &tones;
    devices().playbackVolume = 0.5f;
    devices().pianoVolume = 0.5f;
    auto page = makePage();

    page->playPreview(page->m_midiOutInstrument, true, 40);
    const std::vector<std::string> calls = midi->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "prog 1 40"), calls.end());
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("on ", 0) == 0; }));
    EXPECT_EQ(tones.getSynth().voiceCount(), 0);
    EXPECT_FLOAT_EQ(tones.getLevel(), 0.0625f); // master² x piano²

    page->playPreview(page->m_midiOutInstrument, false, -1);
    ASSERT_EQ(tones.getSynth().getCurrentTones().size(), 1u);
    EXPECT_NEAR(tones.getSynth().getCurrentTones()[0].frequency,
                FrequencyConverter::getInstance().getNoteFrequency(PlaybackSettingsDialog::previewNoteIndex), 1e-3);
    EXPECT_TRUE(page->previewPlayer().currentTones().empty());

    page->stopPreview(true);
    EXPECT_TRUE(tones.getSynth().getCurrentTones().empty());
    rig.engine->tonePlayer = nullptr;
    rig.engine->midiOutDevice = nullptr;
    delete midi;
}

// The sine entry has program -1, which a program change would send as a System Reset: the MIDI
// test plays that entry on the tone player instead.
TEST_F(PlaybackSettingsDialogTest, MidiTestButtonHoldsTheNoteAndNeverSendsProgramMinusOne)
{
    RecordingMidiOutDevice* midi = giveEngineMidiOut();
    FakePlayer output(&rig.journal);
    QBasicMutex mutex;
    WavePlayerAdapter tones(&output, &mutex, 48000);
    rig.engine->tonePlayer = &tones;
    auto page = makePage();

    page->m_midiOutInstrument->setCurrentIndex(page->m_midiOutInstrument->findData(19, MidiInstrumentCombo::programRole));
    QTest::mousePress(page->m_testMidiOutputButton, Qt::LeftButton);
    std::vector<std::string> calls = midi->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "prog 1 19"), calls.end());
    EXPECT_EQ(page->previewPlayer().currentTones().size(), 1u);
    QTest::mouseRelease(page->m_testMidiOutputButton, Qt::LeftButton);
    EXPECT_TRUE(page->previewPlayer().currentTones().empty());

    page->m_midiOutInstrument->setCurrentIndex(0);
    midi->take();
    QTest::mousePress(page->m_testMidiOutputButton, Qt::LeftButton);
    calls = midi->take();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("prog", 0) == 0; }));
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("on ", 0) == 0; }));
    EXPECT_EQ(tones.getSynth().getCurrentTones().size(), 1u);
    QTest::mouseRelease(page->m_testMidiOutputButton, Qt::LeftButton);
    // Released: the voice fades out.
    const std::vector<ToneVoice>& voices = tones.getSynth().getVoices();
    EXPECT_TRUE(std::all_of(voices.begin(), voices.end(), [](const ToneVoice& v) { return v.envelopePosition < 0; }));
    rig.engine->tonePlayer = nullptr;
    rig.engine->midiOutDevice = nullptr;
    delete midi;
}

// Shown on its own, the page is a window that the QWidget destructor hides after the page's own
// members are gone; the instrument lists' hiding must not reach the page then. A preview that is
// sounding stops all the same: the sine on the engine's tone player, the MIDI note on the output.
TEST_F(PlaybackSettingsDialogTest, ClosingAShownPageStopsItsPreviewSafely)
{
    RecordingMidiOutDevice* midi = giveEngineMidiOut();
    FakePlayer output(&rig.journal);
    QBasicMutex mutex;
    WavePlayerAdapter tones(&output, &mutex, 48000);
    rig.engine->tonePlayer = &tones;
    struct Case
    {
        const char* what;
        bool useMidi;
        int program;
    };
    const Case cases[] = {{"sine preview", false, -1}, {"MIDI preview", true, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tones.stopAll(true); // the fading voice of the case before is no part of this one
        auto page = makePage();
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        midi->take();
        page->playPreview(page->m_overtoneInstrument, c.useMidi, c.program);
        const std::vector<std::string> started = midi->take();
        const bool midiSounds =
            std::any_of(started.begin(), started.end(), [](const std::string& call) { return call.rfind("on ", 0) == 0; });
        EXPECT_EQ(midiSounds, c.useMidi);
        EXPECT_EQ(tones.getSynth().getCurrentTones().size(), c.useMidi ? 0u : 1u);

        page.reset();
        // Stopped: any voice of the tone player fades out, the MIDI note is released.
        const std::vector<ToneVoice>& voices = tones.getSynth().getVoices();
        EXPECT_TRUE(std::all_of(voices.begin(), voices.end(), [](const ToneVoice& v) { return v.envelopePosition < 0; }));
        const std::vector<std::string> stopped = midi->take();
        if (c.useMidi) {
            EXPECT_TRUE(std::any_of(stopped.begin(), stopped.end(), [](const std::string& call) {
                return call.rfind("off ", 0) == 0 || call.rfind("alloff ", 0) == 0;
            }));
        }
    }
    rig.engine->tonePlayer = nullptr;
    rig.engine->midiOutDevice = nullptr;
    delete midi;
}

TEST_F(PlaybackSettingsDialogTest, ChoosingTheOutputInUseLeavesTheEngineAlone)
{
    RecordingMidiOutDevice* midi = giveEngineMidiOut();
    auto page = makePage();
    const int inUse = devices().getSelectedOutputIndex();
    page->m_waveOutputDevice->setCurrentIndex(-1);
    page->m_waveOutputDevice->setCurrentIndex(inUse);
    EXPECT_EQ(rig.engine->midiOutDevice, midi); // not reopened
    EXPECT_FALSE(page->isModified());
    rig.engine->midiOutDevice = nullptr;
    delete midi;
}

TEST_F(PlaybackSettingsDialogTest, MissingSpeakerTestFilePlaysNothing)
{
    LogCapture log;
    auto page = makePage();
    EXPECT_FALSE(page->playSpeakerTest(QStringLiteral("/nonexistent/speakertest.ogg")));
    EXPECT_TRUE(log.lines(QStringLiteral("(Error)")).contains(QStringLiteral("Could not locate speakertest file")));
    EXPECT_TRUE(std::none_of(rig.journal.begin(), rig.journal.end(),
                             [](const std::string& line) { return line == "player.start"; }));
}

} // namespace PlaybackSettingsDialogTests
