#include "Engine/analysis/SpectrumAnalysisState.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/PitchDataSource.h"
#include "Engine/analysis/PitchProbe.h"
#include "Engine/analysis/PitchResult.h"
#include "Engine/audio/WaveViewModelDataSource.h"
#include "platform/vector/VectorOps.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace SpectrumAnalysisStateImpl {

// Columns a helper takes at least: below this the start-up of a helper costs more than it saves.
constexpr int columnsPerBlock = 256;

// A block run by a helper of the global thread pool, or taken back and run by the caller when no
// helper started it.
class BlockTask : public QRunnable
{
public:
    explicit BlockTask(std::function<void()> work) : m_work(std::move(work)) { setAutoDelete(false); }
    void run() override
    {
        m_work();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
        m_ended.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait(lock, [this] { return m_done; });
    }

private:
    std::function<void()> m_work;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
};

} // namespace SpectrumAnalysisStateImpl

struct SpectrumAnalysisState::ColumnWorker
{
    FrequencyAnalyzer analyzer;
    aligned_vector<float> samples;
    aligned_vector<float> power;
    std::vector<double> sum;
};

SpectrumAnalysisState::SpectrumAnalysisState(const void* override_) : overrideSource(override_)
{
    average.source = this;
    average.init(0, true);
}

SpectrumAnalysisState::~SpectrumAnalysisState() = default;

void SpectrumAnalysisState::setup(WaveViewModelDataSource* source, FrequencyAnalyzer* analyzer_,
                                  PitchDataSource* pitchSource_, int windowFrames, bool normalize_, bool uncentred_,
                                  bool convertToDb_)
{
    hasResult.store(false);
    dataSource = source;
    analyzer = analyzer_;
    pitchSource = pitchSource_;
    windowLength = std::max(windowFrames, 0);
    normalize = normalize_;
    uncentred = uncentred_;
    convertToDb = convertToDb_;
    defaultHop = std::max(1, windowLength / 2);
    geometryA.set(windowLength, defaultHop);
    geometryB.set(windowLength, defaultHop);
    bins = analyzer ? analyzer->halfPoints : 0;
    samples.assign(static_cast<size_t>(windowLength), 0.0f);
    output = nullptr;
    average.output = nullptr;
    average.init(bins, true);
    peak = 0.0f;
}

bool SpectrumAnalysisState::setAveragingHop(int hop)
{
    if (hop == defaultHop)
        return false;
    defaultHop = hop;
    geometryA.set(windowLength, hop);
    geometryB.set(windowLength, hop);
    clear();
    return true;
}

void SpectrumAnalysisState::clear()
{
    hasResult.store(false);
    frameRange = FrameRange();
    average.init(bins, true);
    value = 0.0;
    peak = 0.0f;
}

void SpectrumAnalysisState::setOutput(aligned_vector<float>* newOutput)
{
    output = newOutput;
    average.output = newOutput;
    if (output)
        output->resize(static_cast<size_t>(bins), 0.0f);
}

float SpectrumAnalysisState::readWindow(int start, bool withPeak)
{
    return readWindowInto(samples.data(), start, withPeak);
}

float SpectrumAnalysisState::readWindowInto(float* buffer, int start, bool withPeak) const
{
    if (dataSource)
        dataSource->readFrames(buffer, start, windowLength, true, false);
    else
        vec::zero(buffer, windowLength);
    if (!withPeak)
        return 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    vec::minMax(buffer, windowLength, &low, &high);
    return std::max(std::fabs(low), std::fabs(high));
}

void SpectrumAnalysisState::computeAt(int frame, int total, PitchResult* out)
{
    const int w = windowLength;
    const int a = std::min(frame, total);
    frameRange = FrameRange(a - w, a);
    if (w == 0 || total == 0 || !analyzer || !output || analyzer->getFrameCount() > w) {
        hasResult.store(false);
        return;
    }
    peak = readWindow(a - w, true);
    output->resize(static_cast<size_t>(bins));
    analyzer->computeLevelSpectrum(samples.data(), output->data());
    if (normalize && bins > 0) {
        float* v = output->data();
        const float top = vec::max(v, bins);
        if (top > ColumnAverage::normaliseAbove)
            vec::subC(v, top, bins);
    }
    hasResult.store(true);

    const int centre = static_cast<int>(std::lround((static_cast<double>(frameRange.start) + frameRange.end) / 2.0));
    if (pitchAnalyzer) {
        if (out) {
            pitchAnalyzer->pitchAtFrameInto(centre, *out);
            value = out->pitch;
        } else {
            value = pitchAnalyzer->pitchAtFrame(centre);
        }
    } else if (pitchSource) {
        value = pitchSource->getPitchAtFrame(centre);
    } else {
        value = 0.0;
    }
}

