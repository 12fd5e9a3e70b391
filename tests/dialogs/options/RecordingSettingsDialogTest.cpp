// The recording settings page in a real settings sheet on the test engine: each control writes the
// device setting it names (and only the sampling rate tells the sheet's other device pages); the
// first-channel list follows the device's inputs and the channel format; choosing another input
// switches the engine's input, and the device change comes back to the page through the sheet; the
// "settings currently in use" show only for a file with audio; a refused temp folder is reported
// and put back, a chosen one takes the media cache along, a missing one is offered for creation
// when the sheet closes.
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/TestWav.h"
#include "dialogs/ModalStep.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/DeviceEnumerationFakeSource.h"

#include "Engine/audio/AudioBackendContext.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "core/IOPaths.h"
#include "core/StringTableQt.h"
#include "core/SystemLocations.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/OptionsPage.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/options/RecordingSettingsDialog.h"
#include "dialogs/options/RecordingSettingsParent.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/LevelMeterSlider.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RecordingSettingsDialogTests {

using Fake = DeviceEnumerationFakeSource;

/// Another device page of the sheet (in the playback page's place), counting what it is told.
class OtherDevicePage : public OptionsPage, public DeviceOptionsDialogListener
{
public:
    explicit OtherDevicePage(QWidget* parent) : OptionsPage(parent) { setWindowTitle(QStringLiteral("Other")); }
    void OnOK() override {}
    void onDeviceOptionsChanged() override { ++optionsChanged; }
    void onDeviceListChanged() override { ++listChanged; }
    int optionsChanged = 0;
    int listChanged = 0;
};

/// A recorder whose capture runs in the format it was started with.
class RunningRecorder : public RecorderBase
{
public:
    RunningRecorder(std::vector<std::string>* journal, int rate, int channelFormat, int bitDepthType)
        : journal(journal)
    {
        noteStartedFormat(rate, channelFormat, bitDepthType);
    }
    bool acceptsMode(int) override { return true; }
    bool testFormat(const FormatRequest&) override { return true; }
    bool isRecording() override { return running; }
    bool start() override
    {
        journal->push_back("recorder.start");
        running = true;
        return true;
    }
    void stop(bool) override
    {
        journal->push_back("recorder.stop");
        running = false;
    }
    void setClient(RecorderClient*) override {}

private:
    std::vector<std::string>* journal;
    bool running = true;
};

class RecordingSettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        system->portAudio = {Fake::portAudioDevice(0, "CI Mic", 2, 0), Fake::portAudioDevice(1, "USB Mic", 1, 0)};
        devices().setDeviceSource(system);
        devices().audioRecordingAPI = DeviceOptionsManager::ApiPortAudio;
        devices().inputDevice = QStringLiteral("CI Mic");
        devices().enumerateDevices(false);
        devices().inputSamplingRates = {22050, 44100, 48000};
        devices().inputChannelFormats = {0, 1, 2, 3};
        devices().inputBitDepthTypes = {0, 1, 2};
        devices().inputSamplingRate2 = 44100;
        devices().inputBitDepthType = 0;
        devices().inputChannelFormat3 = 1;
        devices().inputFirstChannel = 0;
        folderInUse = TestEnv::makeTempDir(QStringLiteral("inuse")) + QLatin1Char('/');
        devices().recordingTempFolder = folderInUse.toStdString();
    }
    void TearDown() override
    {
        sheet.reset();
        for (FileSession* session : sessions)
            rig.handle->closeFileSession(session);
        sessions.clear();
    }

    DeviceOptionsManager& devices() { return rig.handle->getDeviceOptionsManager(); }

    /// A sheet with the recording page and another device page.
    RecordingSettingsDialog* openSheet()
    {
        const std::vector<OptionsSheet::PageMaker> table = {
            {1, [](OptionsSheet& s) { return new RecordingSettingsParent(&s, &s); }, QStringLiteral("record_opt")},
            {2, [this](OptionsSheet& s) { return other = new OtherDevicePage(&s); }, QStringLiteral("playback_opt")},
        };
        sheet = std::make_unique<OptionsSheet>(QStringLiteral("Settings"), nullptr, 1, table);
        auto* parent = dynamic_cast<RecordingSettingsParent*>(sheet->pagesWithIds().front().second);
        EXPECT_NE(parent, nullptr);
        return parent != nullptr ? parent->audioPage() : nullptr;
    }

    /// Puts an RtAudio input with `inputs` channels at the end of the input list and selects it.
    void selectRtAudioInput(unsigned inputs)
    {
        devices().inputDevices.push_back(
            new DeviceInfoRtAudio(QStringLiteral("Interface"), 4, 7, Fake::rtDevice(7, "Interface", inputs, 0)));
        devices().selectInputDevice(int(devices().inputDevices.size()) - 1);
    }

    /// A stereo 16-bit document with audio, made current.
    FileSession* openStereoTake()
    {
        const QString path = TestEnv::makeTempDir(QStringLiteral("take")) + QStringLiteral("/take.wav");
        EXPECT_TRUE(TestWav::write(path, {.channels = 2}, std::vector<short>(9600, 100)));
        FileSession* session = rig.handle->createFileSession(true, nullptr, nullptr);
        sessions.push_back(session);
        EXPECT_TRUE(session->openFile(path.toStdString(), nullptr, std::string()));
        return session;
    }

    static QStringList itemTexts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    StringTableQt texts;
    AppEngineStateTestSupport::EngineUnderTest rig;
    std::shared_ptr<Fake> system = std::make_shared<Fake>();
    std::unique_ptr<OptionsSheet> sheet;
    OtherDevicePage* other = nullptr;
    std::vector<FileSession*> sessions;
    QString folderInUse;
};

