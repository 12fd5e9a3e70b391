// Applying loaded settings to the engine's own records, and clearing the media cache.

#include "AppEngineTestSupport.h"

#include "Engine/audio/DeviceOptionsManager.h"

#include <QDir>
#include <QFile>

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

TEST_F(AppEngineSettings, ClearMediaCacheRemovesTheCacheFolder)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("cache"));
    handle->setMediaCacheFolder(base.toUtf8().constData());
    const QString cache = handle->getMediaCache().cacheFolder();
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("sub")));
    touch(cache + QStringLiteral("12.wav"));
    touch(base + QStringLiteral("/other.txt"));

    handle->clearMediaCache();
    EXPECT_FALSE(QDir(cache).exists());
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/other.txt"))) << "only the cache folder goes";
}

} // namespace
