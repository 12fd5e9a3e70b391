#pragma once
// The form of the system check: the tab pages Intro, CPU Benchmark, Recording Timing and Results
// above a row with the progress bar and the Run Tests, Cancel and Close buttons. Plain English
// texts (developer diagnostics, not translated).
class NumericEditWidget;
class QDialog;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class QWidget;

namespace Ui {

class SystemCheckDialog
{
public:
    void setupUi(QDialog* dialog);

    QTabWidget* m_tabWidget = nullptr;
    QWidget* m_introPage = nullptr;
    QLabel* label_8 = nullptr;
    QWidget* m_cpuBenchmarkPage = nullptr;
    QLabel* label_5 = nullptr;
    QListWidget* m_cpuBenchmarks = nullptr;
    QWidget* m_recordingTimingPage = nullptr;
    QLabel* label = nullptr;
    QTreeWidget* m_inputDevices = nullptr;
    QLabel* label_6 = nullptr;
    NumericEditWidget* m_duration = nullptr;
    QLabel* label_2 = nullptr;
    QListWidget* m_samplingRates = nullptr;
    QLabel* label_3 = nullptr;
    QListWidget* m_channels = nullptr;
    QLabel* label_4 = nullptr;
    QListWidget* m_bitDepths = nullptr;
    QWidget* m_resultsPage = nullptr;
    QTextEdit* m_resultsEdit = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_runTestsButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace Ui
