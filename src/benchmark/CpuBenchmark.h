#pragma once
// CpuBenchmark: the processor measurements of the system check (FFT in single and double
// precision, pitch-track recalculation with 1 to N threads, the vector-operation tester, video
// generation) over long, known test sounds. Every figure is printed through the Client, never
// judged; the texts are plain English developer diagnostics.
//
// The system check runs, for each ticked entry in this order: runFftBenchmark,
// runFftDoubleBenchmark, runPitchBenchmark, runVecOpsTests, then RngBenchmark::run, between
// begin() and end(). Every entry except runVecOpsTests and runGenerateSoundTest returns at once
// without output while `client` is null; those two need a client.
//
// Test files: the default names go to `outputFolder`, or, when that is empty, to this user's
// private temporary folder (mode 0700; a fixed name in the shared temporary folder could be a
// planted link). Files generated there are removed when the benchmark object is destroyed; a file
// at an explicit path (the system check names the sample folder) is kept.
//
// Sizes, durations, repetitions and thread counts below are fields so that tests can keep runs
// short; their defaults are the system check's.
//
// Threads: everything runs synchronously on the caller's thread (the dialog's). The pitch
// benchmark waits while the pitch cache's workers run.

#include "benchmark/BenchmarkTable.h"
#include "platform/vector/aligned_allocator.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlaybackDataSource;
class SimpleAudioSource;
class WaveViewLoadListener;
struct VecOpsTestResult;
namespace Options {
class ToneGeneratorOptions;
}

class CpuBenchmark
{
public:
    /// Where a benchmark reports and learns whether to go on.
    class Client
    {
    public:
        virtual ~Client() = default;
        /// A piece of report text carrying its own line breaks; successive pieces follow each other.
        virtual void print(const QString& text) = 0;
        /// True while the benchmarks may go on; a benchmark that reads false stops at that check.
        virtual bool keepRunning() = 0;
    };

    CpuBenchmark();
    ~CpuBenchmark();
    CpuBenchmark(const CpuBenchmark&) = delete;
    CpuBenchmark& operator=(const CpuBenchmark&) = delete;

    /// Hooks around the processor tests; nothing to do.
    void begin() {}
    void end() {}

    void runFftBenchmark();
    void runFftDoubleBenchmark();
    void runPitchBenchmark();
    void runVecOpsTests();
    void runVideoGenerationBenchmark();
    /// Prints "The generate sound test is not yet implemented." (no line break).
    void runGenerateSoundTest();

    /// Makes sure the vibrato (true) or FFT (false) test file exists and loads it into testSource.
    void prepareTestSource(bool vibrato);
    /// Reads the whole source once; the time in milliseconds.
    double timeSourceRead(PlaybackDataSource* source);

    /// Milliseconds per forward transform with magnitudes (single precision); transforms counted
    /// into `count`. 0 when the type cannot be made or no transform fits into the test sound.
    double timeFft(int type, int size, int& count);
    /// Milliseconds per round trip (forward, scaling by 1/size, inverse), single precision.
    double timeFftRoundTrip(int type, int size, int& count, double forwardMs);
    /// Milliseconds per forward transform in double precision, the float-to-double conversion of
    /// each block included; log2Size indexes fftResults for the "(x float)" comparison.
    double timeFftDouble(int type, int size, int log2Size);
    double timeFftDoubleRoundTrip(int type, int size, double forwardMs);
    /// The float type of the same implementation: 2 -> 2, 3 -> 3, 4 -> 9; 12 (none) otherwise.
    static int doubleToFloatFftType(int type);

    /// Recomputes the pitch track of `source` with 1 .. N worker threads; fills the columns of
    /// `group` (0 in-memory source, 1 file store) in `table`.
    void timePitchRecalculation(PlaybackDataSource* source, BenchmarkTable<float>& table, int group);

    /// Records one vector-operation result into its per-test table (x value `length` at row
    /// lengthIndex; float: series 0 and 1, double: 2 and 3).
    void addVecOpsChart(const VecOpsTestResult& result, std::map<std::string, BenchmarkTable<float>>& charts,
                        int lengthIndex, int length, bool isFloat);
    /// Records one result as the row of its name in the per-length table; returns plain / library
    /// (0 when the library time is not positive).
    double addVecOpsRow(int length, const VecOpsTestResult& result, BenchmarkTable<float>& table, bool isFloat);

    /// The "slow vibrato ascending" preset with the formant filter flag and duration (seconds).
    static Options::ToneGeneratorOptions vibratoTestOptions(bool applyFormantFilter, double duration);
    /// The FFT test signal: fundamental in steps from about 16 Hz to about 8372 Hz, 600 s; built
    /// once per process.
    static const Options::ToneGeneratorOptions& fftTestOptions();

    QString slowVibratoFile;
    QString fftFile;
    QString outputFolder;
    Client* client = nullptr;                         ///< not owned
    WaveViewLoadListener* generatorListener = nullptr; ///< not owned
    int sampleRate = 44100;
    std::unique_ptr<SimpleAudioSource> testSource;
    std::vector<int> fftTypes;
    std::vector<int> fftDoubleTypes;
    /// [float type 0..11][log2 size 0..17] = (forward ms, round-trip ms).
    std::vector<std::vector<std::pair<double, double>>> fftResults;
    BenchmarkTable<double> fftTable;

    // ---- injectable sizes (defaults: the system check's) ----
    double vibratoTestSeconds = 3600.0; ///< length of a generated vibrato test file
    double fftTestSeconds = 600.0;      ///< length of a generated FFT test file
    int fftFirstLog2Size = 11;          ///< sizes 2^first .. 2^(first + fftSizeCount - 1)
    int fftSizeCount = 7;
    int threadCount = 0;                ///< pitch and video thread counts; 0: QThread::idealThreadCount
    int vecOpsRepetitions = 1000000;    ///< repetitions per back-end and comparison
    std::vector<int> vecOpsLengths{77, 128, 512};
    double videoSeconds = 60.0;         ///< length of each generated video

    static constexpr int fftResultTypes = 12;
    static constexpr int fftResultSizes = 18;

private:
    QString defaultTestPath(const char* name);
    int threads() const;
    void runFft(bool isDouble);

    std::vector<QString> generatedTempFiles; ///< removed at destruction
};
