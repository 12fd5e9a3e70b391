// Recording into the file store and reading back: a 16-bit stereo device stream written through
// each channel format's policy into the temporary WAV (checked with libsndfile and with soxi as
// another program would see it), the header kept current while the file grows, float reads for
// analysis and raw reads for playback over a fragmented block list, the lead-in, and the limits
// of 32-bit frame numbers (a sparse file, no real 8 GB write).
#include "FileManagerTestSupport.h"

#include "Engine/filestore/BlockList.h"
#include "common/MissingService.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

using namespace FileManagerTestSupport;

namespace FileManagerRecordingTestDetail {

// soxi's answer for one option ("-c" channels, "-s" samples, "-r" rate, "-b" bits), or -1.
long long soxi(const std::string& path, const char* option)
{
    QProcess p;
    p.start(QStringLiteral("soxi"), {QString::fromLatin1(option), QString::fromStdString(path)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const long long v = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLongLong(&ok);
    return ok ? v : -1;
}

// The file as another reader sees it now: frames and channels from a fresh libsndfile handle.
SF_INFO freshInfo(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f)
        sf_close(f);
    else
        info.frames = -1;
    return info;
}

} // namespace FileManagerRecordingTestDetail

using namespace FileManagerRecordingTestDetail;

TEST(FileManagerRecording, EachChannelFormatWritesItsChannelsIntoTheWav)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soxi")).isEmpty())
        SKIP_OR_FAIL_WITHOUT("sox") << "soxi not installed";
    enum Pick { Interleaved, Both, Left, Right };
    struct Case
    {
        const char* name;
        int channelFormat;
        int fileChannels;
        Pick pick;
    };
    const Case cases[] = {
        {"Mono", RecordingFormat::Mono, 1, Interleaved}, // a mono device: every sample is a frame
        {"Stereo", RecordingFormat::Stereo, 2, Both},
        {"StereoLeft", RecordingFormat::StereoLeft, 1, Left},
        {"StereoRight", RecordingFormat::StereoRight, 1, Right},
        {"AudioLeftEggRight", RecordingFormat::AudioLeftEggRight, 2, Both},
        {"AudioRightEggLeft", RecordingFormat::AudioRightEggLeft, 2, Both},
    };
    constexpr int deviceFrames = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store s(c.channelFormat);
        ASSERT_TRUE(s.fm->openRecordingFile());
        EXPECT_EQ(s.fm->getChannelCount(), c.fileChannels);
        AppendResult result{};
        const auto bytes = stereoStream(0, deviceFrames);
        s.fm->appendRecordedData(bytes.data(), deviceFrames * 4, &result, true);
        const int frames = c.pick == Interleaved ? deviceFrames * 2 : deviceFrames;
        EXPECT_EQ(result.framesWritten, frames);
        EXPECT_EQ(result.recordedStart, 0);
        EXPECT_EQ(result.recordedEnd, frames);
        EXPECT_EQ(result.fileEnd, frames);
        EXPECT_EQ(s.fm->getFrameCount(), frames);

        // The file is still open for recording; the synced header already tells the truth.
        const std::string path = s.fm->fileName(s.fm->getRecordingFileKey());
        EXPECT_EQ(soxi(path, "-c"), c.fileChannels);
        EXPECT_EQ(soxi(path, "-s"), frames);
        EXPECT_EQ(soxi(path, "-r"), 48000);
        EXPECT_EQ(soxi(path, "-b"), 16);

        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(info.frames, frames);
        std::vector<short> got(static_cast<size_t>(frames * c.fileChannels));
        ASSERT_EQ(sf_readf_short(f, got.data(), frames), frames);
        sf_close(f);
        for (int i = 0; i < deviceFrames; i += 113) {
            const size_t at = static_cast<size_t>(i);
            switch (c.pick) {
            case Interleaved:
            case Both:
                EXPECT_EQ(got[at * 2], leftSample(i)) << i;
                EXPECT_EQ(got[at * 2 + 1], rightSample(i)) << i;
                break;
            case Left:
                EXPECT_EQ(got[at], leftSample(i)) << i;
                break;
            case Right:
                EXPECT_EQ(got[at], rightSample(i)) << i;
                break;
            }
        }
    }
}