TEST_F(RecordingSettingsDialogTest, LoadsTheDeviceSettingsWithoutMarkingItselfModified)
{
    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sheet->pagesWithIds().front().second->getHelpTopic(), "ref-settings-recording");
    EXPECT_EQ(itemTexts(page->m_inputSources).mid(0, 2), (QStringList{"CI Mic", "USB Mic"}));
    EXPECT_EQ(page->m_inputSources->currentIndex(), 0);
    EXPECT_EQ(itemTexts(page->m_inputSamplingRate), (QStringList{"22050 Hz", "44100 Hz", "48000 Hz"}));
    EXPECT_EQ(page->m_inputSamplingRate->currentIndex(), 1);
    EXPECT_EQ(itemTexts(page->m_channels), (QStringList{"Record mono", "Record stereo", "Record left stereo channel",
                                                        "Record right stereo channel"}));
    EXPECT_EQ(page->m_channels->currentIndex(), 1);
    EXPECT_EQ(itemTexts(page->m_inputBitDepth), (QStringList{"16 Bit", "24 Bit", "32 Bit Float"}));
    EXPECT_EQ(page->m_tempFolderControl->text(), folderInUse);
    // 44100 Hz, two channels of 16 bit: some time is left on the test's disk.
    EXPECT_TRUE(page->m_freeSpaceControl->text().contains(QStringLiteral(" remaining ("))) << page->m_freeSpaceControl->text().toStdString();
    EXPECT_EQ(page->m_inputVolumeSlider->valueLabel().text(), QStringLiteral("Recording input volume: 0%"));
    // No document with audio: nothing "currently in use".
    EXPECT_TRUE(page->m_currentSamplingRateLabel->text().isEmpty());
    EXPECT_TRUE(page->m_currentSampleSizeLabel->text().isEmpty());
    EXPECT_TRUE(page->m_channelDisplay->isHidden());
    EXPECT_FALSE(page->isModified());
    EXPECT_TRUE(page->tracksModifications()) << "the parent forwards the sheet's tracking";
}

