// The pitch file (N.pc.bin): its layout, a round trip, the files that are refused (other versions,
// geometry or settings, and every length or count that the file cannot hold), and how the media
// cache recomputes the pitch after a refused file, in the per-user cache folder.
#include "PitchCacheTestSupport.h"

#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace PitchCacheFileTests {

using namespace PitchCacheTestSupport;

// A cache over one second of a voice-like tone, computed.
struct Computed
{
    Computed() : source(MemorySampleSource::harmonicTone(220.0, 1.0, rate), rate), cache(&source, 2, nullptr)
    {
        cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
        cache.recompute(false);
        cache.waitForWorkers();
    }
    MemorySampleSource source;
    PitchCache cache;
};

TEST(PitchCacheFile, LayoutAndRoundTrip)
{
    Computed computed;
    QTemporaryDir dir;
    const QString path = dir.filePath("7.pc.bin");
    computed.cache.writeToFile(path.toUtf8().constData());
    const std::string bytes = readAll(path);
    ASSERT_GE(bytes.size(), 32u);

    EXPECT_EQ(valueAt<int32_t>(bytes, 0), 2);
    EXPECT_EQ(valueAt<int32_t>(bytes, 4), 44100);
    EXPECT_EQ(valueAt<int32_t>(bytes, 8), window);
    EXPECT_EQ(valueAt<int32_t>(bytes, 12), hop);
    const int64_t textLength = valueAt<int64_t>(bytes, 16);
    ASSERT_GT(textLength, 0);
    const std::string text = bytes.substr(24, static_cast<size_t>(textLength));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
    EXPECT_NE(text.find("<AnalyzerData"), std::string::npos);
    EXPECT_EQ(text.find("releaseVersion"), std::string::npos) << "no version attributes";
    const size_t countAt = static_cast<size_t>(24 + textLength);
    EXPECT_EQ(valueAt<int64_t>(bytes, countAt), 101);
    ASSERT_EQ(bytes.size(), countAt + 8 + 101 * 4) << "packed, nothing after the values";
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(valueAt<float>(bytes, countAt + 8 + 4 * static_cast<size_t>(i)), computed.cache.getTrack().pitch[static_cast<size_t>(i)]);

    // Another cache over the same source takes the values as they are.
    PitchCache again(&computed.source, 2, nullptr);
    again.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    ASSERT_TRUE(again.readFromFile(path.toUtf8().constData()));
    EXPECT_FALSE(again.isUpdateRunning()) << "nothing to compute";
    EXPECT_EQ(again.getTrack().pitch, computed.cache.getTrack().pitch);
    EXPECT_EQ(again.getTrack().centStep, computed.cache.getTrack().centStep) << "jumps derived again";
}

TEST(PitchCacheFile, RefusedFilesLeaveTheTrackAlone)
{
    Computed computed;
    QTemporaryDir dir;
    const QString good = dir.filePath("good.pc.bin");
    computed.cache.writeToFile(good.toUtf8().constData());
    const std::string bytes = readAll(good);
    const size_t countAt = static_cast<size_t>(24 + valueAt<int64_t>(bytes, 16));

    // A file written with another pitch setting.
    MemorySampleSource source(computed.source.samples, rate);
    PitchCache other(&source, 1, nullptr);
    Options::AnalyzerData otherSettings;
    otherSettings.lowestFrequency = 80.0;
    other.setAnalyzerData(otherSettings, Options::VibratoDisplaySettings(), false);
    const std::string otherSettingsFile = pitchFileWith(other, std::vector<float>(101, 220.0f), dir.filePath("s.bin"));

    using Edit = std::function<void(std::string&)>;
    struct Case
    {
        const char* name;
        Edit edit;
    };
    const Case cases[] = {
        {"version 1", [](std::string& b) { putValue<int32_t>(b, 0, 1); }},
        {"version 3", [](std::string& b) { putValue<int32_t>(b, 0, 3); }},
        {"another sample rate", [](std::string& b) { putValue<int32_t>(b, 4, 48000); }},
        {"another window", [](std::string& b) { putValue<int32_t>(b, 8, 4096); }},
        {"another hop", [](std::string& b) { putValue<int32_t>(b, 12, 221); }},
        {"another pitch setting", [&](std::string& b) { b = otherSettingsFile; }},
        {"settings that are not XML", [&](std::string& b) { b.replace(24, 5, "<<<<<"); }},
        {"a negative settings length", [](std::string& b) { putValue<int64_t>(b, 16, -1); }},
        {"a settings length past the file", [](std::string& b) { putValue<int64_t>(b, 16, int64_t(b.size())); }},
        {"a huge settings length", [](std::string& b) { putValue<int64_t>(b, 16, std::numeric_limits<int64_t>::max()); }},
        {"a count above 2^31 - 1", [&](std::string& b) { putValue<int64_t>(b, countAt, int64_t(1) << 31); }},
        {"a negative count", [&](std::string& b) { putValue<int64_t>(b, countAt, -5); }},
        {"a count the file cannot hold", [&](std::string& b) { putValue<int64_t>(b, countAt, 102); }},
        {"a count whose bytes overflow", [&](std::string& b) { putValue<int64_t>(b, countAt, int64_t(1) << 62); }},
        {"cut inside the header", [](std::string& b) { b.resize(10); }},
        {"cut inside the settings", [](std::string& b) { b.resize(40); }},
        {"cut inside the values", [](std::string& b) { b.resize(b.size() - 3); }},
        {"an empty file", [](std::string& b) { b.clear(); }},
        {"a value that is not a number", [&](std::string& b) { putValue<float>(b, countAt + 8 + 40, std::nanf("")); }},
        {"an infinite value", [&](std::string& b) { putValue<float>(b, countAt + 8, std::numeric_limits<float>::infinity()); }},
        {"a negative value", [&](std::string& b) { putValue<float>(b, countAt + 8 + 4, -220.0f); }},
    };
    const std::vector<float> before = computed.cache.getTrack().pitch;
    for (const Case& c : cases) {
        std::string edited = bytes;
        c.edit(edited);
        const QString path = dir.filePath("edited.pc.bin");
        writeAll(path, edited);
        EXPECT_FALSE(computed.cache.readFromFile(path.toUtf8().constData())) << c.name;
        EXPECT_EQ(computed.cache.getTrack().pitch, before) << c.name;
        EXPECT_FALSE(computed.cache.isUpdateRunning()) << c.name;
    }
    EXPECT_FALSE(computed.cache.readFromFile(dir.filePath("missing.pc.bin").toUtf8().constData()));
    EXPECT_FALSE(computed.cache.readFromFile(dir.path().toUtf8().constData())) << "a folder";

    // A vibrato time resolution of 200 changes the hop, so the file no longer fits.
    Options::AnalyzerData finer;
    finer.vibratoTimeResolution = 200.0;
    computed.cache.setAnalyzerData(finer, Options::VibratoDisplaySettings(), false);
    EXPECT_FALSE(computed.cache.readFromFile(good.toUtf8().constData()));
}

