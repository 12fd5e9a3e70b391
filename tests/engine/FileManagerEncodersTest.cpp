// The file store's encoders (WAV writer, libsndfile Ogg/Opus/FLAC, the two MP3 drivers): what they
// write, the log line of every refusal and failure, and that a failed or cancelled run leaves the
// file at the target byte for byte as it was, with nothing left beside it.
#include "CodecTestSupport.h"
#include "FileManagerTestSupport.h"
#include "StoreFileTestSupport.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/LameLibrary.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManagerReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace FileManagerEncodersTests {

using namespace CodecTestSupport;

enum class Encoder { Wav, Ogg, Opus, Flac, Mp3Preset, Mp3Quality };

bool run(Encoder encoder, const std::string& path, FileManagerReader& reader, int64_t frames,
         WaveViewLoadListener* progress, const std::string* settings = nullptr)
{
    switch (encoder) {
    case Encoder::Wav: return FileManager::writeWav(path, reader, frames, progress, settings, 0);
    case Encoder::Ogg: return FileManager::encodeWithSndfile(path, reader, frames, true, progress, settings, 0.4, false);
    case Encoder::Opus: return FileManager::encodeWithSndfile(path, reader, frames, true, progress, settings, 0.4, true);
    case Encoder::Flac: return FileManager::encodeWithSndfile(path, reader, frames, false, progress, settings, 0, false);
    case Encoder::Mp3Preset:
        return FileManager::encodeMp3Preset(QString::fromStdString(path), reader, frames, 2, progress);
    case Encoder::Mp3Quality:
        return FileManager::encodeMp3Quality(QString::fromStdString(path), reader, frames, 3, progress);
    }
    return false;
}

float tone(int64_t frame, int channel)
{
    return float(0.5 * std::sin(0.03 * double(frame) * (channel + 1)));
}

TEST(FileManagerEncoders, WriteCompleteFilesWithTheSettingsText)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("enc"));
    const std::string settings = "<Harvelin releaseVersion=\"7\"><TestRecord value=\"1\"/></Harvelin>";
    const struct
    {
        Encoder encoder;
        const char* name;
        int typeMask;
        bool exactLength;
    } cases[] = {{Encoder::Wav, "a.wav", SF_FORMAT_WAV, true},     {Encoder::Ogg, "a.ogg", SF_FORMAT_OGG, true},
                 {Encoder::Opus, "a.opus", SF_FORMAT_OGG, false},  {Encoder::Flac, "a.flac", SF_FORMAT_FLAC, true},
                 {Encoder::Mp3Quality, "a.mp3", SF_FORMAT_MPEG, false}};
    for (const auto& c : cases) {
        const std::string path = (dir + "/" + c.name).toStdString();
        FakeFileManagerReader reader(tone, 30000, 48000, 2);
        CodecTestSupport::RecordingListener listener;
        LogCapture log;
        ASSERT_TRUE(run(c.encoder, path, reader, 30000, &listener, &settings)) << c.name;
        EXPECT_EQ(listener.titles, std::vector<int>{67}) << c.name;
        ASSERT_FALSE(listener.percents.empty());
        EXPECT_DOUBLE_EQ(listener.percents.back(), 100.0);
        SoundFile file;
        ASSERT_TRUE(file.open(path, SFM_READ)) << c.name;
        EXPECT_EQ(file.info.format & SF_FORMAT_TYPEMASK, c.typeMask) << c.name;
        EXPECT_EQ(file.info.channels, 2);
        EXPECT_EQ(file.info.samplerate, 48000);
        if (c.exactLength) {
            EXPECT_EQ(file.info.frames, 30000) << c.name;
        }
        if (c.encoder == Encoder::Mp3Quality) {
            EXPECT_TRUE(log.text().contains(QStringLiteral("Mp3 Quality: 3  SampleRate: 48000  NumChannels: 2")));
            EXPECT_TRUE(log.text().contains(QStringLiteral("Mp3 encoding completed after ")));
        } else {
            const char* comment = sf_get_string(file.handle, SF_STR_COMMENT);
            EXPECT_EQ(std::string(comment ? comment : ""), settings) << c.name;
        }
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Hidden | QDir::Files).filter(QRegularExpression("^\\.")).size(), 0);
}

// 16-bit WAV from the reader's depth, float beyond full scale clipped rather than wrapped around.
TEST(FileManagerEncoders, WavDepthFollowsTheReaderAndClips)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("wavdepth"));
    const struct
    {
        int readerBits, bits, format;
    } cases[] = {{16, 0, SF_FORMAT_PCM_16}, {24, 0, SF_FORMAT_PCM_24}, {32, 0, SF_FORMAT_FLOAT}, {16, 24, SF_FORMAT_PCM_24}};
    for (const auto& c : cases) {
        const std::string path = (dir + "/d.wav").toStdString();
        FakeFileManagerReader reader(std::vector<float>{1.5f, -1.5f, 0.25f, -0.25f}, 48000, 1, c.readerBits);
        ASSERT_TRUE(FileManager::writeWav(path, reader, 4, nullptr, nullptr, c.bits));
        SF_INFO info{};
        const std::vector<short> samples = StoreFileTestSupport::fileSamples(path, &info);
        EXPECT_EQ(info.format, SF_FORMAT_WAV | c.format);
        if (c.format != SF_FORMAT_FLOAT) {
            EXPECT_EQ(samples, (std::vector<short>{32767, -32768, 8192, -8192})) << c.readerBits << " " << c.bits;
        }
    }
}

