// Applying loaded settings to the engine's own records, and clearing the media cache.

#include "AppEngineTestSupport.h"

#include "DeviceEnumerationFakeSource.h"

#include "Engine/audio/AudioBackendContext.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "core/StringTableQt.h"
#include "common/ForeignOwnedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using AppEngineTestSupport::EngineFixture;

using AppEngineSettings = EngineFixture;

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST_F(AppEngineSettings, LoadedSettingsSetLogLevelCacheFolderAndPruneEmptyTempFolders)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("rec")) + QLatin1Char('/');
    DeviceOptionsManager& devices = handle->getDeviceOptionsManager();
    devices.recordingTempFolder = base.toStdString();
    const QString temp = QString::fromStdString(devices.getRecordingTempFolder());
    ASSERT_FALSE(temp.isEmpty());
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("a/b/c")));
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("kept/empty")));
    touch(temp + QStringLiteral("kept/take.wav"));

    handle->getOptions().logLevel2 = 4;
    handle->applyLoadedSettings();

    EXPECT_EQ(static_cast<int>(logger->level), 4);
    EXPECT_EQ(handle->getMediaCache().cacheFolder(), base + QStringLiteral("tervane-hvk-Cache/"));
    EXPECT_FALSE(QDir(temp + QStringLiteral("a")).exists()) << "empty folders go, deepest first";
    EXPECT_FALSE(QDir(temp + QStringLiteral("kept/empty")).exists());
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("kept/take.wav")));
    EXPECT_TRUE(QDir(temp).exists()) << "the temporary folder itself stays";
}

TEST_F(AppEngineSettings, OutOfRangeLogLevelBecomesMessageLevel)
{
    handle->getOptions().logLevel2 = 9;
    handle->applyLoadedSettings();
    EXPECT_EQ(static_cast<int>(logger->level), LogLevel::Message);
}

// The resonance rulers read from the settings file are made again from the loaded resonances: with
// the resonance curve left on one per enabled resonance, with it off none; a stale one goes either
// way, the user's own rulers stay.
TEST_F(AppEngineSettings, LoadedSettingsMakeTheResonanceRulersFromTheLoadedResonances)
{
    auto resonance = [](double frequency, bool enabled) {
        Options::FilterParam f;
        f.frequency = frequency;
        f.enabled = enabled;
        return f;
    };
    for (const bool curveOn : {true, false}) {
        SCOPED_TRACE(curveOn ? "curve on" : "curve off");
        Options::SkarnelOptions& options = handle->getOptions();
        options.analyzerDisplayType->setResonanceCurve(curveOn);
        options.defaultFormantNode->filters = {resonance(500, true), resonance(1500, true)};
        handle->getToneGeneratorOptions().DefaultNode.filters = {resonance(650, true), resonance(1100, false),
                                                                 resonance(2500, true)};
        RulerData& rulers = handle->getGlobalRulerData();
        rulers.clear(true);
        rulers.addIndexedRuler(0, 3000.0f);
        rulers.addFreeRuler(440.0f);

        handle->applyLoadedSettings();

        std::vector<float> indexed;
        for (const RulerData::Entry& entry : rulers.indexedRulers)
            indexed.push_back(entry.value);
        const std::vector<float> expected = curveOn ? std::vector<float>{650.0f, 2500.0f} : std::vector<float>{};
        EXPECT_EQ(indexed, expected)
            << "one ruler per enabled resonance while the curve is on, none while it is off";
        ASSERT_EQ(rulers.freeRulers.size(), 1u);
        EXPECT_FLOAT_EQ(rulers.freeRulers[0].value, 440.0f);
    }
}