// Each control writes the device setting it names and marks the page for its delayed apply; only
// the sampling rate tells the sheet's other device pages at once.
TEST_F(RecordingSettingsDialogTest, EachControlChangesTheSettingItNames)
{
    struct Case
    {
        const char* name;
        std::function<void(RecordingSettingsDialog&)> edit;
        std::function<bool()> written;
        int othersTold;
    };
    const QString newFolder = TestEnv::makeTempDir(QStringLiteral("chosen"));
    const Case cases[] = {
        {"sampling rate", [](RecordingSettingsDialog& p) { p.m_inputSamplingRate->setCurrentIndex(2); },
         [this] { return devices().inputSamplingRate2 == 48000; }, 1},
        {"sample size", [](RecordingSettingsDialog& p) { p.m_inputBitDepth->setCurrentIndex(2); },
         [this] { return devices().inputBitDepthType == 2; }, 0},
        {"channels", [](RecordingSettingsDialog& p) { p.m_channels->setCurrentIndex(3); },
         [this] { return devices().inputChannelFormat3 == 3; }, 0},
        {"first channel",
         [this](RecordingSettingsDialog& p) {
             selectRtAudioInput(6);
             p.onDeviceListChanged();
             p.m_firstChannelSelector->setCurrentIndex(3);
         },
         [this] { return devices().inputFirstChannel == 3; }, 0},
        {"temp folder", [&newFolder](RecordingSettingsDialog& p) { p.m_tempFolderControl->setText(newFolder); },
         [this, &newFolder] { return devices().recordingTempFolder == newFolder.toStdString() + "/"; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RecordingSettingsDialog* page = openSheet();
        ASSERT_NE(page, nullptr);
        c.edit(*page);
        EXPECT_TRUE(page->isModified());
        EXPECT_TRUE(page->applyTimerObject().isActive());
        EXPECT_EQ(other->optionsChanged, c.othersTold);
        page->OnOK(); // what the apply timer runs
        EXPECT_TRUE(c.written());
        EXPECT_FALSE(page->isModified());
    }
}

TEST_F(RecordingSettingsDialogTest, FirstChannelListFollowsTheDeviceInputsAndTheChannelFormat)
{
    struct Case
    {
        const char* name;
        bool rtAudio;
        unsigned inputs;
        int channelFormat;
        int storedFirst;
        QStringList items; // empty: the row is hidden
        int selected;
    };
    const Case cases[] = {
        {"mono of four", true, 4, 0, 2, {"Channel 1", "Channel 2", "Channel 3", "Channel 4"}, 2},
        {"stereo of four", true, 4, 1, 2, {"Channels 1-2", "Channels 2-3", "Channels 3-4"}, 2},
        {"beyond the last start", true, 4, 1, 3, {"Channels 1-2", "Channels 2-3", "Channels 3-4"}, 0},
        {"two inputs", true, 2, 0, 0, {}, -1},
        {"not RtAudio", false, 0, 0, 0, {}, -1},
    };
    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rtAudio)
            selectRtAudioInput(c.inputs);
        else
            devices().selectInputDevice(1);
        devices().inputChannelFormat3 = c.channelFormat;
        devices().inputFirstChannel = c.storedFirst;
        page->onDeviceListChanged();
        EXPECT_EQ(page->m_firstChannelSelector->isHidden(), c.items.isEmpty());
        EXPECT_EQ(page->m_firstChannelLabel->isHidden(), c.items.isEmpty());
        if (!c.items.isEmpty()) {
            EXPECT_EQ(itemTexts(page->m_firstChannelSelector), c.items);
            EXPECT_EQ(page->m_firstChannelSelector->currentIndex(), c.selected);
        }
        EXPECT_FALSE(page->isModified()) << "a reload is no edit";
    }
}

// Choosing another source asks the engine to switch its input; the engine's device change reaches
// the page through the sheet, which refills the list from the device settings.
TEST_F(RecordingSettingsDialogTest, AnotherSourceSwitchesTheEngineInput)
{
    LogCapture log;
    rig.makeTransportReady();
    rig.useFakeStates();
    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);
    // A device that appeared since the page was filled: only a refill shows it.
    selectRtAudioInput(2);
    devices().selectInputDevice(0);
    const int listed = page->m_inputSources->count();

    rig.journal.clear();
    page->m_inputSources->setCurrentIndex(1);
    EXPECT_EQ(devices().getSelectedInputIndex(), 1);
    EXPECT_EQ(devices().getSelectedInputDeviceName(), QStringLiteral("USB Mic"));
    EXPECT_TRUE(log.text().contains(QStringLiteral("Changing input device from 'CI Mic' to 'USB Mic'")));
    EXPECT_NE(std::find(rig.journal.begin(), rig.journal.end(), "recorder.stop"), rig.journal.end())
        << "the recorder stopped for the switch";
    EXPECT_EQ(page->m_inputSources->count(), listed + 1) << "the device change came back through the sheet";
    EXPECT_EQ(page->m_inputSources->currentIndex(), 1);
    EXPECT_EQ(other->listChanged, 1);
    EXPECT_FALSE(page->isModified()) << "the switch acts at once; nothing is left to apply";

    // Choosing the device in use switches nothing.
    {
        const QSignalBlocker quiet(page->m_inputSources);
        page->m_inputSources->setCurrentIndex(0);
    }
    page->m_inputSources->setCurrentIndex(1);
    EXPECT_EQ(log.text().count(QStringLiteral("Changing input device")), 1);
}