// Every refusal and failure: the log line, false, and the previous file untouched.
TEST(FileManagerEncoders, FailuresAndCancelsLeaveThePreviousFile)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("fail"));
    const QByteArray previous("the previous file, byte for byte");
    ASSERT_TRUE(ensureLameLoaded());
    enum Case { NoFrames, NoRate, NoChannels, EndsEarly, ReadsNothing, Cancel, ThreeChannels };
    const struct
    {
        Encoder encoder;
        Case what;
        const char* level;
        const char* message;
    } cases[] = {
        {Encoder::Wav, NoFrames, "(Error)", "Invalid number of frames specified for WAV writing"},
        {Encoder::Wav, NoRate, "(Error)", "Invalid sample rate for WAV writing"},
        {Encoder::Wav, NoChannels, "(Error)", "Invalid number of channels for WAV writing"},
        {Encoder::Wav, EndsEarly, "(Error)", "Unexpected end of input file. Expected 16384 frames but got 1000"},
        {Encoder::Wav, ReadsNothing, "(Error)", "Failed to read from input file"},
        {Encoder::Wav, Cancel, "(Message)", "WAV writing cancelled by user."},
        {Encoder::Ogg, NoFrames, "(Error)", "Invalid number of frames specified for encoding"},
        {Encoder::Flac, NoRate, "(Error)", "Invalid sample rate for encoding"},
        {Encoder::Ogg, NoChannels, "(Error)", "Invalid number of channels for encoding"},
        {Encoder::Flac, EndsEarly, "(Error)", "Unexpected end of input file. Expected 16384 frames but got 1000"},
        {Encoder::Ogg, Cancel, "(Message)", "File encoding cancelled by user."},
        {Encoder::Mp3Preset, NoFrames, "(Error)", "Invalid number of frames specified for MP3 encoding"},
        {Encoder::Mp3Quality, NoRate, "(Error)", "Invalid sample rate for MP3 encoding"},
        {Encoder::Mp3Preset, ThreeChannels, "(Error)", "Unsupported number of channels for MP3 encoding: 3"},
        {Encoder::Mp3Quality, EndsEarly, "(Error)", "Failed to read expected number of frames from input file"},
        {Encoder::Mp3Preset, Cancel, "(Message)", "Mp3 encoding cancelled by user."},
    };
    for (const auto& c : cases) {
        const std::string path = (dir + "/target.out").toStdString();
        writeBytes(QString::fromStdString(path), previous);
        const int rate = c.what == NoRate ? 0 : 48000;
        const int channels = c.what == NoChannels ? 0 : c.what == ThreeChannels ? 3 : 2;
        const int64_t available = c.what == EndsEarly ? 1000 : c.what == ReadsNothing ? 0 : 200000;
        FakeFileManagerReader reader(tone, available, rate, channels);
        CodecTestSupport::RecordingListener listener(c.what == Cancel ? 40.0 : 1000.0);
        LogCapture log;
        const int64_t frames = c.what == NoFrames ? 0 : 200000;
        EXPECT_FALSE(run(c.encoder, path, reader, frames, &listener)) << c.message;
        EXPECT_TRUE(log.lines(QString::fromLatin1(c.level)).contains(QString::fromLatin1(c.message)))
            << c.message << "\n" << log.text().toStdString();
        EXPECT_EQ(readBytes(QString::fromStdString(path)), previous) << c.message;
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.message;
    }
}

// A 16- or 24-bit document read by the store and written again as WAV keeps every sample: the
// writer is the exact inverse of the store's read (full scale included), so a re-save of an
// unedited file changes nothing.
TEST(FileManagerEncoders, IntegerWavRoundTripsThroughTheStoreBitForBit)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("wavexact"));
    const struct
    {
        int bits;
        int format;
        std::vector<int> values; // in the file's own integer range
    } cases[] = {
        {16, SF_FORMAT_PCM_16, {-32768, -32767, -16384, -2, -1, 0, 1, 2, 12345, 32766, 32767}},
        {24, SF_FORMAT_PCM_24, {-8388608, -8388607, -65536, -1, 0, 1, 255, 4194304, 8388606, 8388607}},
    };
    for (const auto& c : cases) {
        const std::string source = (dir + QStringLiteral("/in%1.wav").arg(c.bits)).toStdString();
        const std::string target = (dir + QStringLiteral("/out%1.wav").arg(c.bits)).toStdString();
        const int frames = static_cast<int>(c.values.size());
        const double step = std::ldexp(1.0, 1 - c.bits);
        ASSERT_TRUE(TestWav::write(source, {.format = SF_FORMAT_WAV | c.format}, frames,
                                   [&](int i, int) { return c.values[size_t(i)] * step; }));
        FileManagerTestSupport::Store store;
        ASSERT_TRUE(store.fm->openForReading(source, true, nullptr, nullptr, nullptr, nullptr)) << c.bits;
        ASSERT_EQ(store.fm->getFrameCount(), frames);
        std::vector<float> read(static_cast<size_t>(frames));
        store.fm->readFrames(read.data(), 0, frames, false, false);

        FakeFileManagerReader reader(read, 48000, 1, c.bits);
        ASSERT_TRUE(FileManager::writeWav(target, reader, frames, nullptr, nullptr, 0)) << c.bits;
        SoundFile written;
        ASSERT_TRUE(written.open(target, SFM_READ));
        EXPECT_EQ(written.info.format, SF_FORMAT_WAV | c.format);
        std::vector<int> back(static_cast<size_t>(frames));
        ASSERT_EQ(sf_readf_int(written.handle, back.data(), frames), frames);
        for (int i = 0; i < frames; ++i)
            EXPECT_EQ(back[size_t(i)] / (c.bits == 16 ? 65536 : 256), c.values[size_t(i)])
                << c.bits << "-bit sample " << c.values[size_t(i)];
    }
}

} // namespace FileManagerEncodersTests
