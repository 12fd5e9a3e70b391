#pragma once
// Helpers of the encoder tests: file bytes, the command-line tools as real processes, signals with
// known samples and a progress listener that records what it is told and can cancel.
#include "Engine/filestore/WaveViewLoadListener.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace CodecTestSupport {

// A path as the C libraries under test take it.
inline std::string path8(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

struct ToolRun
{
    int exitCode = -1;
    QString out;
};

// Runs a tool of the system (an argument list, no shell) and collects its standard output.
inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// Interleaved samples k / 2^(bits - 1) for random integers k of that depth, so that every sample
// survives an encode at `bits` exactly; `expected` receives the integers.
inline std::vector<float> exactSamples(int bits, size_t count, std::vector<int32_t>& expected, unsigned seed = 7)
{
    const double fullScale = std::ldexp(1.0, bits - 1);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> value(int32_t(-fullScale), int32_t(fullScale - 1));
    std::vector<float> samples(count);
    expected.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Smooth enough to compress, with noise on top: a realistic signal, not white noise.
        const int32_t k = i % 3 == 0 ? value(random) : int32_t(std::lround((fullScale - 1) * 0.5 * std::sin(0.01 * double(i))));
        expected[i] = k;
        samples[i] = float(double(k) / fullScale);
    }
    return samples;
}

// Records the title and the percentages; answers false (cancel) from `cancelAtPercent` on.
class RecordingListener : public WaveViewLoadListener
{
public:
    explicit RecordingListener(double cancelAt = 1000.0) : cancelAtPercent(cancelAt) {}
    void onLoadStartedId(int textId) override { titles.push_back(textId); }
    bool onLoadProgress(double percent) override
    {
        percents.push_back(percent);
        return percent < cancelAtPercent;
    }
    std::vector<int> titles;
    std::vector<double> percents;
    double cancelAtPercent;
};

} // namespace CodecTestSupport