// While a take runs at 44100 Hz, 16-bit stereo, applying the page stops it and resumes recording
// (the next take opens the recorder in the chosen format) only when the rate, the count of recorded
// channels or the bit depth changed.
TEST_F(RecordingSettingsDialogTest, ApplyingAnotherFormatRestartsARunningTake)
{
    struct Case
    {
        const char* name;
        std::function<void(RecordingSettingsDialog&)> edit;
        bool restarts;
    };
    const QString newFolder = TestEnv::makeTempDir(QStringLiteral("chosen"));
    const Case cases[] = {
        {"sampling rate", [](RecordingSettingsDialog& p) { p.m_inputSamplingRate->setCurrentIndex(2); }, true},
        {"sample size", [](RecordingSettingsDialog& p) { p.m_inputBitDepth->setCurrentIndex(2); }, true},
        {"mono", [](RecordingSettingsDialog& p) { p.m_channels->setCurrentIndex(0); }, true},
        {"left of two channels", [](RecordingSettingsDialog& p) { p.m_channels->setCurrentIndex(2); }, true},
        {"temp folder", [&newFolder](RecordingSettingsDialog& p) { p.m_tempFolderControl->setText(newFolder); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rig.makeTransportReady();
        const auto states = rig.useFakeStates();
        rig.engine->recorder = std::make_unique<RunningRecorder>(&rig.journal, 44100, 1, 0);
        rig.engine->recorderAlias = rig.engine->recorder.get();
        rig.engine->currentState = states[1];
        RecordingSettingsDialog* page = openSheet();
        ASSERT_NE(page, nullptr);
        c.edit(*page);
        rig.journal.clear();
        page->OnOK(); // what the apply timer runs
        const auto noted = [&](const char* entry) {
            return std::find(rig.journal.begin(), rig.journal.end(), entry) != rig.journal.end();
        };
        EXPECT_EQ(noted("recorder.stop"), c.restarts);
        EXPECT_EQ(noted("recording.exit"), c.restarts);
        EXPECT_EQ(noted("recording.enter"), c.restarts) << "the take resumes in the new format";
        EXPECT_EQ(rig.engine->currentState, states[1]) << "recording either way";
    }
    EXPECT_EQ(devices().recordingTempFolder, newFolder.toStdString() + "/");
}

TEST_F(RecordingSettingsDialogTest, CurrentSettingsShowOnlyForADocumentWithAudio)
{
    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);
    // Without a document the display choice changes nothing and is no edit.
    page->m_channelDisplay->setCurrentIndex(1);
    EXPECT_FALSE(page->isModified());

    FileSession* session = openStereoTake();
    page->onCurrentFileSessionChanged(session);
    EXPECT_EQ(page->m_currentSamplingRateLabel->text(), QStringLiteral("48000 Hz"));
    EXPECT_EQ(page->m_currentSampleSizeLabel->text(), QStringLiteral("16 Bit"));
    EXPECT_FALSE(page->m_channelDisplay->isHidden());
    EXPECT_EQ(itemTexts(page->m_channelDisplay), (QStringList{"Display mixed stereo", "Display left stereo channel",
                                                              "Display right stereo channel"}));
    const int before = session->getFileManager()->getChannelType();
    page->m_channelDisplay->setCurrentIndex(1);
    EXPECT_NE(session->getFileManager()->getChannelType(), before);
    EXPECT_TRUE(page->isModified());
}

TEST_F(RecordingSettingsDialogTest, RefusedTempFolderIsReportedAndTheFolderInUseShown)
{
    // The program's own folder never receives recordings.
    const QString own = TestEnv::makeTempDir(QStringLiteral("app"));
    setBundlePath(own);
    const QString refused = own + QStringLiteral("/takes");
    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);

    QString title;
    QString message;
    ModalStep::on<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    page->m_tempFolderControl->setText(refused);
    emit page->m_tempFolderControl->editingFinished();
    EXPECT_EQ(title, QStringLiteral("Error"));
    EXPECT_EQ(message, QStringLiteral("Could not create the folder '%1'. Please select another folder.").arg(refused));
    EXPECT_EQ(page->m_tempFolderControl->text(), folderInUse);
    page->OnOK();
    EXPECT_EQ(devices().recordingTempFolder, folderInUse.toStdString());
    EXPECT_FALSE(QDir(refused).exists());

    // The sheet's own check refuses it as well, whoever asks.
    sheet->applyDeviceOptions(false, refused.toUtf8().constData());
    EXPECT_EQ(devices().recordingTempFolder, folderInUse.toStdString());
    setBundlePath(QString());
}

