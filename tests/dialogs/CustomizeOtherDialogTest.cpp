// The advanced settings page: every row stores its setting on apply, follow-ups (main window,
// listeners) only for values that changed, the stored values the table cannot show fall back as
// they should, the cache row names the folder's size and runs its commands without marking the
// page, and the tree's open branches survive the page.
#include "dialogs/customize/CustomizeOtherDialog.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "dialogs/customize/CustomizeOtherOptionsCtrl.h"
#include "dialogs/options/SettingsPageServices.h"
#include "engine/AppEngineStateTestSupport.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace CustomizeOtherDialogTests {

using Setting = SettingsPageServices::MainWindowSetting;

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

class CustomizeOtherDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Options::SkarnelOptions& o = options();
        savedValues = o;
        savedLayout = o.windowLayout;
        savedNormalizedRange = o.analyzerData.normalizedSpectrumRange;
        static_cast<Options::SkarnelOptionsValues&>(o) = Options::SkarnelOptionsValues();
        o.windowLayout.showStereoChannelsSeparately = false;
        o.windowLayout.timeRulerOnTop = false;
        o.windowLayout.windowVisibility.set(Options::WindowVisibility::timelineAmplitudeScale, false);
        o.analyzerData.setNormalizedSpectrumRange(30);
        o.expansionState->getNode("Other") = Options::ExpansionState::Node();
        engine.handle->getMediaCache().setFolder(cacheRoot.path());
        SettingsPageServices::reapplyMainWindowSetting = [this](Setting s) { reapplied.push_back(s); };
    }
    void TearDown() override
    {
        // The tests change process-wide settings; later tests find them as they were.
        SettingsPageServices::reapplyMainWindowSetting = nullptr;
        Options::SkarnelOptions& o = options();
        static_cast<Options::SkarnelOptionsValues&>(o) = savedValues;
        o.windowLayout = savedLayout;
        o.analyzerData.normalizedSpectrumRange = savedNormalizedRange;
        Logger::instance().level = savedValues.logLevel2;
    }

    static QtVariantProperty* row(CustomizeOtherDialog& page, const char* label)
    {
        auto* property = static_cast<QtVariantProperty*>(page.m_propertyControl->findOption(QString::fromUtf8(label)));
        EXPECT_NE(property, nullptr) << label;
        return property;
    }

    Options::SkarnelOptionsValues savedValues;
    Options::WindowLayout savedLayout;
    double savedNormalizedRange = 30.0;
    QTemporaryDir cacheRoot;
    AppEngineStateTestSupport::EngineUnderTest engine;
    std::vector<Setting> reapplied;
};

