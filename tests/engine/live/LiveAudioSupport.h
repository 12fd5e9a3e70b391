#pragma once
// Helpers of the real-audio tests: the sound-server check, a tone fed into the test microphone
// (the daemon's ci_feed sink, recorded back through its ci_mic source), a capture of what plays on
// the default sink, a recorder client and the measurement of frequency and level.
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/filestore/SoundFile.h"

#include "common/TestMain.h"
#include "common/TestWav.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

inline std::vector<float> sineSamples(double frequency, double amplitude, double seconds, int rate = kRate)
{
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * double(i) / rate));
    return samples;
}

inline QByteArray sineBytes(double frequency, double amplitude, double seconds, int rate = kRate)
{
    const std::vector<float> samples = sineSamples(frequency, amplitude, seconds, rate);
    return QByteArray(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(samples.size() * sizeof(float)));
}

// Plays mono samples into ci_feed (heard on ci_mic, the default source) while it lives, or until
// they end. The samples are uploaded into the server's sample cache and played from there: a
// client streaming them (pacat) keeps only a few tens of milliseconds in the server, and when the
// loaded machine runs it late the server plays silence in the gap, which the recording then holds.
class SampleFeed
{
public:
    explicit SampleFeed(const std::vector<float>& samples)
        : name(QStringLiteral("lumarel-feed-%1-%2").arg(QCoreApplication::applicationPid()).arg(counter()++))
    {
        const QString path = TestEnv::makeTempDir("feed") + "/feed.wav";
        if (!TestWav::write(path, {.rate = kRate, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT}, samples))
            return;
        playing = pactl({"upload-sample", path, name}) && pactl({"play-sample", name, "ci_feed"});
    }
    ~SampleFeed()
    {
        // Samples still playing are muted: pactl cannot end the server's playback, which then runs
        // on silently to its end.
        QProcess list;
        list.start("pactl", {"-f", "json", "list", "sink-inputs"});
        list.waitForFinished(10000);
        for (const QJsonValue input : QJsonDocument::fromJson(list.readAllStandardOutput()).array()) {
            const QJsonObject object = input.toObject();
            if (object.value("properties").toObject().value("media.name").toString() == name)
                pactl({"set-sink-input-mute", QString::number(object.value("index").toInt()), "1"});
        }
        pactl({"remove-sample", name});
    }
    /// Whether the server plays the samples.
    bool started() const { return playing; }

private:
    static bool pactl(const QStringList& arguments)
    {
        QProcess process;
        process.start("pactl", arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    static int& counter()
    {
        static int next = 0;
        return next;
    }

    QString name;
    bool playing = false;
};

// A sine tone fed into the test microphone.
class ToneFeed : public SampleFeed
{
public:
    ToneFeed(double frequency, double amplitude, double seconds)
        : SampleFeed(sineSamples(frequency, amplitude, seconds))
    {
    }
};

// Records the default sink's monitor (what the program plays) as floats while it lives: mono by
// default, or the sink's channels interleaved.
class SinkCapture
{
public:
    explicit SinkCapture(int channels = 1) : path(TestEnv::makeTempDir("capture") + "/sink.raw")
    {
        // Into a file: nothing reads a pipe while the test waits, and a full pipe would stall parec.
        process.start("parec", {"-d", "ci_out.monitor", "--raw", "--format=float32le", "--rate=48000",
                                QStringLiteral("--channels=%1").arg(channels), "--latency-msec=20", path});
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

// The silent stretches of at least a millisecond in [from, to), as [begin, end) pairs. Inside a
// tone these are dropouts of the sound server: when a stream runs late on a loaded machine the
// server plays silence meanwhile, and the stream goes on where it stopped once it catches up.
inline std::vector<std::pair<size_t, size_t>> silentStretches(const std::vector<float>& samples, size_t from,
                                                               size_t to, int rate = kRate)
{
    std::vector<std::pair<size_t, size_t>> stretches;
    const size_t shortest = static_cast<size_t>(rate / 1000);
    size_t begin = from;
    for (size_t i = from; i <= to; ++i) {
        if (i < to && std::fabs(samples[i]) < 1e-4f)
            continue;
        if (i - begin >= shortest)
            stretches.emplace_back(begin, i);
        begin = i + 1;
    }
    return stretches;
}

// The sound with the dropouts inside it taken out: what the stream played, in its order.
inline std::vector<float> withoutDropouts(const std::vector<float>& samples, int rate = kRate)
{
    size_t onset = 0, offset = samples.size();
    while (onset < offset && std::fabs(samples[onset]) < 1e-4f)
        ++onset;
    while (offset > onset && std::fabs(samples[offset - 1]) < 1e-4f)
        --offset;
    std::vector<float> kept(samples.begin(), samples.begin() + static_cast<long>(onset));
    size_t from = onset;
    for (const auto& [begin, end] : silentStretches(samples, onset, offset, rate)) {
        kept.insert(kept.end(), samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(begin));
        from = end;
    }
    kept.insert(kept.end(), samples.begin() + static_cast<long>(from), samples.end());
    return kept;
}

struct Measurement
{
    double frequency = 0; ///< Hz, from the whole cycles between upward zero crossings
    double rms = 0;
    int dropouts = 0; ///< silent stretches in the measured tone, left out of both
};

// Measures the stretch of `seconds` that starts at the first sample above `threshold` plus a
// settling time (the stream and the feed start at different moments). A dropout inside it is left
// out: counting the cycles over a span that holds one would give a lower frequency although every
// cycle was played at the right one.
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
    const std::vector<std::pair<size_t, size_t>> dropouts = silentStretches(samples, start, end, rate);
    m.dropouts = static_cast<int>(dropouts.size());
    auto dropout = dropouts.begin();
    double sum = 0;
    size_t heard = 0;
    int cycles = 0;
    double span = 0;
    // The upward crossings of the stretch since `from`: the first tone sample after a dropout.
    size_t from = start;
    int crossings = 0;
    double first = 0, last = 0;
    auto endStretch = [&] {
        if (crossings > 1) {
            cycles += crossings - 1;
            span += last - first;
        }
        crossings = 0;
    };
    for (size_t i = start; i < end; ++i) {
        if (dropout != dropouts.end() && i == dropout->first) {
            endStretch(); // the cycle the dropout cuts is not counted
            i = dropout->second;
            from = i;
            ++dropout;
            if (i >= end)
                break;
        }
        sum += double(samples[i]) * samples[i];
        ++heard;
        if (i > from && samples[i - 1] < 0 && samples[i] >= 0) {
            const double t = double(i - 1) + samples[i - 1] / double(samples[i - 1] - samples[i]);
            if (crossings == 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    endStretch();
    if (heard > 0)
        m.rms = std::sqrt(sum / double(heard));
    if (cycles > 0)
        m.frequency = cycles * rate / span;
    return m;
}

} // namespace LiveAudioSupport