// The media cache lives beside the recording temp folder: another folder chosen while the program
// runs takes the cache along at once, with the files of the open document.
TEST_F(RecordingSettingsDialogTest, ChosenTempFolderTakesTheMediaCacheAlong)
{
    MediaFileCache& cache = rig.handle->getMediaCache();
    cache.setFolder(folderInUse);
    FileSession* session = openStereoTake();
    MediaCacheEntry& entry = session->getImplementation()->getMediaCacheEntry();
    const QString peakFile = entry.peakFilePath();
    ASSERT_TRUE(peakFile.startsWith(folderInUse)) << peakFile.toStdString();
    ASSERT_TRUE(QFileInfo(peakFile).isFile()) << "the document's summary is in the cache";

    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);
    const QString chosen = TestEnv::makeTempDir(QStringLiteral("chosen")) + QLatin1Char('/');
    page->m_tempFolderControl->setText(chosen);
    emit page->m_tempFolderControl->editingFinished();
    page->OnOK();
    ASSERT_EQ(devices().recordingTempFolder, chosen.toStdString());

    EXPECT_EQ(cache.folder().toStdString(), (chosen + QStringLiteral("tervane-hvk-Cache/")).toStdString());
    EXPECT_TRUE(entry.peakFilePath().startsWith(chosen)) << entry.peakFilePath().toStdString();
    EXPECT_TRUE(QFileInfo(entry.peakFilePath()).isFile()) << "the open document keeps its summary";
    EXPECT_FALSE(QFileInfo::exists(peakFile));
}

// Closing the sheet checks the temp folder: a missing one is offered for creation (Yes creates it
// and lets the sheet close; No keeps the sheet open); a refused one goes back to the folder in use.
TEST_F(RecordingSettingsDialogTest, ClosingTheSheetOffersToCreateAMissingTempFolder)
{
    struct Case
    {
        const char* name;
        QMessageBox::StandardButton answer;
        bool created;
        bool closed;
    };
    const Case cases[] = {
        {"yes", QMessageBox::Yes, true, true},
        {"no", QMessageBox::No, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RecordingSettingsDialog* page = openSheet();
        ASSERT_NE(page, nullptr);
        sheet->show();
        const QString missing = TestEnv::makeTempDir(QStringLiteral("parent")) + QStringLiteral("/new/takes");
        page->m_tempFolderControl->setText(missing);
        QString question;
        ModalStep::on<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(c.answer)->click();
        });
        EXPECT_EQ(sheet->close(), c.closed);
        EXPECT_EQ(question, QStringLiteral("The selected temp folder '%1/' does not exist.\nWould you like to create it?")
                                .arg(missing));
        EXPECT_EQ(QDir(missing).exists(), c.created);
        EXPECT_EQ(page->m_tempFolderControl->text(), missing + QLatin1Char('/'));
        if (c.closed) {
            EXPECT_EQ(devices().recordingTempFolder, missing.toStdString() + "/") << "applied on closing";
        }
    }
}

// The page as a four-input interface shows it, the first-channel row included; kept as
// recording-page.png in LUMAREL_SCREENSHOT_DIR when that is set.
TEST_F(RecordingSettingsDialogTest, PageShot)
{
    // A four-input interface over RtAudio, so that the first-channel row shows too.
    devices().audioRecordingAPI = DeviceOptionsManager::ApiRtAudio;
    ASSERT_FALSE(AudioBackendContext::rtAudioApiList().empty());
    system->rtAudio[AudioBackendContext::rtAudioApiList().front()] = {Fake::rtDevice(0, "CI Interface", 4, 0)};
    devices().inputDevice = QStringLiteral("CI Interface");
    devices().enumerateDevices(false);
    RecordingSettingsDialog* page = openSheet();
    ASSERT_NE(page, nullptr);
    openStereoTake();
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    page->onCurrentFileSessionChanged(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(page->m_firstChannelSelector->isVisible()) << "the first-channel row of a four-input interface";
    EXPECT_TRUE(page->m_firstChannelLabel->isVisible());
    const QImage shot = sheet->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(dir).filePath(QStringLiteral("recording-page.png")));
}

} // namespace RecordingSettingsDialogTests