TEST(FileManagerRecording, GrowingFileIsReadableAfterEverySyncInterval)
{
    // libsndfile forgives a stale header (it measures the file); soxi, like most readers, trusts
    // the header's sizes, so it shows whether the header was rewritten.
    if (QStandardPaths::findExecutable(QStringLiteral("soxi")).isEmpty())
        SKIP_OR_FAIL_WITHOUT("sox") << "soxi not installed";
    Store s;
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    s.fm->setSyncClock([&now] { return now; }, std::chrono::seconds(15));
    ASSERT_TRUE(s.fm->openRecordingFile());
    const std::string path = s.fm->fileName(s.fm->getRecordingFileKey());

    // The caller never asks for a sync; the store's interval alone keeps the header current.
    int recorded = 0;
    for (int step = 1; step <= 3; ++step) {
        s.record(recorded, 4800);
        recorded += 4800;
        now += std::chrono::seconds(16);
        s.record(recorded, 480); // the first append after the interval rewrites the header
        recorded += 480;
        EXPECT_EQ(soxi(path, "-s"), recorded) << "step " << step;
        EXPECT_EQ(freshInfo(path).frames, recorded) << "step " << step;
    }
}

TEST(FileManagerRecording, FloatAndPlaybackReadsFollowAFragmentedBlockList)
{
    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    constexpr int blockLength = 37;
    constexpr int blocks = 200;
    constexpr int total = blockLength * blocks;
    s.record(0, total);

    // Block i reads file chunk (blocks - 1 - i): the document is the recording in reverse chunks.
    BlockList list;
    for (int i = 0; i < blocks; ++i)
        list.blocks.push_back(Block{i * blockLength, 1, (blocks - 1 - 2 * i) * blockLength});
    list.endFrame = total;
    DataManager* data = s.fm->getDataManager();
    data->clear();
    data->insertRange(list, FrameRange(0, total), false);
    ASSERT_EQ(data->getDocument().blocks.size(), static_cast<size_t>(blocks));
    const auto filePos = [&](int frame) {
        const int i = frame / blockLength;
        return frame + (blocks - 1 - 2 * i) * blockLength;
    };

    // Analysis: floats, all channels, from before the start to beyond the end.
    constexpr int from = -50;
    constexpr int count = total + 100;
    std::vector<float> floats(static_cast<size_t>(count) * 2, 99.0f);
    s.fm->readFrames(floats.data(), from, count, false, false);
    for (int k = 0; k < count; ++k) {
        const int frame = from + k;
        const size_t at = static_cast<size_t>(k) * 2;
        if (frame < 0 || frame >= total) {
            ASSERT_EQ(floats[at], 0.0f) << frame;
            ASSERT_EQ(floats[at + 1], 0.0f) << frame;
        } else {
            ASSERT_FLOAT_EQ(floats[at] * 32768.0f, leftSample(filePos(frame))) << frame;
            ASSERT_FLOAT_EQ(floats[at + 1] * 32768.0f, rightSample(filePos(frame))) << frame;
        }
    }

    // Playback: 512-frame pulls through the playback handles until the end.
    s.fm->syncFiles(true, true);
    s.fm->refreshFormat();
    ASSERT_TRUE(s.fm->preparePlayback());
    ASSERT_EQ(s.fm->getPlaybackFormat().channels, 2);
    int position = 0;
    std::vector<float> pull(1024);
    bool more = true;
    int pulls = 0;
    while (more) {
        std::fill(pull.begin(), pull.end(), 99.0f);
        const int start = position;
        more = s.fm->readPlaybackSamples(pull.data(), 1024, &position);
        for (int k = 0; k < 512; ++k) {
            const int frame = start + k;
            const size_t at = static_cast<size_t>(k) * 2;
            if (frame >= total) {
                ASSERT_EQ(pull[at], 0.0f);
                ASSERT_EQ(pull[at + 1], 0.0f);
            } else {
                ASSERT_FLOAT_EQ(pull[at] * 32768.0f, leftSample(filePos(frame))) << frame;
                ASSERT_FLOAT_EQ(pull[at + 1] * 32768.0f, rightSample(filePos(frame))) << frame;
            }
        }
        ASSERT_LT(++pulls, 100);
    }
    EXPECT_EQ(position, total);
}

