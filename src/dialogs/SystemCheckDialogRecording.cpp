// The system check's recording timing tests: the test list from the ticked devices and formats,
// and one timed recording per test through a BenchmarRecorderClient.
#include "dialogs/SystemCheckDialog.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/filestore/RecordingFormat.h"
#include "benchmark/BenchmarRecorderClient.h"
#include "core/Logger.h"
#include "widgets/NumericEditWidget.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextEdit>
#include <QThread>
#include <QTreeWidget>

#include <cmath>

namespace SystemCheckDialogRecording_detail {

bool checked(QListWidget* list, int row)
{
    return row < list->count() && list->item(row)->checkState() == Qt::Checked;
}

} // namespace SystemCheckDialogRecording_detail

using namespace SystemCheckDialogRecording_detail;

double SystemCheckDialog::secondsSinceRunStart() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - runStartTime).count();
}

QString SystemCheckDialog::formatText(const RecordingTest& test)
{
    return QStringLiteral("%1Hz, %2, %3")
        .arg(test.sampleRate)
        .arg(QString::fromLatin1(channelFormatName(test.channelFormat)),
             QString::fromLatin1(bitDepthName(test.bitDepthType)));
}

void SystemCheckDialog::runRecordingTests()
{
    lastRunPage = m_recordingTimingPage;
    buildTestList();
    runStartTime = std::chrono::steady_clock::now();
    // Every test runs; after a cancel each one ends at its first check.
    for (const RecordingTest& test : testList)
        runRecordingTest(test);
    appendResultText(QStringLiteral("\n\n"));
    logMessage(accumulatedResults);
    m_progressBar->hide();
    m_runTestsButton->setEnabled(true);
}

void SystemCheckDialog::buildTestList()
{
    testList.clear();
    for (int backend = 0; backend < 2; ++backend) {
        DeviceOptionsManager* manager = managers[backend].get();
        probeRecorder.reset(DeviceOptionsManager::createRecorder(manager, nullptr, false));
        for (QTreeWidgetItem* item : items[backend]) {
            if (item->checkState(0) == Qt::Checked)
                addDeviceTests(backend, item->text(0));
        }
    }
    testDuration = m_duration->value();
    totalDuration = testDuration * double(testList.size());
    appendResultText(QStringLiteral("Running %1 tests for total of %2 seconds.\n")
                         .arg(int(testList.size()))
                         .arg(totalDuration, 0, 'g'));
}

void SystemCheckDialog::addDeviceTests(int backend, const QString& device)
{
    DeviceOptionsManager* manager = managers[backend].get();
    if (!manager->selectInputDeviceByName(device)) {
        appendResultText(QStringLiteral("Error: Device %1 could not be set.\n").arg(device));
        return;
    }
    manager->enumerateValidSettings(*probeRecorder);
    if (manager->inputSamplingRates.empty() || manager->inputChannelFormats.empty()) {
        appendResultText(
            QStringLiteral("Device %1 does not support any valid sampling rate or channel types.").arg(device));
        return;
    }
    std::vector<int> rates;
    for (int row = 0; row < m_samplingRates->count(); ++row) {
        const int rate = m_samplingRates->item(row)->data(Qt::UserRole).toInt();
        if (checked(m_samplingRates, row) && manager->isInputSamplingRateSupported(rate))
            rates.push_back(rate);
    }
    if (rates.empty())
        rates.push_back(*std::min_element(manager->inputSamplingRates.begin(), manager->inputSamplingRates.end()));
    std::vector<int> channelFormats;
    for (int format = 0; format < 2; ++format) {
        if (checked(m_channels, format) && manager->isChannelFormatSupported(format))
            channelFormats.push_back(format);
    }
    if (channelFormats.empty())
        channelFormats.push_back(manager->isChannelFormatSupported(0) ? 0 : 1);
    std::vector<int> bitDepths;
    for (int type = 0; type < 3; ++type) {
        if (checked(m_bitDepths, type))
            bitDepths.push_back(type);
    }
    if (bitDepths.empty())
        bitDepths.push_back(0);

    for (int rate : rates) {
        for (int channelFormat : channelFormats) {
            for (int bitDepth : bitDepths) {
                if (probeRecorder->testFormat(FormatRequest{rate, channelFormat, bitDepth}))
                    testList.push_back(RecordingTest{backend, device, rate, channelFormat, bitDepth});
            }
        }
    }
}

void SystemCheckDialog::runRecordingTest(const RecordingTest& test)
{
    DeviceOptionsManager* manager = managers[test.backend].get();
    if (!manager->selectInputDeviceByName(test.device)) {
        appendResultText(QStringLiteral("Error: Device %1 could not be set.\n").arg(test.device));
        return;
    }
    appendResultText(QStringLiteral("Testing '%1' : '%2' with Format '%3'\n")
                         .arg(backendNames[test.backend], test.device, formatText(test)));
    manager->setInputSamplingRate(test.sampleRate);
    manager->inputBitDepthType = test.bitDepthType;
    manager->inputChannelFormat3 = test.channelFormat;
    BenchmarRecorderClient client(manager, true);
    std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(manager, nullptr, true));
    recorder->setClient(&client);
    const auto noted = std::chrono::steady_clock::now();
    if (!recorder->start()) {
        appendResultText(QStringLiteral("Error: Format %1 not supported by device.\n").arg(formatText(test)));
        return;
    }
    const double startOffset = std::chrono::duration<double>(noted - runStartTime).count();
    double elapsed = 0.0;
    do {
        QThread::msleep(static_cast<unsigned long>(recordingStepMs));
        elapsed = secondsSinceRunStart();
        if (totalDuration > 0)
            m_progressBar->setValue(int(std::lround(elapsed / totalDuration * 100.0)));
        QCoreApplication::processEvents();
    } while (testDuration > elapsed - startOffset && running.load());
    recorder->stop(false);
    client.finish();
    appendResultText(client.text + QStringLiteral("\n\n"));
    m_resultsEdit->verticalScrollBar()->setValue(m_resultsEdit->verticalScrollBar()->maximum());
}
