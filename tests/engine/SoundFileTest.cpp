// SoundFile: writing and reading real files, info bookkeeping of open/close, short reads,
// seeking, metadata strings, virtual I/O, bit-depth detection and failure cases.
#include "Engine/filestore/SoundFile.h"

#include "SoundFileTestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <string>

#include <unistd.h>

using namespace SoundFileTestHelpers;

TEST(SoundFile, WritesAndReadsBackEachFormat)
{
    struct Case { const char* name; int format; int channels; int bits; bool isFloat; };
    const Case cases[] = {
        {"m16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16, false},
        {"s16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 16, false},
        {"s24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 24, false},
        {"mf.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 32, true},
        {"sf.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 32, true},
        {"m16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 16, false}, // FLAC shares the WAV bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name);
        const sf_count_t frames = 300;
        ASSERT_TRUE(writeRamp(path, c.format, c.channels, frames));

        SoundFile f;
        ASSERT_TRUE(f.open(path, SFM_READ));
        EXPECT_EQ(f.info.frames, frames);
        EXPECT_EQ(f.info.channels, c.channels);
        EXPECT_EQ(f.info.samplerate, 8000);
        EXPECT_EQ(f.info.format, c.format);
        int bits = 0;
        bool isFloat = !c.isFloat;
        EXPECT_TRUE(f.getWavBitDepth(bits, isFloat));
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(isFloat, c.isFloat);

        std::vector<short> back(static_cast<size_t>(frames * c.channels), -1);
        EXPECT_EQ(f.readf_short(back.data(), frames), frames);
        EXPECT_EQ(back, ramp(frames, c.channels));
        EXPECT_FALSE(f.getLogInfo().empty());
    }
}

TEST(SoundFile, ShortReadsReportTheirCountAndZeroTheRest)
{
    const std::string path = tempPath("short.wav");
    ASSERT_TRUE(writeRamp(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 10));
    SoundFile f;
    ASSERT_TRUE(f.open(path, SFM_READ));

    std::vector<float> buf(32, 777.0f); // 16 stereo frames of stale data
    ASSERT_EQ(f.readf_float(buf.data(), 16), 10);
    EXPECT_FLOAT_EQ(buf[19], rampSample(9, 1, 2) / 32768.0f);
    EXPECT_TRUE(std::all_of(buf.begin() + 20, buf.end(), [](float v) { return v == 0.0f; }));

    std::fill(buf.begin(), buf.end(), 777.0f);
    EXPECT_EQ(f.readf_float(buf.data(), 16), 0); // at the end
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](float v) { return v == 0.0f; }));

    std::vector<short> shorts(8, 777);
    sf_seek(f.handle, 8, SEEK_SET);
    EXPECT_EQ(f.readf_short(shorts.data(), 4), 2);
    EXPECT_EQ(shorts[3], rampSample(9, 1, 2));
    EXPECT_TRUE(std::all_of(shorts.begin() + 4, shorts.end(), [](short v) { return v == 0; }));

    SoundFile closed;
    std::fill(shorts.begin(), shorts.end(), 777);
    closed.info.channels = 2;
    EXPECT_EQ(closed.readf_short(shorts.data(), 4), 0);
    EXPECT_TRUE(std::all_of(shorts.begin(), shorts.end(), [](short v) { return v == 0; }));
}

TEST(SoundFile, SeekingReadsFromThatFrame)
{
    const std::string path = tempPath("seek.wav");
    ASSERT_TRUE(writeRamp(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1000));
    SoundFile f;
    ASSERT_TRUE(f.open(path, SFM_READ));
    for (sf_count_t frame : {sf_count_t(500), sf_count_t(3), sf_count_t(999)}) {
        ASSERT_EQ(sf_seek(f.handle, frame, SEEK_SET), frame);
        short pair[2] = {-1, -1};
        ASSERT_EQ(f.readf_short(pair, 1), 1);
        EXPECT_EQ(pair[0], rampSample(frame, 0, 2));
        EXPECT_EQ(pair[1], rampSample(frame, 1, 2));
    }
}

TEST(SoundFile, MetadataStringsRoundTrip)
{
    const std::string path = tempPath("meta.wav");
    {
        SoundFile f;
        f.info.samplerate = 44100;
        f.info.channels = 1;
        f.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        ASSERT_TRUE(f.open(path, SFM_WRITE));
        EXPECT_EQ(sf_set_string(f.handle, SF_STR_TITLE, "Vowel a, take 3"), 0);
        EXPECT_EQ(sf_set_string(f.handle, SF_STR_ARTIST, "Test Singer"), 0);
        const short silence[64] = {};
        EXPECT_EQ(f.writef_short(silence, 64), 64);
    }
    SoundFile f;
    ASSERT_TRUE(f.open(QString::fromStdString(path), SFM_READ));
    ASSERT_NE(sf_get_string(f.handle, SF_STR_TITLE), nullptr);
    EXPECT_STREQ(sf_get_string(f.handle, SF_STR_TITLE), "Vowel a, take 3");
    EXPECT_STREQ(sf_get_string(f.handle, SF_STR_ARTIST), "Test Singer");
    EXPECT_EQ(f.info.frames, 64);
}

TEST(SoundFile, OpenAndCloseBookkeeping)
{
    const std::string first = tempPath("first.wav");
    const std::string second = tempPath("second.wav");
    SoundFile f;
    EXPECT_EQ(f.handle, nullptr);
    EXPECT_EQ(f.close(true), 0); // nothing open

    f.info.samplerate = 16000;
    f.info.channels = 1;
    f.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    ASSERT_TRUE(f.open(first, SFM_WRITE));
    // Opening again closes the first file and zeroes the info, so a write format must be set anew.
    EXPECT_FALSE(f.open(second, SFM_WRITE));
    EXPECT_EQ(f.handle, nullptr);
    EXPECT_EQ(f.info.samplerate, 0);
    f.info.samplerate = 16000;
    f.info.channels = 1;
    f.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    ASSERT_TRUE(f.open(second, SFM_WRITE));

    // Closing without clearing keeps the closed file's info readable.
    EXPECT_EQ(f.close(false), 0);
    EXPECT_EQ(f.handle, nullptr);
    EXPECT_EQ(f.info.samplerate, 16000);
    EXPECT_EQ(f.close(true), 0);
    EXPECT_EQ(f.info.samplerate, 16000) << "closing a closed object clears nothing";
    f.resetInfo();
    EXPECT_EQ(f.info.samplerate, 0);
    EXPECT_EQ(f.info.format, 0);

    ASSERT_TRUE(f.open(first, SFM_READ));
    EXPECT_EQ(f.close(true), 0);
    EXPECT_EQ(f.info.samplerate, 0);
    EXPECT_EQ(f.info.frames, 0);
}

TEST(SoundFile, FailuresAreReportedByTheResult)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("fail"));
    const std::string text = QDir(dir).filePath(QStringLiteral("notes.wav")).toStdString();
    {
        QFile file(QString::fromStdString(text));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a sound file, just some words in a text file\n");
    }
    const std::string loop = QDir(dir).filePath(QStringLiteral("loop.wav")).toStdString();
    ASSERT_EQ(::symlink("loop.wav", loop.c_str()), 0);
    // What lastOpenError says: the system's reason when the file was refused before libsndfile saw
    // it (where sf_strerror said "No Error."), libsndfile's otherwise.
    struct Case { const char* what; std::string path; int mode; const char* why; };
    const Case cases[] = {
        {"missing file", QDir(dir).filePath(QStringLiteral("missing.wav")).toStdString(), SFM_READ,
         "No such file or directory"},
        {"not a sound file", text, SFM_READ, "Format not recognised."},
        // A regular file stands where a folder must be, which fails even for root (ENOTDIR).
        {"unwritable place", text + "/take.wav", SFM_WRITE, "Not a directory"},
        {"folder in the way", dir.toStdString(), SFM_WRITE, "It is not a regular file."},
        {"a folder to read", dir.toStdString(), SFM_READ, "It is not a regular file."},
        {"a link that loops", loop, SFM_READ, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundFile f;
        if (c.mode == SFM_WRITE) {
            f.info.samplerate = 44100;
            f.info.channels = 1;
            f.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        }
        EXPECT_FALSE(f.open(c.path, c.mode));
        EXPECT_EQ(f.handle, nullptr);
        EXPECT_NE(std::string(SoundFile::lastOpenError()).find(c.why), std::string::npos) << SoundFile::lastOpenError();
        EXPECT_EQ(f.close(true), 0);
    }
}

TEST(SoundFile, WavBitDepthLooksAtTheWavBitAndTheSubtype)
{
    struct Case { int format; bool ok; int bits; bool isFloat; };
    const Case cases[] = {
        {SF_FORMAT_WAV | SF_FORMAT_PCM_32, true, 32, false},
        {SF_FORMAT_W64 | SF_FORMAT_FLOAT, true, 32, true},
        {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, true, 24, false},
        {SF_FORMAT_WAV | SF_FORMAT_ALAW, false, -5, false},    // float flag cleared anyway
        {SF_FORMAT_WAV | SF_FORMAT_DOUBLE, false, -5, false},
        {SF_FORMAT_AIFF | SF_FORMAT_PCM_16, false, -5, true},  // outputs untouched
    };
    for (const Case& c : cases) {
        SF_INFO info{};
        info.format = c.format;
        int bits = -5;
        bool isFloat = true;
        EXPECT_EQ(getWavBitDepth(info, bits, isFloat), c.ok) << std::hex << c.format;
        EXPECT_EQ(bits, c.bits) << std::hex << c.format;
        EXPECT_EQ(isFloat, c.isFloat) << std::hex << c.format;
    }

    // The same through real files.
    const std::string aiff = tempPath("x.aiff");
    const std::string alaw = tempPath("alaw.wav");
    ASSERT_TRUE(writeRamp(aiff, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 10));
    ASSERT_TRUE(writeRamp(alaw, SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 10));
    SoundFile f;
    int bits = 0;
    bool isFloat = true;
    ASSERT_TRUE(f.open(aiff, SFM_READ));
    EXPECT_FALSE(f.getWavBitDepth(bits, isFloat));
    EXPECT_TRUE(isFloat);
    ASSERT_TRUE(f.open(alaw, SFM_READ));
    EXPECT_FALSE(f.getWavBitDepth(bits, isFloat));
    EXPECT_FALSE(isFloat);
}

TEST(SoundFile, ScaleFloatToIntReadAppliesToFloatWavOnly)
{
    struct Case { const char* name; int format; short expectedScaled; };
    const Case cases[] = {
        // A float file whose peak is half scale reads as full-scale integers with scaling on.
        {"half.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 32767},
        // A 24-bit file is integer data: the command is not sent and nothing changes.
        {"half24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name);
        {
            SoundFile w;
            w.info.samplerate = 8000;
            w.info.channels = 1;
            w.info.format = c.format;
            ASSERT_TRUE(w.open(path, SFM_WRITE));
            const float half[4] = {0.5f, -0.25f, 0.25f, 0.0f};
            ASSERT_EQ(w.writef_float(half, 4), 4);
        }
        SoundFile f;
        ASSERT_TRUE(f.open(path, SFM_READ));
        f.setScaleFloatToIntRead(true);
        short s[4] = {};
        ASSERT_EQ(f.readf_short(s, 4), 4);
        EXPECT_NEAR(s[0], c.expectedScaled, 1);
    }
}