TEST_F(CustomizeOtherDialogTest, EveryRowStoresItsSettingAndFollowUpsRunOnlyForChanges)
{
    Options::SkarnelOptions& o = options();
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    CustomizeOtherDialog page;
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Advanced Settings"));
    EXPECT_EQ(page.getHelpTopic(), "ref-settings-advanced");
    EXPECT_EQ(page.m_propertyControl->topLevelItems().size(), 11);
    page.setTrackModifications(true);

    struct Row {
        const char* label;
        QVariant value;
        std::function<bool()> stored;
    };
    const Row rows[] = {
        {"Reopen last session at startup", false, [&] { return !o.reopenLastSession; }},
        {"Number of uncompressed files to cache", 7, [&] { return o.numCachedConvertedFiles == 7; }},
        {"Default File Type", 2, [&] { return o.defaultFileFormat == 2; }},
        {"MP3 Compression Quality", 0, [&] { return o.mp3PresetMode == 4; }},
        {"Show Timeline on top", true, [&] { return o.windowLayout.timeRulerOnTop; }},
        {"Waveform uses Decibel", true, [&] { return o.windowLayout.waveformUseDB; }},
        {"Use symmetric waveform", false, [&] { return !o.windowLayout.symmetricWaveform; }},
        {"Use vertical scale labels", true, [&] { return o.windowLayout.useVerticalScaleText; }},
        {"Show only scale units (such as Hz or dB)", true, [&] { return o.windowLayout.hideScaleLabels; }},
        {"Show all secondary time scales (for Waveform, EGG, Vibrato)", true,
         [&] { return o.windowLayout.windowVisibility.isSet(Options::WindowVisibility::Bit(23)); }},
        {"Show Timeline Amplitude Scale", true,
         [&] { return o.windowLayout.windowVisibility.isSet(Options::WindowVisibility::Bit(15)); }},
        {"Initial Time Range (in seconds)", 25, [&] { return o.initialTimeRangeSeconds == 25; }},
        {"Fixed Timeline Range (in minutes)", 1.5, [&] { return o.fixedTimelineRangeSeconds == 90.0; }},
        {"Initial number of note sliders", 4, [&] { return o.initialNumSliders == 4; }},
        {"Spectrogram Scroll Mode", 1, [&] { return o.scrollType == 1; }},
        {"Decibel distance for background lines on spectrum", 6.0, [&] { return o.drawDecibelLines == 6.0; }},
        {"Decibel range of normalized spectrum", 500.0, [&] { return o.analyzerData.normalizedSpectrumRange == 200.0; }},
        {"Insert silence after each take (in seconds)", 2.0, [&] { return o.insertSilenceAfterTake == 2.0; }},
        {"Automatically start recording when program starts", true, [&] { return o.autoStartRecording; }},
        {"Clear recording after this many seconds", 30, [&] { return o.clearRecordingTimeS == 30; }},
        {"Close unsaved files without confirmation", true, [&] { return o.closeFilesWithoutConfirmation; }},
        {"Auto paste weblinks when opening web link dialog", true, [&] { return o.autoPasteWeblinks; }},
        {"Show exported files in file manager", false, [&] { return !o.showExportedFilesInExplorer; }},
        {"Show Playback Cursor Line", false, [&] { return !o.showPlaybackCursor; }},
        {"Recording Latency (ms)", 40, [&] { return devices.inputLatencyOSX == 40; }},
        {"File Playback Latency (ms)", 200, [&] { return devices.outputLatency == 200; }},
        {"Fade-In/Out Duration (ms)", 120, [&] { return o.fadeInOutTimeMs2 == 120; }},
        {"Disable sleep for recording and playback", false, [&] { return !o.disableSleepWhileRecording; }},
        {"Sampling Rate", 3, [&] { return devices.waveGeneratorSamplingRate2 == 48000; }},
        {"Playback Latency (ms)", 150, [&] { return devices.waveGeneratorLatency == 150; }},
        {"Enable monitoring", false, [&] { return !o.enableLevelMeter; }},
        {"Displayed range (in dB)", 60, [&] { return o.levelMeterRange == 60; }},
        {"Max. updates per second", 4, [&] { return o.levelMeterUpdateFreq == 4; }},
        {"Peak History (seconds)", 9, [&] { return o.levelPeakHistorySecs == 9; }},
        {"Logging Level", 5, [&] { return o.logLevel2 == 5; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        QtVariantProperty* property = row(page, r.label);
        ASSERT_NE(property, nullptr);
        property->setValue(r.value);
        EXPECT_TRUE(page.isModified());
        page.OnOK();
        EXPECT_TRUE(r.stored());
        EXPECT_FALSE(page.isModified());
    }
    // None of those touches the main window.
    EXPECT_TRUE(reapplied.empty());

    // Follow-ups run when their value changed, once, and not when the tree is applied again.
    row(page, "Toolbar Icon Size")->setValue(4);
    row(page, "Show Spectrogram Orientation Buttons")->setValue(true);
    row(page, "Show context menu titles")->setValue(false);
    row(page, "Show Stereo Channels as Separate Tracks")->setValue(true);
    page.OnOK();
    EXPECT_EQ(o.toolbarIconSize, 4);
    EXPECT_TRUE(o.showSpectrogramOrientation);
    EXPECT_FALSE(o.showContextMenuTitles);
    EXPECT_TRUE(o.windowLayout.showStereoChannelsSeparately);
    EXPECT_EQ(reapplied, (std::vector<Setting>{Setting::SpectrogramOrientation, Setting::Toolbars, Setting::ContextMenus}));
    row(page, "Toolbars are floatable")->setValue(false); // unchanged value
    page.OnOK();
    EXPECT_EQ(reapplied.size(), 3u);
    row(page, "Toolbars are floatable")->setValue(true);
    page.OnOK();
    EXPECT_EQ(reapplied.back(), Setting::Toolbars);
    EXPECT_TRUE(o.toolbarsFloatable);
}

TEST_F(CustomizeOtherDialogTest, StoredValuesOutsideTheChoicesFallBack)
{
    Options::SkarnelOptions& o = options();
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    o.mp3PresetMode = 7;
    devices.waveGeneratorSamplingRate2 = 96000;
    CustomizeOtherDialog page;
    EXPECT_EQ(row(page, "MP3 Compression Quality")->value().toInt(), 2);
    EXPECT_EQ(row(page, "Sampling Rate")->value().toInt(), 0);
    EXPECT_EQ(row(page, "Language")->value().toInt(), 0);
    page.setTrackModifications(true);
    page.SetModified();
    page.OnOK();
    EXPECT_EQ(o.mp3PresetMode, 2);
    EXPECT_EQ(devices.waveGeneratorSamplingRate2, 11025);

    // Other pages change these four; a reload shows them without marking the page.
    o.toolbarIconSize = 0;
    o.iconTheme = 1;
    o.toolbarsFloatable = true;
    devices.waveGeneratorSamplingRate2 = 22050;
    page.updateFromOptions();
    EXPECT_EQ(row(page, "Toolbar Icon Size")->value().toInt(), 0);
    EXPECT_EQ(row(page, "Appearance")->value().toInt(), 1);
    EXPECT_TRUE(row(page, "Toolbars are floatable")->value().toBool());
    EXPECT_EQ(row(page, "Sampling Rate")->value().toInt(), 1);
    EXPECT_FALSE(page.isModified());
}

TEST_F(CustomizeOtherDialogTest, CacheRowNamesTheSizeAndItsCommandsNeverMarkThePage)
{
    const QString folder = engine.handle->getMediaCache().cacheFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile empty(QDir(folder).filePath(QStringLiteral("empty.bin")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        CustomizeOtherDialog page;
        CustomizeOtherOptionsCtrl* tree = page.m_propertyControl;
        EXPECT_EQ(tree->cacheFolderPath(), folder);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->cacheFolderProperty()->propertyName() != QLatin1String("Cache Folder"); }));
        EXPECT_EQ(tree->cacheFolderProperty()->propertyName(), QStringLiteral("Cache Folder (empty)"));
    }

    QFile data(QDir(folder).filePath(QStringLiteral("take.raw")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write(QByteArray(4096, 'x'));
    data.close();
    CustomizeOtherDialog page;
    page.setTrackModifications(true);
    CustomizeOtherOptionsCtrl* tree = page.m_propertyControl;
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->cacheFolderProperty()->propertyName().contains(QLatin1String("(")); }));
    EXPECT_NE(tree->cacheFolderProperty()->propertyName(), QStringLiteral("Cache Folder (empty)"));

    // Clear: one information box, the folder measured again, the row back at "Select command".
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            EXPECT_EQ(box->text(), QStringLiteral("Cache folder was emptied (some files that are in use may remain)."));
            box->accept();
        }
    });
    closer.start(20);
    static_cast<QtVariantProperty*>(tree->cacheFolderProperty())->setValue(1);
    closer.stop();
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(page.isModified());
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<QtVariantProperty*>(tree->cacheFolderProperty())->value().toInt() == 0; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->cacheFolderProperty()->propertyName() == QLatin1String("Cache Folder (empty)"); }));
    EXPECT_FALSE(page.isModified());
}

