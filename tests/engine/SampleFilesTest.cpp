// The sample sound files, read back with libsndfile.
#include "Engine/generator/SampleFiles.h"

#include "Engine/settings/FrequencyConverter.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// One step of a 16-bit sample is 1/32768; libsndfile rounds, so a decoded sample lies within half
// a step of the double that was written. 1e-4 leaves room for that and for sin/cos rounding.
constexpr double tolerance = 1e-4;
constexpr double twoPi = 2.0 * std::numbers::pi;

struct ReadBack
{
    SF_INFO info{};
    std::vector<double> samples; // interleaved
};

ReadBack readAll(const std::string& path)
{
    ReadBack r;
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &r.info);
    if (f == nullptr)
        return r;
    r.samples.resize(static_cast<size_t>(r.info.frames * r.info.channels));
    const sf_count_t got = sf_readf_double(f, r.samples.data(), r.info.frames);
    sf_close(f);
    r.samples.resize(static_cast<size_t>(got * r.info.channels));
    return r;
}

std::string tempFolder()
{
    return TestEnv::makeTempDir(QStringLiteral("samples")).toStdString();
}

double note(double hz)
{
    return FrequencyConverter::getStandardInstance().roundToNoteFrequency(hz);
}

// Index one past the last sample of a click that starts at `start` with `length` samples at
// frequency `hz`: it runs on while the sine keeps the sign of the click's last sample.
int clickEnd(int start, int length, double hz)
{
    const double step = hz * twoPi / 44100.0;
    const double last = std::sin(step * (length - 1));
    int i = length;
    while (std::sin(step * i) * last >= 0.0)
        ++i;
    return start + i;
}

} // namespace

TEST(SampleFilesNames, ListIsFixedAndBuiltOnce)
{
    const std::vector<std::string> expected{"04a_clickTrack10.flac", "04b_clickTrack20.flac",
                                            "05c_crossingFrequenciesMerged.flac"};
    EXPECT_EQ(sampleFileNames(), expected);
    EXPECT_EQ(&sampleFileNames(), &sampleFileNames());
    std::vector<std::string> other{"stale"};
    buildSampleFileNames(other);
    EXPECT_EQ(other, expected);
}

TEST(SampleFilesClickTrack, TenMillisecondClicksStartAtBeatsAndEndAtZeroCrossings)
{
    const std::string path = tempFolder() + "/click.flac";
    writeClickTrack(path, 0.01, 30.0);
    const ReadBack r = readAll(path);
    ASSERT_EQ(r.info.frames, 1323000);
    EXPECT_EQ(r.info.channels, 1);
    EXPECT_EQ(r.info.samplerate, 44100);
    EXPECT_EQ(r.info.format, 0x170002);
    ASSERT_EQ(r.samples.size(), 1323000u);

    // Beat 0: D#6 (about 1244.51 Hz) from phase 0, 441 samples, then on to the zero crossing.
    const double high = note(1246.0);
    EXPECT_NEAR(high, 1244.51, 0.01);
    EXPECT_EQ(r.samples[0], 0.0);
    const int end0 = clickEnd(0, 441, high);
    EXPECT_GT(end0, 441);
    for (int i = 0; i < end0; ++i)
        ASSERT_NEAR(r.samples[static_cast<size_t>(i)], 0.9 * std::sin(high * twoPi / 44100.0 * i), tolerance) << i;
    for (int i = end0; i < 11025; ++i)
        ASSERT_EQ(r.samples[static_cast<size_t>(i)], 0.0) << i;

    // Beat 1 at sample 11,025: G#5 (about 830.61 Hz).
    const double low = note(831.0);
    EXPECT_NEAR(low, 830.61, 0.01);
    const int end1 = clickEnd(11025, 441, low);
    for (int i = 11025; i < end1; ++i)
        ASSERT_NEAR(r.samples[static_cast<size_t>(i)], 0.9 * std::sin(low * twoPi / 44100.0 * (i - 11025)), tolerance)
            << i;
    EXPECT_EQ(r.samples[static_cast<size_t>(end1)], 0.0);
}

