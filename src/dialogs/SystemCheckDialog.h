#pragma once
// SystemCheckDialog: the modal system check that support asks for. Two kinds of test, chosen by
// the page that is current when Run Tests is clicked:
//  - CPU Benchmark: the ticked processor benchmarks (FFT single and double precision, pitch
//    recalculation, vector operations, random numbers) of CpuBenchmark and RngBenchmark;
//  - Recording Timing: for every ticked input device of back end P (PortAudio) and R (RtAudio)
//    and every ticked rate, channel format and bit depth the device takes, a recording of the set
//    duration through a BenchmarRecorderClient, whose timing lines and summary are the report.
// Every output line goes to the Results page; each run's report is also logged as one message, so
// that the log attached to a support request carries it. Two private DeviceOptionsManagers (one
// per back end) keep the engine's own device settings untouched.
//
// Runs are synchronous inside the Run Tests handler; the dialog stays responsive by processing
// events after every output, progress step and 100 ms of recording. Cancel and Escape only clear
// the running flag, which the benchmarks and the recording loop watch.
//
// Threads: main thread; the recorder delivers to the client on its audio thread.
#include "Engine/filestore/WaveViewLoadListener.h"
#include "benchmark/CpuBenchmark.h"
#include "benchmark/RngBenchmark.h"
#include "dialogs/SystemCheckDialogForm.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

class DeviceOptionsManager;
class QTreeWidgetItem;
class RecorderBase;

class SystemCheckDialog : public QDialog,
                          public Ui::SystemCheckDialog,
                          public CpuBenchmark::Client,
                          public WaveViewLoadListener
{
    Q_OBJECT
public:
    /// One recording test: back end (0 P, 1 R), device and format.
    struct RecordingTest
    {
        int backend = 0;
        QString device;
        int sampleRate = 0;
        int channelFormat = 0; ///< 0 mono, 1 stereo
        int bitDepthType = 0;  ///< 0 16-bit, 1 24-bit, 2 32-bit float
    };

    explicit SystemCheckDialog(QWidget* parent);
    ~SystemCheckDialog() override;

    // ---- CpuBenchmark::Client ----
    void print(const QString& text) override;
    bool keepRunning() override;

    // ---- WaveViewLoadListener ----
    void onLoadStartedId(int) override {}
    void onLoadStarted(const QString&, bool) override {}
    bool onLoadProgress(double percent) override;
    bool isLoadCanceled() override;
    void onLoadFinished(bool) override {}

    /// Inserts the text at the end of the results, keeps them scrolled to the end, collects it for
    /// the log and processes pending events.
    void appendResultText(const QString& text);

    /// Raised by each Run Tests; the support form reads it after the dialog has closed.
    int testRunCount = 0;
    /// The benchmarks (public so that tests can make their runs short).
    CpuBenchmark cpuBenchmark;
    RngBenchmark rngBenchmark{&cpuBenchmark};
    /// The device managers of back end P and R.
    DeviceOptionsManager& deviceOptions(int backend) { return *managers[backend]; }
    /// The device items of a back end, in tree order.
    const std::vector<QTreeWidgetItem*>& deviceItems(int backend) const { return items[backend]; }
    /// The tests of the last recording run.
    const std::vector<RecordingTest>& recordingTests() const { return testList; }
    /// Milliseconds between the recording loop's checks (100).
    int recordingStepMs = 100;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillDeviceTree();
    void fillFormatLists();
    void fillBenchmarkList();
    void onTabChanged();
    void onRunTests();
    void onCancel();
    void runCpuTests();
    void runRecordingTests();
    void buildTestList();
    void addDeviceTests(int backend, const QString& device);
    void runRecordingTest(const RecordingTest& test);
    static QString formatText(const RecordingTest& test);
    double secondsSinceRunStart() const;

    QStringList backendNames;
    std::vector<QTreeWidgetItem*> items[2];
    QString widthMargin = QStringLiteral("WWW");
    std::unique_ptr<DeviceOptionsManager> managers[2];
    std::unique_ptr<RecorderBase> probeRecorder;
    std::chrono::steady_clock::time_point runStartTime;
    std::atomic<bool> running{false};
    QWidget* lastRunPage = nullptr;
    QString accumulatedResults;
    std::vector<RecordingTest> testList;
    double testDuration = 0.0;
    double totalDuration = 0.0;
};