TEST_F(CustomizeOtherDialogTest, SheetClosedWhileTheFolderIsMeasuredLeavesNothingBehind)
{
    const QString folder = engine.handle->getMediaCache().cacheFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 200; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("f%1").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Every thread of the pool is held, so that each sheet's measuring job is still waiting when
    // its sheet closes and runs, and reports its result, only after the sheet is gone. A job or a
    // hand-over that still pointed at the sheet would touch freed memory, which the sanitizer
    // build reports.
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore release;
    QSemaphore held;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            held.release();
            release.acquire();
        });
    ASSERT_TRUE(held.tryAcquire(threads, 30000)) << "the pool's threads are held";
    const qsizetype topLevels = QApplication::topLevelWidgets().size();
    const QStringList files = QDir(folder).entryList(QDir::Files);
    int measuring = 0;
    for (int i = 0; i < 5; ++i) {
        auto* page = new CustomizeOtherDialog;
        if (page->m_propertyControl->measuringCacheFolder())
            ++measuring;
        delete page;
    }
    EXPECT_EQ(measuring, 5) << "each sheet closed while its folder was measured";
    release.release(threads);
    pool->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << "measuring the folder changes nothing in it";
}

TEST_F(CustomizeOtherDialogTest, OpenBranchesSurviveThePage)
{
    {
        CustomizeOtherDialog page;
        QList<QtBrowserItem*> groups = page.m_propertyControl->topLevelItems();
        ASSERT_GE(groups.size(), 2);
        page.m_propertyControl->setExpanded(groups[1], false);
        page.OnOK();
    }
    CustomizeOtherDialog page;
    QList<QtBrowserItem*> groups = page.m_propertyControl->topLevelItems();
    EXPECT_TRUE(page.m_propertyControl->isExpanded(groups[0]));
    EXPECT_FALSE(page.m_propertyControl->isExpanded(groups[1]));
}

} // namespace CustomizeOtherDialogTests