TEST(FileManagerRecording, OneChannelReadsFollowTheChannelType)
{
    struct Case
    {
        const char* name;
        int channelType;
        bool swap;
        int expect; // 0 left, 1 right, 2 mean
    };
    const Case cases[] = {
        {"stereo averages", RecordingFormat::Stereo, false, 2},
        {"left", RecordingFormat::StereoLeft, false, 0},
        {"egg right keeps left", RecordingFormat::AudioLeftEggRight, false, 0},
        {"right", RecordingFormat::StereoRight, false, 1},
        {"left swapped", RecordingFormat::StereoLeft, true, 1},
        {"right swapped", RecordingFormat::AudioRightEggLeft, true, 0},
    };
    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.fm->setChannelType(c.channelType);
        std::vector<float> got(10, 99.0f);
        s.fm->readFrames(got.data(), 40, 10, true, c.swap);
        for (int k = 0; k < 10; ++k) {
            const float l = leftSample(40 + k) / 32768.0f;
            const float r = rightSample(40 + k) / 32768.0f;
            const float expected = c.expect == 0 ? l : c.expect == 1 ? r : (l + r) * 0.5f;
            EXPECT_FLOAT_EQ(got[static_cast<size_t>(k)], expected) << k;
        }
    }
}

TEST(FileManagerRecording, LeadInPlaysAsSilenceBeforeTheDocument)
{
    Store s;
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 1000);
    s.fm->getDataManager()->setLeadIn(100);
    EXPECT_EQ(s.fm->getFrameCount(), 1100);
    s.fm->syncFiles(true, true);
    s.fm->refreshFormat();
    ASSERT_TRUE(s.fm->preparePlayback());

    std::vector<float> out(2400, 99.0f);
    int position = 0;
    EXPECT_FALSE(s.fm->readPlaybackSamples(out.data(), 2400, &position));
    EXPECT_EQ(position, 1100);
    for (int k = 0; k < 1200; ++k) {
        const size_t at = static_cast<size_t>(k) * 2;
        if (k < 100 || k >= 1100) {
            ASSERT_EQ(out[at], 0.0f) << k;
        } else {
            ASSERT_FLOAT_EQ(out[at] * 32768.0f, leftSample(k - 100)) << k;
        }
    }

    // An empty store reads only zeros, whatever the buffer held.
    FakeDeviceOptions device;
    FileManager empty(&device, nullptr);
    std::vector<float> zeros(20, 99.0f);
    empty.readFrames(zeros.data(), -5, 20, true, false);
    EXPECT_EQ(zeros, std::vector<float>(20, 0.0f));
}

TEST(FileManagerRecording, FrameCountsStayWithin32Bits)
{
    // A raw 16-bit mono file of 2^31 + 16 frames, sparse: nothing of its 4 GiB is written.
    Store s;
    const std::string path = s.fm->getTempFolder() + "huge.raw";
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const off_t frames = (off_t{1} << 31) + 16;
    ASSERT_EQ(::ftruncate(fd, frames * 2), 0);
    ::close(fd);

    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_RAW | SF_FORMAT_PCM_16;
    FilePair& pair = s.fm->findFile(5);
    ASSERT_TRUE(pair.open(path, SFM_READ, &info, true));
    ASSERT_EQ(pair.file.info.frames, frames);
    EXPECT_EQ(s.fm->fileSize(5), INT_MAX); // used up to the largest frame number, never negative
    std::map<int, int> sizes;
    int next = 0;
    s.fm->fileSizes(sizes, next);
    EXPECT_EQ(sizes[5], INT_MAX);

    // A recording stops where its WAV file is full instead of wrapping the header's sizes.
    ASSERT_TRUE(s.fm->openRecordingFile());
    s.record(0, 10);
    SoundFile* rec = s.fm->getRecordingSoundFile();
    const sf_count_t limit = (sf_count_t{0xFFFFFFFF} - 1024) / 4;
    rec->info.frames = limit - 5; // as after a very long take
    AppendResult result{};
    const auto bytes = stereoStream(0, 10);
    s.fm->appendRecordedData(bytes.data(), 40, &result, false);
    EXPECT_EQ(result.framesWritten, 5);
    EXPECT_EQ(result.recordedEnd, limit);
    EXPECT_EQ(s.fm->getFrameCount(), 15);
    s.fm->appendRecordedData(bytes.data(), 40, &result, false);
    EXPECT_EQ(result.framesWritten, 0);
    EXPECT_EQ(s.fm->getFrameCount(), 15);
}