TEST(PitchCacheFile, ACountOfAnotherLengthLoadsAndIsRecomputed)
{
    Computed computed;
    QTemporaryDir dir;
    const QString path = dir.filePath("short.pc.bin");
    writeAll(path, pitchFileWith(computed.cache, std::vector<float>(50, 300.0f), dir.filePath("s.bin")));
    PitchCache cache(&computed.source, 2, nullptr);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    ASSERT_TRUE(cache.readFromFile(path.toUtf8().constData()));
    EXPECT_TRUE(cache.isUpdateRunning()) << "the whole track is computed again";
    cache.waitForWorkers();
    ASSERT_EQ(cache.getTrack().size(), 101);
    EXPECT_NEAR(cache.getTrack().pitch[60], 220.0f, 0.5f);
}

TEST(PitchCacheFile, WritingDuringAnUpdateWritesNothing)
{
    MemorySampleSource source(MemorySampleSource::harmonicTone(220.0, 1.0, rate), rate);
    PitchCache cache(&source, 2, nullptr);
    cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    QTemporaryDir dir;
    const QString path = dir.filePath("during.pc.bin");
    // The workers' last batches reach the cache only through its event queue: still pending.
    ASSERT_GT(cache.getPendingWorkers(), 0);
    cache.writeToFile(path.toUtf8().constData());
    EXPECT_FALSE(QFile::exists(path));
    cache.waitForWorkers();
    cache.writeToFile(path.toUtf8().constData());
    EXPECT_TRUE(QFile::exists(path));
}

TEST(PitchCacheFile, TheMediaCacheRecomputesAfterARefusedFile)
{
    Computed computed;
    MediaFileCache media;
    const QString folder = media.folder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                 | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions()) << "the per-user cache folder is private";

    MediaCacheEntry entry("/recordings/take.wav", &media, nullptr);
    entry.fileId = 7;
    entry.matched = true;
    entry.names[2] = QStringLiteral("take.abcdef.7.pc.bin");
    entry.present[2] = true;
    const QString path = computed.cache.cacheFilePath(entry);
    EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();

    struct Case
    {
        const char* name;
        bool hostile;
    };
    for (const Case& c : {Case{"a good file is loaded", false}, Case{"a hostile file is refused and recomputed", true}}) {
        computed.cache.writeToFile(path.toUtf8().constData());
        if (c.hostile) {
            std::string bytes = readAll(path);
            putValue<int64_t>(bytes, 16, std::numeric_limits<int64_t>::max() - 3);
            writeAll(path, bytes);
        }
        PitchCache cache(&computed.source, 2, nullptr);
        cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
        ASSERT_TRUE(computed.cache.isCacheFileValid(entry)) << c.name;
        ASSERT_TRUE(media.loadOrBuild(entry, cache, nullptr)) << c.name;
        EXPECT_EQ(cache.isUpdateRunning(), c.hostile) << c.name;
        cache.waitForWorkers();
        EXPECT_NEAR(cache.getTrack().pitch[60], 220.0f, 0.5f) << c.name;
    }
}

} // namespace PitchCacheFileTests
