// The benchmarks' test sounds: where the test file goes, its markers read back with libsndfile,
// the same samples on a second render, and the in-memory source's reading rules.
#include "BenchmarkTestSupport.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/SimpleAudioSource.h"
#include "benchmark/ToneFileRendering.h"
#include "common/TestWav.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>

using BenchmarkTestSupport::RecordingClient;

namespace {

// A WAV of float samples with `channels` interleaved channels.
void writeFloatWav(const QString& path, int channels, const std::vector<float>& interleaved)
{
    ASSERT_TRUE(TestWav::write(path, {channels, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT}, interleaved));
}

QStringList wavFilesIn(const QString& folder)
{
    return QDir(folder).entryList({"*.wav"}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(BenchmarkTestSource, DefaultFileGoesToThePrivateTemporaryFolderAndIsRemovedAfterwards)
{
    RecordingClient client;
    QString path;
    {
        CpuBenchmark benchmark;
        benchmark.client = &client;
        benchmark.vibratoTestSeconds = 0.5;
        benchmark.prepareTestSource(true);
        path = benchmark.slowVibratoFile;
        EXPECT_EQ(path, IO::privateTempPath() + "/slowRisingPitchTestFile.wav");
        ASSERT_TRUE(QFileInfo::exists(path));
        struct stat folder {};
        ASSERT_EQ(::stat(IO::privateTempPath().toUtf8().constData(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        ASSERT_NE(benchmark.testSource, nullptr);
        EXPECT_EQ(benchmark.testSource->getFrameCount(), 22050);
        EXPECT_TRUE(client.text().startsWith("Generating new test file '" + path + "' ...\n"));
        EXPECT_TRUE(client.text().contains(QRegularExpression(
            "Generated 0.5 s of sound in [0-9.e+-]+ s \\(Speed: [0-9.e+-]+x\\)\n")))
            << client.text().toStdString();

        // A second preparation reads the file it finds.
        client.pieces.clear();
        const QDateTime written = QFileInfo(path).lastModified();
        benchmark.prepareTestSource(true);
        EXPECT_EQ(client.pieces, QStringList{"Loading existing file '" + path + "'.\n"});
        EXPECT_EQ(QFileInfo(path).lastModified(), written);
        EXPECT_EQ(benchmark.testSource->getFrameCount(), 22050);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(BenchmarkTestSource, NamedFilesAreKeptAndAnExistingFileIsUsedUnchanged)
{
    const QString folder = TestEnv::makeTempDir("named");
    const QString existing = folder + "/P02_ascendingSteps.wav";
    writeFloatWav(existing, 1, std::vector<float>(1000, 0.25f));
    const QString generated = folder + "/P01_slowRisingPitch.wav";
    RecordingClient client;
    {
        CpuBenchmark benchmark;
        benchmark.client = &client;
        benchmark.vibratoTestSeconds = 0.2;
        benchmark.fftFile = existing;
        benchmark.slowVibratoFile = generated;
        benchmark.prepareTestSource(false);
        EXPECT_EQ(benchmark.testSource->getFrameCount(), 1000);
        benchmark.prepareTestSource(true);
        EXPECT_EQ(benchmark.testSource->getFrameCount(), 8820);
    }
    EXPECT_TRUE(QFileInfo::exists(existing));
    EXPECT_TRUE(QFileInfo::exists(generated));
}

TEST(BenchmarkTestSource, TheVibratoFileCarriesItsPitchStepsAsMarkersInTheComment)
{
    const QString path = TestEnv::makeTempDir("markers") + "/vibrato.wav";
    Options::ToneGeneratorOptions settings = CpuBenchmark::vibratoTestOptions(true, 2.0);
    aligned_vector<float> samples;
    const QByteArray utf8 = path.toUtf8();
    renderToneToFile(settings, samples, 0, utf8.constData(), 44100, 0, nullptr, nullptr, false, nullptr);
    // No markers asked for: no comment.
    {
        SoundFile file;
        ASSERT_TRUE(file.open(path, SFM_READ));
        EXPECT_EQ(sf_get_string(file.handle, SF_STR_COMMENT), nullptr);
    }

    std::string comment;
    {
        FileMarkerData markers;
        renderToneToFile(settings, samples, 0, utf8.constData(), 44100, 0, &markers, nullptr, false, nullptr);
        SoundFile file;
        ASSERT_TRUE(file.open(path, SFM_READ));
        EXPECT_EQ(file.info.channels, 1);
        EXPECT_EQ(file.info.samplerate, 44100);
        EXPECT_EQ(file.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(file.info.frames, 88200);
        EXPECT_EQ(size_t(file.info.frames), samples.size());
        const char* text = sf_get_string(file.handle, SF_STR_COMMENT);
        ASSERT_NE(text, nullptr);
        comment = text;
        EXPECT_GT(markers.markers.size(), 1u);
    }
    // An ascending scale from A2 over one octave: its steps are labelled with the notes.
    EXPECT_NE(comment.find("<Harvelin"), std::string::npos) << comment;
    EXPECT_NE(comment.find("releaseVersion=\"7\""), std::string::npos);
    EXPECT_NE(comment.find("<FileMarkers"), std::string::npos);
    EXPECT_NE(comment.find("A2"), std::string::npos) << comment;
    EXPECT_NE(comment.find("A3"), std::string::npos) << comment;
}

TEST(BenchmarkTestSource, RenderingTheFftSignalTwiceGivesTheSameSamples)
{
    Options::ToneGeneratorOptions settings = CpuBenchmark::fftTestOptions();
    EXPECT_EQ(settings.duration, 600.0);
    EXPECT_EQ(settings.fundamentalType, 10);
    EXPECT_NEAR(settings.fundamentalFrom, 16.35, 0.01);
    EXPECT_NEAR(settings.fundamentalTo, 8372.02, 0.01);
    settings.duration = 0.5;
    aligned_vector<float> first, second;
    renderToneToFile(settings, first, 1024, nullptr, 44100, 0, nullptr, nullptr, false, nullptr);
    renderToneToFile(settings, second, 1024, nullptr, 44100, 0, nullptr, nullptr, false, nullptr);
    ASSERT_EQ(first.size(), 22050u);
    EXPECT_TRUE(first == second);
    float peak = 0.0f;
    for (float x : first)
        peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.01f);
}

TEST(SimpleAudioSource, MixesStereoAndRefusesMoreChannels)
{
    const QString folder = TestEnv::makeTempDir("channels");
    writeFloatWav(folder + "/stereo.wav", 2, {0.5f, 0.25f, -1.0f, 0.0f, 0.125f, 0.125f});
    writeFloatWav(folder + "/three.wav", 3, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});

    SimpleAudioSource stereo;
    ASSERT_TRUE(stereo.load(folder + "/stereo.wav"));
    EXPECT_EQ(stereo.getFrameCount(), 3);
    EXPECT_EQ(stereo.getSamples(), (aligned_vector<float>{0.375f, -0.5f, 0.125f}));
    int rate = 0, channels = 0, bits = 0;
    char isFloat = 0;
    EXPECT_TRUE(stereo.getFileInfo(&rate, &channels, &bits, &isFloat));
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(isFloat, 1);

    SimpleAudioSource three;
    EXPECT_TRUE(three.load(folder + "/three.wav"));
    EXPECT_EQ(three.getFrameCount(), 0);

    SimpleAudioSource missing;
    EXPECT_FALSE(missing.load(folder + "/none.wav"));
}

TEST(SimpleAudioSource, ReadsZerosOutsideItsSamplesAndCutsItsLength)
{
    const QString path = TestEnv::makeTempDir("edges") + "/mono.wav";
    writeFloatWav(path, 1, {0.5f, 0.25f, 0.125f, -0.5f});
    SimpleAudioSource source;
    ASSERT_TRUE(source.load(path));
    struct Case
    {
        int start, count;
        std::vector<float> expected;
    } cases[] = {
        {-2, 4, {0.0f, 0.0f, 0.5f, 0.25f}},
        {2, 4, {0.125f, -0.5f, 0.0f, 0.0f}},
        {-1, 6, {0.0f, 0.5f, 0.25f, 0.125f, -0.5f, 0.0f}},
        {-5, 3, {0.0f, 0.0f, 0.0f}},
        {7, 2, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        std::vector<float> got(size_t(c.count), 9.0f);
        source.readFrames(got.data(), c.start, c.count, true, false);
        EXPECT_EQ(got, c.expected) << c.start << " " << c.count;
    }
    // Block after block: the position moves on, true while sound is left.
    std::vector<float> block(3);
    int position = 0;
    EXPECT_TRUE(source.renderPlayback(block.data(), 3, &position));
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(source.renderPlayback(block.data(), 3, &position));
    EXPECT_EQ(block, (std::vector<float>{-0.5f, 0.0f, 0.0f}));

    source.setLength(10);
    EXPECT_EQ(source.getFrameCount(), 4);
    source.setLength(2);
    EXPECT_EQ(source.getFrameCount(), 2);
    std::vector<float> cut(3, 9.0f);
    source.readFrames(cut.data(), 1, 3, true, false);
    EXPECT_EQ(cut, (std::vector<float>{0.25f, 0.0f, 0.0f}));
}

TEST(SimpleAudioSource, ReadsAnM4aThroughATemporaryCopyItRemoves)
{
    const QString folder = TestEnv::makeTempDir("m4a");
    const QString m4a = folder + "/tone.m4a";
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1:sample_rate=44100",
                            "-ac", "2", "-c:a", "aac", m4a});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    const QStringList before = wavFilesIn(IO::privateTempPath());
    const QString cwd = QDir::currentPath();
    const QStringList cwdBefore = wavFilesIn(cwd);

    SimpleAudioSource source;
    ASSERT_TRUE(source.load(m4a));
    // About one second of the tone (the coder adds a little padding at both ends).
    EXPECT_NEAR(source.getFrameCount(), 44100, 2048);
    EXPECT_EQ(source.getSampleRate(), 44100);
    float peak = 0.0f;
    for (float x : source.getSamples())
        peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.05f);
    EXPECT_TRUE(source.convertedFile.isEmpty());
    EXPECT_EQ(wavFilesIn(IO::privateTempPath()), before);
    EXPECT_EQ(wavFilesIn(cwd), cwdBefore);
}