void SpectrumAnalysisState::averageRange(const FrameRange& frames, int total, bool incremental)
{
    hasResult.store(false);
    value = 0.0;
    const bool roundUp = dataSource ? dataSource->isReadyForDisplay() : true;
    const bool centred = !uncentred;
    const FrameRange columns = geometry().frameRangeToColumns(frames, total, roundUp, centred);
    if (columns.isEmpty()) {
        frameRange = FrameRange();
        average.init(bins, true);
        value = 0.0;
        peak = 0.0f;
        return;
    }
    if (!incremental)
        average.reset(columns);
    average.setRange(columns);
    const bool pending = average.pendingUpdates != 0;
    if (pending) {
        average.removeColumns();
        average.addColumns(normalize);
    }
    hasResult.store(pending);
    value = average.averageValue;
    peak = average.maxPeak;
    frameRange = geometry().framesOfColumns(columns, centred);
}

void SpectrumAnalysisState::averageEnding(int frame, int total, int length)
{
    averageRange(FrameRange(frame - length, frame), total, true);
}

bool SpectrumAnalysisState::givesColumns() const
{
    return !overrideSource && output && analyzer && analyzer->getFrameCount() <= windowLength;
}

const float* SpectrumAnalysisState::columnAt(int column, double* valueOut, float* peakOut)
{
    if (!givesColumns())
        return nullptr;
    const int start = geometry().windowStart(column, !uncentred);
    const float columnPeak = readWindow(start, peakOut != nullptr);
    if (peakOut)
        *peakOut = columnPeak;
    output->resize(static_cast<size_t>(bins));
    analyzer->computePowerSpectrum(samples.data(), output->data());
    if (valueOut && pitchSource) {
        const int p = pitchSource->getPitchWindowSize();
        value = pitchSource->getPitchAtFrame(start + (windowLength - p) / 2);
        *valueOut = value;
    }
    return output->data();
}

void SpectrumAnalysisState::sumBlock(ColumnWorker& worker, const FrameRange& columns, int block, int blocks,
                                     float* peaks)
{
    const int n = columns.length();
    const int first = static_cast<int>(static_cast<long long>(n) * block / blocks);
    const int end = static_cast<int>(static_cast<long long>(n) * (block + 1) / blocks);
    float* x = worker.samples.data();
    float* p = worker.power.data();
    double* total = worker.sum.data();
    std::fill(worker.sum.begin(), worker.sum.end(), 0.0);
    for (int i = first; i < end; ++i) {
        const float peak = readWindowInto(x, geometry().windowStart(columns.start + i, !uncentred), peaks != nullptr);
        if (peaks)
            peaks[i] = peak;
        worker.analyzer.computePowerSpectrum(x, p);
        for (int k = 0; k < bins; ++k)
            total[k] += static_cast<double>(p[k]);
    }
}

bool SpectrumAnalysisState::sumColumns(const FrameRange& columns, double* sum, double* values, float* peaks)
{
    using SpectrumAnalysisStateImpl::BlockTask;
    if (!givesColumns())
        return false;
    const int n = columns.length();
    if (n <= 0)
        return true;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int blocks = std::clamp(n / SpectrumAnalysisStateImpl::columnsPerBlock, 1, std::max(1, pool->maxThreadCount()));
    while (static_cast<int>(workers.size()) < blocks)
        workers.push_back(std::make_unique<ColumnWorker>());
    for (int b = 0; b < blocks; ++b) {
        ColumnWorker& w = *workers[static_cast<size_t>(b)];
        w.analyzer.copyConfiguration(*analyzer);
        w.samples.resize(static_cast<size_t>(windowLength));
        w.power.resize(static_cast<size_t>(bins));
        w.sum.resize(static_cast<size_t>(bins));
    }

    // Blocks 1.. go to helpers; the caller runs block 0, then takes back every block no helper has
    // started (a pool busy with other analysis must not hold this one up) and waits for the rest.
    std::vector<std::unique_ptr<BlockTask>> tasks;
    for (int b = 1; b < blocks; ++b) {
        tasks.push_back(std::make_unique<BlockTask>(
            [this, b, blocks, columns, peaks] { sumBlock(*workers[static_cast<size_t>(b)], columns, b, blocks, peaks); }));
        pool->start(tasks.back().get());
    }
    sumBlock(*workers[0], columns, 0, blocks, peaks);
    for (auto& task : tasks) {
        if (pool->tryTake(task.get()))
            task->run();
        else
            task->wait();
    }
    for (int b = 0; b < blocks; ++b) {
        const std::vector<double>& part = workers[static_cast<size_t>(b)]->sum;
        for (int k = 0; k < bins; ++k)
            sum[k] += part[static_cast<size_t>(k)];
    }

    if (values) {
        for (int i = 0; i < n; ++i) {
            values[i] = 0.0;
            if (pitchSource) {
                const int start = geometry().windowStart(columns.start + i, !uncentred);
                const int p = pitchSource->getPitchWindowSize();
                value = pitchSource->getPitchAtFrame(start + (windowLength - p) / 2);
                values[i] = value;
            }
        }
    }
    return true;
}
