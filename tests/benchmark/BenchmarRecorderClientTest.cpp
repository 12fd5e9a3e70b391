// The recording timing client on a clock the test moves: the per-buffer lines, the start-offset
// adjustment by buffers that repeat the first time stamp, the summary; then on a fake recorder
// that delivers from a thread of its own, as a real back end does.
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/audio/RecorderBase.h"
#include "benchmark/BenchmarRecorderClient.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

namespace BenchmarRecorderClientTest_detail {

using Clock = BenchmarRecorderClient::Clock;

Clock::time_point fakeTime;
Clock::time_point fakeNow()
{
    return fakeTime;
}
void advance(double seconds)
{
    fakeTime += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class FormatSource : public DeviceOptionsManagerBase
{
public:
    FormatSource(int rate, int bitDepth, int channelFormat) : rate(rate), bitDepth(bitDepth), channelFormat(channelFormat)
    {
    }
    bool isInputCoreAudioTap() const override { return false; }
    int getInputChannelFormat() const override { return channelFormat; }
    int getInputBitDepthType() const override { return bitDepth; }
    int getInputSamplingRate() const override { return rate; }

    int rate, bitDepth, channelFormat;
};

QStringList lines(const BenchmarRecorderClient& client)
{
    return client.text.split('\n', Qt::SkipEmptyParts);
}

class RecorderClientOnFakeClock : public ::testing::Test
{
protected:
    void SetUp() override { fakeTime = Clock::time_point(std::chrono::seconds(1000)); }
};

// 48 kHz mono 16-bit, 512-frame buffers arriving exactly on time after a 50 ms start delay.
TEST_F(RecorderClientOnFakeClock, BuffersOnTimeGiveTheirSizeAndPace)
{
    FormatSource source(48000, 0, 0);
    BenchmarRecorderClient client(&source, false, &fakeNow);
    EXPECT_EQ(client.bytesPerFrame, 2u);
    const double d = 512.0 / 48000.0;
    std::vector<char> buffer(1024);
    advance(0.05 + d);
    client.onRecordedData(buffer.data(), 1024, 0.0);
    EXPECT_NEAR(client.startOffset, 0.05, 1e-9);
    EXPECT_TRUE(client.text.isEmpty()) << "the first buffer makes no line";
    for (int i = 0; i < 3; ++i) {
        advance(d);
        client.onRecordedData(buffer.data(), 1024, 0.0);
    }
    const QStringList made = lines(client);
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(made[0], "onNewBuffer     2: 1024 bytes ( 512 frames)  t: 0.021s  delta: 10.67ms ( 93.75fps)");
    EXPECT_EQ(made[2], "onNewBuffer     4: 1024 bytes ( 512 frames)  t: 0.043s  delta: 10.67ms ( 93.75fps)");
    client.finish();
    const QString summary = lines(client).last();
    // The clock counts whole nanoseconds: the last difference is a residue either side of zero.
    EXPECT_TRUE(summary.startsWith(
        "Received 2048 frames in 0.043 seconds. Expected: 2048. Diff: 0. Expected duration: 0.043 (diff: "))
        << summary.toStdString();
    EXPECT_TRUE(summary.endsWith("0.000)")) << summary.toStdString();
}

// Buffers that carry the first buffer's time stamp were captured with it: each moves the start
// back by its duration and makes no line, until a new time stamp ends the adjustment.
TEST_F(RecorderClientOnFakeClock, RepeatedFirstTimeStampMovesTheStartBack)
{
    struct Case
    {
        double firstStamp;
        int linesAfterFourMore;
        double offsetShiftInBuffers;
    };
    const Case cases[] = {
        {1.5, 1, 3.0}, // three repeats adjust, the fourth buffer's new stamp makes a line
        {0.0, 4, 0.0}, // a zero time stamp never adjusts: every later buffer makes a line
    };
    for (const Case& c : cases) {
        fakeTime = Clock::time_point(std::chrono::seconds(1000));
        FormatSource source(44100, 2, 1); // float stereo: 8 bytes per frame
        BenchmarRecorderClient client(&source, false, &fakeNow);
        EXPECT_EQ(client.bytesPerFrame, 8u);
        const double d = 256.0 / 44100.0;
        std::vector<char> buffer(256 * 8);
        advance(0.2);
        client.onRecordedData(buffer.data(), 2048, c.firstStamp);
        const double firstOffset = client.startOffset;
        for (int i = 0; i < 3; ++i)
            client.onRecordedData(buffer.data(), 2048, c.firstStamp); // delivered in one burst
        EXPECT_NEAR(client.startOffset, firstOffset - c.offsetShiftInBuffers * d, 1e-9) << c.firstStamp;
        advance(d);
        client.onRecordedData(buffer.data(), 2048, c.firstStamp + 0.1);
        EXPECT_FALSE(client.adjusting);
        EXPECT_EQ(lines(client).size(), c.linesAfterFourMore) << client.text.toStdString();
        EXPECT_EQ(client.totalFrames, 5u * 256u);
    }
}

TEST_F(RecorderClientOnFakeClock, SummaryAfterOneBufferAndAfterNone)
{
    FormatSource source(22050, 1, 0); // 24-bit arrives as 32-bit floats: 4 bytes per frame
    {
        BenchmarRecorderClient client(&source, false, &fakeNow);
        std::vector<char> buffer(300 * 4);
        advance(0.5);
        client.onRecordedData(buffer.data(), 1200, 3.0);
        client.finish();
        // The last difference is a rounding residue either side of zero.
        EXPECT_TRUE(client.text.startsWith(
            "Received 300 frames in 0.014 seconds. Expected: 300. Diff: 0. Expected duration: 0.014 (diff: "))
            << client.text.toStdString();
        EXPECT_TRUE(client.text.endsWith("0.000)")) << client.text.toStdString();
    }
    {
        BenchmarRecorderClient client(&source, false, &fakeNow);
        client.finish();
        EXPECT_EQ(client.text,
                  "Received 0 frames in 0.000 seconds. Expected: 0. Diff: 0. Expected duration: 0.000 (diff: 0.000)");
    }
}

// A late buffer shows as a longer delta, and the summary counts the frames the elapsed time calls
// for against those received.
TEST_F(RecorderClientOnFakeClock, MissingFramesShowInTheSummary)
{
    FormatSource source(48000, 0, 0);
    BenchmarRecorderClient client(&source, false, &fakeNow);
    std::vector<char> buffer(960);
    const double d = 480.0 / 48000.0; // 10 ms
    advance(d);
    client.onRecordedData(buffer.data(), 960, 1.0);
    advance(3 * d); // two buffers' worth never arrives
    client.onRecordedData(buffer.data(), 960, 2.0);
    client.finish();
    const QStringList made = lines(client);
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(made[0].contains("delta: 30.00ms ( 33.33fps)")) << made[0].toStdString();
    EXPECT_EQ(made[1], "Received 960 frames in 0.040 seconds. Expected: 1920. Diff: 960. Expected duration: 0.020 "
                       "(diff: -0.020)");
}

// Delivers `count` buffers of `bytes` from a thread of its own once started.
class FakeRecorder : public RecorderBase
{
public:
    FakeRecorder(int count, unsigned bytes) : count(count), bytes(bytes) {}
    ~FakeRecorder() override { stop(false); }
    bool start() override
    {
        worker = std::thread([this] {
            std::vector<char> data(bytes);
            for (int i = 0; i < count; ++i) {
                client->onRecordedData(data.data(), bytes, 0.01 * (i + 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        return true;
    }
    void stop(bool) override
    {
        if (worker.joinable())
            worker.join();
    }
    void setClient(RecorderClient* c) override { client = c; }

private:
    int count;
    unsigned bytes;
    RecorderClient* client = nullptr;
    std::thread worker;
};

TEST(RecorderClientOnFakeRecorder, EveryBufferButTheFirstMakesALineAndTheSummaryCountsAll)
{
    FormatSource source(48000, 0, 1); // stereo 16-bit: 4 bytes per frame
    BenchmarRecorderClient client(&source, true);
    FakeRecorder recorder(20, 2048);
    recorder.setClient(&client);
    ASSERT_TRUE(recorder.start());
    recorder.stop(false);
    client.finish();
    const QStringList made = lines(client);
    ASSERT_EQ(made.size(), 20);
    const QRegularExpression line(
        R"(^onNewBuffer +\d+: 2048 bytes \( 512 frames\)  t: \d+\.\d{3}s  delta: +-?\d+\.\d{2}ms \( *-?[\d.inf]+fps\)$)");
    for (int i = 0; i < 19; ++i)
        EXPECT_TRUE(line.match(made[i]).hasMatch()) << made[i].toStdString();
    EXPECT_TRUE(made[1].startsWith("onNewBuffer     3:"));
    EXPECT_TRUE(made[19].startsWith("Received 10240 frames in ")) << made[19].toStdString();
    EXPECT_EQ(client.bufferCount, 20);
}

} // namespace BenchmarRecorderClientTest_detail
