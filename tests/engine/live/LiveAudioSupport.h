#pragma once
// Helpers of the real-audio tests: the sound-server check, a tone fed into the test microphone
// (the daemon's ci_feed sink, recorded back through its ci_mic source), a capture of what plays on
// the default sink, a recorder client and the measurement of frequency and level.
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"

#include "common/TestMain.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace SoundServerTest {
bool serverAnswers(); // SoundServerTest.cpp
}

namespace LiveAudioSupport {

constexpr int kRate = 48000;

inline QByteArray sineBytes(double frequency, double amplitude, double seconds, int rate = kRate)
{
    const int frames = static_cast<int>(seconds * rate);
    QByteArray bytes(frames * static_cast<int>(sizeof(float)), Qt::Uninitialized);
    auto* samples = reinterpret_cast<float*>(bytes.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * i / rate));
    return bytes;
}

// Plays a mono float tone into ci_feed (heard on ci_mic, the default source) while it lives.
class ToneFeed
{
public:
    ToneFeed(double frequency, double amplitude, double seconds)
    {
        // From a file: a pipe would need an event loop (or blocking writes) to keep pacat fed.
        const QString path = TestEnv::makeTempDir("feed") + "/tone.raw";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(sineBytes(frequency, amplitude, seconds));
        file.close();
        process.start("pacat", {"-d", "ci_feed", "--raw", "--format=float32le", "--rate=48000", "--channels=1",
                                "--latency-msec=50", path});
        process.waitForStarted(5000);
    }
    ~ToneFeed()
    {
        process.kill();
        process.waitForFinished(3000);
    }

private:
    QProcess process;
};

// Records the default sink's monitor (what the program plays) as mono floats while it lives.
class SinkCapture
{
public:
    SinkCapture() : path(TestEnv::makeTempDir("capture") + "/sink.raw")
    {
        // Into a file: nothing reads a pipe while the test waits, and a full pipe would stall parec.
        process.start("parec", {"-d", "ci_out.monitor", "--raw", "--format=float32le", "--rate=48000", "--channels=1",
                                "--latency-msec=20", path});
        process.waitForStarted(5000);
    }
    std::vector<float> finish()
    {
        process.terminate();
        process.waitForFinished(3000);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        std::vector<float> samples(static_cast<size_t>(bytes.size()) / sizeof(float));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
        return samples;
    }

private:
    QString path;
    QProcess process;
};

// Keeps what the recorder delivers (preallocated: the audio thread must not allocate).
class CollectingClient : public RecorderClient
{
public:
    explicit CollectingClient(RecordingFormat format, size_t capacityBytes = 48000 * 4 * 2 * 20) : format(format)
    {
        bytes.reserve(capacityBytes);
    }
    void onRecordedData(const char* data, unsigned byteCount, double) override
    {
        std::lock_guard guard(mutex);
        ++callbacks;
        const size_t room = bytes.capacity() - bytes.size();
        bytes.insert(bytes.end(), data, data + std::min<size_t>(room, byteCount));
    }
    RecordingFormat* getRecordingFormat() override { return &format; }

    // Channel `channel` of the float frames received so far.
    std::vector<float> floats(int channels, int channel = 0)
    {
        std::lock_guard guard(mutex);
        const size_t frames = bytes.size() / (sizeof(float) * static_cast<size_t>(channels));
        std::vector<float> out(frames);
        for (size_t i = 0; i < frames; ++i)
            std::memcpy(&out[i], bytes.data() + (i * static_cast<size_t>(channels) + static_cast<size_t>(channel)) * sizeof(float),
                        sizeof(float));
        return out;
    }
    size_t byteCount()
    {
        std::lock_guard guard(mutex);
        return bytes.size();
    }

    RecordingFormat format;
    std::mutex mutex;
    std::vector<char> bytes;
    int callbacks = 0;
};

inline RecordingFormat floatFormat(int channelFormat, int rate = kRate)
{
    RecordingFormat format;
    format.set(rate, RecordingFormat::BitDepthFloat32, channelFormat == 0 ? 1 : 2, channelFormat);
    format.channelFormat = channelFormat;
    return format;
}

struct Measurement
{
    double frequency = 0; ///< Hz, from the upward zero crossings
    double rms = 0;
};

// Measures the stretch of `seconds` that starts at the first sample above `threshold` plus a
// settling time (the stream and the feed start at different moments).
inline Measurement measure(const std::vector<float>& samples, double seconds, double threshold = 0.05,
                           double settle = 0.2, int rate = kRate)
{
    Measurement m;
    size_t start = 0;
    while (start < samples.size() && std::fabs(samples[start]) < threshold)
        ++start;
    start += static_cast<size_t>(settle * rate);
    const size_t end = start + static_cast<size_t>(seconds * rate);
    if (end > samples.size())
        return m;
    double sum = 0;
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = start; i < end; ++i) {
        sum += double(samples[i]) * samples[i];
        if (i > start && samples[i - 1] < 0 && samples[i] >= 0) {
            const double t = double(i - 1) + samples[i - 1] / double(samples[i - 1] - samples[i]);
            if (first < 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    m.rms = std::sqrt(sum / double(end - start));
    if (crossings > 1)
        m.frequency = (crossings - 1) * rate / (last - first);
    return m;
}

} // namespace LiveAudioSupport
