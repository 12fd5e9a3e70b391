#include "dialogs/SystemCheckDialogForm.h"

#include "widgets/NumericEditWidget.h"

#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Ui {

void SystemCheckDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("SystemCheckDialog"));
    dialog->setWindowTitle(QStringLiteral("System Check"));
    auto* layout = new QVBoxLayout(dialog);
    m_tabWidget = new QTabWidget(dialog);
    m_tabWidget->setObjectName(QStringLiteral("m_tabWidget"));
    layout->addWidget(m_tabWidget);

    m_introPage = new QWidget;
    m_introPage->setObjectName(QStringLiteral("m_introPage"));
    auto* introLayout = new QVBoxLayout(m_introPage);
    label_8 = new QLabel(m_introPage);
    label_8->setObjectName(QStringLiteral("label_8"));
    label_8->setWordWrap(true);
    label_8->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    label_8->setTextFormat(Qt::RichText);
    label_8->setText(QStringLiteral(
        "<p>This panel contains various tools to measure the performance of your computer with regards to its "
        "suitability for a real-time multimedia application.</p><p>You don't normally need to do anything here unless "
        "we ask you to as part of our technical support.</p>"));
    introLayout->addWidget(label_8);
    m_tabWidget->addTab(m_introPage, QStringLiteral("Intro"));

    m_cpuBenchmarkPage = new QWidget;
    m_cpuBenchmarkPage->setObjectName(QStringLiteral("m_cpuBenchmarkPage"));
    auto* cpuLayout = new QVBoxLayout(m_cpuBenchmarkPage);
    label_5 = new QLabel(QStringLiteral("Benchmarks:"), m_cpuBenchmarkPage);
    label_5->setObjectName(QStringLiteral("label_5"));
    m_cpuBenchmarks = new QListWidget(m_cpuBenchmarkPage);
    m_cpuBenchmarks->setObjectName(QStringLiteral("m_cpuBenchmarks"));
    m_cpuBenchmarks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cpuBenchmarks->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    cpuLayout->addWidget(label_5);
    cpuLayout->addWidget(m_cpuBenchmarks);
    m_tabWidget->addTab(m_cpuBenchmarkPage, QStringLiteral("CPU Benchmark"));

    m_recordingTimingPage = new QWidget;
    m_recordingTimingPage->setObjectName(QStringLiteral("m_recordingTimingPage"));
    auto* recordingLayout = new QHBoxLayout(m_recordingTimingPage);
    auto* left = new QVBoxLayout;
    label = new QLabel(QStringLiteral("Input Devices:"), m_recordingTimingPage);
    label->setObjectName(QStringLiteral("label"));
    m_inputDevices = new QTreeWidget(m_recordingTimingPage);
    m_inputDevices->setObjectName(QStringLiteral("m_inputDevices"));
    m_inputDevices->setColumnCount(1);
    m_inputDevices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* durationRow = new QHBoxLayout;
    label_6 = new QLabel(QStringLiteral("Duration:"), m_recordingTimingPage);
    label_6->setObjectName(QStringLiteral("label_6"));
    m_duration = new NumericEditWidget(m_recordingTimingPage);
    m_duration->setObjectName(QStringLiteral("m_duration"));
    durationRow->addWidget(label_6);
    durationRow->addWidget(m_duration);
    durationRow->addStretch(1);
    left->addWidget(label);
    left->addWidget(m_inputDevices, 1);
    left->addLayout(durationRow);
    recordingLayout->addLayout(left, 1);
    auto* grid = new QGridLayout;
    label_2 = new QLabel(QStringLiteral("Sampling Rates:"), m_recordingTimingPage);
    label_2->setObjectName(QStringLiteral("label_2"));
    m_samplingRates = new QListWidget(m_recordingTimingPage);
    m_samplingRates->setObjectName(QStringLiteral("m_samplingRates"));
    label_3 = new QLabel(QStringLiteral("Channels:"), m_recordingTimingPage);
    label_3->setObjectName(QStringLiteral("label_3"));
    m_channels = new QListWidget(m_recordingTimingPage);
    m_channels->setObjectName(QStringLiteral("m_channels"));
    label_4 = new QLabel(QStringLiteral("Bit Depths:"), m_recordingTimingPage);
    label_4->setObjectName(QStringLiteral("label_4"));
    m_bitDepths = new QListWidget(m_recordingTimingPage);
    m_bitDepths->setObjectName(QStringLiteral("m_bitDepths"));
    for (QListWidget* list : {m_samplingRates, m_channels, m_bitDepths}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    grid->addWidget(label_2, 0, 0, Qt::AlignTop);
    grid->addWidget(m_samplingRates, 0, 1, Qt::AlignTop);
    grid->addWidget(label_3, 1, 0, Qt::AlignTop);
    grid->addWidget(m_channels, 1, 1, Qt::AlignTop);
    grid->addWidget(label_4, 2, 0, Qt::AlignTop);
    grid->addWidget(m_bitDepths, 2, 1, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    recordingLayout->addLayout(grid);
    m_tabWidget->addTab(m_recordingTimingPage, QStringLiteral("Recording Timing"));

    m_resultsPage = new QWidget;
    m_resultsPage->setObjectName(QStringLiteral("m_resultsPage"));
    auto* resultsLayout = new QVBoxLayout(m_resultsPage);
    m_resultsEdit = new QTextEdit(m_resultsPage);
    m_resultsEdit->setObjectName(QStringLiteral("m_resultsEdit"));
    m_resultsEdit->setReadOnly(true);
    m_resultsEdit->setLineWrapMode(QTextEdit::NoWrap);
    // The report lines up in columns: the system's fixed-pitch font.
    m_resultsEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resultsLayout->addWidget(m_resultsEdit);
    m_tabWidget->addTab(m_resultsPage, QStringLiteral("Results"));

    auto* buttons = new QHBoxLayout;
    m_progressBar = new QProgressBar(dialog);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_runTestsButton = new QPushButton(QStringLiteral("Run Tests"), dialog);
    m_runTestsButton->setObjectName(QStringLiteral("m_runTestsButton"));
    m_runTestsButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), dialog);
    m_cancelButton->setObjectName(QStringLiteral("m_cancelButton"));
    m_closeButton = new QPushButton(QStringLiteral("Close"), dialog);
    m_closeButton->setObjectName(QStringLiteral("m_closeButton"));
    buttons->addWidget(m_progressBar);
    buttons->addStretch(1);
    buttons->addWidget(m_runTestsButton);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
}

} // namespace Ui