TEST(SampleFilesClickTrack, EveryFourthOfTheHundredTwentyBeatsIsHigh)
{
    const std::string path = tempFolder() + "/click20.flac";
    writeClickTrack(path, 0.02, 30.0);
    const ReadBack r = readAll(path);
    ASSERT_EQ(r.samples.size(), 1323000u);

    // The first step of a click tells its note: 0.9 sin(2 pi f / 44100).
    const double highFirst = 0.9 * std::sin(note(1246.0) * twoPi / 44100.0);
    const double lowFirst = 0.9 * std::sin(note(831.0) * twoPi / 44100.0);
    int beats = 0;
    for (size_t start = 0; start < r.samples.size(); start += 11025) {
        const int k = static_cast<int>(start / 11025);
        ++beats;
        EXPECT_EQ(r.samples[start], 0.0) << k;
        EXPECT_NEAR(r.samples[start + 1], k % 4 == 0 ? highFirst : lowFirst, tolerance) << k;
        if (start > 0) {
            EXPECT_EQ(r.samples[start - 1], 0.0) << "silence before beat " << k;
        }
        // A 20 ms click lasts at least 882 samples.
        EXPECT_NE(r.samples[start + 881], 0.0) << k;
    }
    EXPECT_EQ(beats, 120);
}

TEST(SampleFilesWriteAll, WritesTheThreeFilesIntoANewFolder)
{
    const std::string folder = tempFolder() + "/a/Sample_Files"; // no trailing slash, missing parents
    writeSampleFiles(folder);
    EXPECT_TRUE(allSampleFilesExist(sampleFileNames(), folder + "/"));
    EXPECT_TRUE(allSampleFilesExist(sampleFileNames(), folder));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/dummy.txt")));
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 3);

    const ReadBack r = readAll(folder + "/05c_crossingFrequenciesMerged.flac");
    ASSERT_EQ(r.info.frames, 2646000);
    ASSERT_EQ(r.info.channels, 2);
    EXPECT_EQ(r.info.format, 0x170002);
    EXPECT_NEAR(r.samples[0], 0.9, tolerance); // left: cosine
    EXPECT_EQ(r.samples[1], 0.0);              // right: sine
    // Left is a steady A4; right starts as G#4 (about 415.30 Hz) and glides up.
    const double from = note(415.0), to = note(466.0);
    double phase = 0.0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NEAR(r.samples[static_cast<size_t>(2 * i)], 0.9 * std::cos(twoPi * 440.0 / 44100.0 * i), tolerance) << i;
        ASSERT_NEAR(r.samples[static_cast<size_t>(2 * i + 1)], 0.9 * std::sin(phase), tolerance) << i;
        phase += (from + (to - from) * i / 2646000.0) * twoPi / 44100.0;
    }
}

TEST(SampleFilesWriteAll, AFolderThatCannotBeCreatedLeavesTheFilesMissingQuietly)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("blocked"));
    QFile blocker(base + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string folder = (base + QStringLiteral("/file/Sample_Files/")).toStdString();

    writeSampleFiles(folder); // ENOTDIR: nothing can be created below a regular file
    EXPECT_FALSE(allSampleFilesExist(sampleFileNames(), folder));
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("file")});
}

TEST(SampleFilesWriteFlac16, WritesWholeFramesAndLeavesNoPartialFile)
{
    const std::string folder = tempFolder();
    writeFlac16(folder + "/sub/three.flac", 8000, {0.5, -0.5, 0.25}, 2); // 1.5 frames: one is written
    const ReadBack r = readAll(folder + "/sub/three.flac");
    EXPECT_EQ(r.info.frames, 1);
    EXPECT_EQ(r.info.samplerate, 8000);
    ASSERT_EQ(r.samples.size(), 2u);
    EXPECT_NEAR(r.samples[0], 0.5, tolerance);
    EXPECT_NEAR(r.samples[1], -0.5, tolerance);
    EXPECT_EQ(QDir(QString::fromStdString(folder + "/sub")).entryList(QDir::Files), QStringList{QStringLiteral("three.flac")});
}

TEST(SampleFilesExist, StopsAtTheFirstMissingFile)
{
    const std::string folder = tempFolder() + "/";
    for (const char* name : {"one", "three"}) {
        QFile f(QString::fromStdString(folder + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case
    {
        std::vector<std::string> names;
        bool expected;
    };
    const Case cases[] = {
        {{}, true},
        {{"one", "three"}, true},
        {{"one", "two", "three"}, false},
        {{"two"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allSampleFilesExist(c.names, folder), c.expected) << c.names.size();
    EXPECT_TRUE(allSampleFilesExist({}, "/no/such/folder/"));
}