// Clearing the media cache (after a build change, and at every safe-mode start) removes the cache
// folder and nothing else: not through a link planted at its name or inside it, and not another
// user's folder under its name.
TEST_F(AppEngineSettings, ClearMediaCacheRemovesOnlyTheCacheFolder)
{
    enum class Plant { OwnCache, LinkAtCacheName, TempLinkInside, ForeignCache };
    struct Case {
        const char* what;
        Plant plant;
        bool cacheLeft;
    };
    const Case cases[] = {
        {"the cache folder with its files", Plant::OwnCache, false},
        {"a link at the cache folder's name", Plant::LinkAtCacheName, false},
        {"a 'temp' link inside the cache folder", Plant::TempLinkInside, false},
        {"another user's folder at the cache folder's name", Plant::ForeignCache, true},
    };
    QString skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString base = TestEnv::makeTempDir(QStringLiteral("cache"));
        const QString victim = TestEnv::makeTempDir(QStringLiteral("victim"));
        touch(victim + QStringLiteral("/take.wav"));
        ASSERT_TRUE(QDir().mkpath(victim + QStringLiteral("/temp")));
        touch(victim + QStringLiteral("/temp/notes.txt"));
        touch(base + QStringLiteral("/other.txt"));
        handle->setMediaCacheFolder(base.toUtf8().constData());
        const QString cache = handle->getMediaCache().cacheFolder();
        const QString cacheEntry = cache.chopped(1);
        switch (c.plant) {
        case Plant::OwnCache:
        case Plant::TempLinkInside:
            ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("sub")));
            touch(cache + QStringLiteral("12.wav"));
            if (c.plant == Plant::TempLinkInside) {
                ASSERT_TRUE(QFile::link(victim, cache + QStringLiteral("temp")));
            }
            break;
        case Plant::LinkAtCacheName:
            ASSERT_TRUE(QFile::link(victim, cacheEntry));
            break;
        case Plant::ForeignCache:
            skipped = ForeignOwnedFolder::make(cacheEntry);
            if (!skipped.isEmpty())
                continue;
            break;
        }

        handle->clearMediaCache();

        EXPECT_EQ(QFileInfo(cacheEntry).exists() || QFileInfo(cacheEntry).isSymLink(), c.cacheLeft);
        if (c.plant == Plant::ForeignCache) {
            EXPECT_TRUE(ForeignOwnedFolder::untouched(cacheEntry));
            EXPECT_EQ(messages().filter(QStringLiteral("Could not remove the media cache folder")).size(), 1)
                << "a refused clearing is logged";
        }
        EXPECT_TRUE(QFile::exists(base + QStringLiteral("/other.txt"))) << "only the cache folder goes";
        EXPECT_TRUE(QFile::exists(victim + QStringLiteral("/take.wav")));
        EXPECT_TRUE(QFile::exists(victim + QStringLiteral("/temp/notes.txt")));
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "the other cases passed; " << skipped.toStdString();
}

// The start-up lists the devices before the settings are read, with the constructor's back end
// (PortAudio, whose sound-server device offers many channels). The settings choose RtAudio: the
// inputs must then be RtAudio's, where the microphone shows its one channel, so that the
// recording format falls back to mono instead of storing the microphone twice in stereo.
TEST_F(AppEngineSettings, TheLoadedRecordingBackEndListsItsOwnInputs)
{
    using Fake = DeviceEnumerationFakeSource;
    StringTableQt texts; // the "Tone Generator" input gets its name
    DeviceOptionsManager& devices = handle->getDeviceOptionsManager();
    auto system = std::make_shared<Fake>();
    system->portAudio = {Fake::portAudioDevice(0, "pulse", 32, 32)};
    system->rtAudio[AudioBackendContext::RtApiPulse] = {Fake::rtDevice(1, "CI_Mic", 1, 0),
                                                         Fake::rtDevice(2, "CI_Output", 0, 2)};
    devices.setDeviceSource(system);
    devices.audioRecordingAPI = DeviceOptionsManager::ApiPortAudio;
    devices.enumerateDevices(false);
    ASSERT_EQ(devices.getSelectedInputDeviceName(), QStringLiteral("pulse"));

    devices.audioRecordingAPI = DeviceOptionsManager::ApiRtAudio;
    devices.inputChannelFormat3 = RecordingFormat::Stereo;
    devices.inputSamplingRate2 = 44100;
    handle->applyLoadedSettings();
    EXPECT_EQ(devices.getSelectedInputDeviceName(), QStringLiteral("CI_Mic"));

    std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&devices, &handle->getOptions(), true));
    ASSERT_NE(recorder, nullptr);
    devices.applyRecorderFormats(*recorder);
    EXPECT_EQ(devices.getInputChannelCount(), 1) << "a one-channel microphone records mono";
    EXPECT_EQ(devices.getInputSamplingRate(), 44100);
}

} // namespace
