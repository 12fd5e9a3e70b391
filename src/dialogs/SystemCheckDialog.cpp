#include "dialogs/SystemCheckDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputFormats.h"
#include "Engine/audio/RecorderBase.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/StringTable.h"
#include "views/framework/WaitCursor.h"
#include "widgets/NumericEditWidget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtDebug>

#include <algorithm>

namespace SystemCheckDialog_detail {

QString bitDepthText(int type)
{
    static const StringTable::StringID ids[] = {StringTable::StringID(12), StringTable::StringID(13),
                                                StringTable::StringID(15)};
    static const char* fallback[] = {"16 Bit", "24 Bit", "32 Bit Float"};
    if (StringTable* table = StringTable::instance())
        return table->getString(ids[type]);
    return QString::fromLatin1(fallback[type]);
}

QString sampleFilesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Sample_Files/");
}

// Each list shows all its rows without scrolling.
void fitHeightToRows(QListWidget* list)
{
    const int rowHeight = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    list->setFixedHeight((rowHeight + 1) * list->count() + 2);
}

} // namespace SystemCheckDialog_detail

using namespace SystemCheckDialog_detail;

SystemCheckDialog::SystemCheckDialog(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    backendNames = {QStringLiteral("Backend P"), QStringLiteral("Backend R")};
    m_inputDevices->header()->hide();
    fillDeviceTree();
    fillFormatLists();
    fillBenchmarkList();
    m_duration->setup(6, 0, 0, 1, 120, 10, 1);
    m_tabWidget->setCurrentWidget(m_introPage);
    m_runTestsButton->setEnabled(false);
    m_cancelButton->hide();

    connect(m_runTestsButton, &QPushButton::clicked, this, [this] { onRunTests(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { onCancel(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this] { onTabChanged(); });

    if (AppEngine* engine = AppEngine::getRunning())
        engine->stopAll(0, false);

    m_progressBar->hide();
    m_progressBar->setRange(0, 100);

    cpuBenchmark.client = this;
    cpuBenchmark.slowVibratoFile = sampleFilesFolder() + QStringLiteral("P01_slowRisingPitch.wav");
    cpuBenchmark.fftFile = sampleFilesFolder() + QStringLiteral("P02_ascendingSteps.wav");
    runStartTime = std::chrono::steady_clock::now();
}

SystemCheckDialog::~SystemCheckDialog()
{
    qDebug() << "~SystemCheckDialog";
}

void SystemCheckDialog::fillDeviceTree()
{
    m_inputDevices->clear();
    items[0].clear();
    items[1].clear();
    for (int backend = 0; backend < 2; ++backend) {
        auto manager = std::make_unique<DeviceOptionsManager>(false);
        // Back end P also offers the loopback inputs; the tap entry and the tone generator's
        // pseudo input are no devices to time.
        manager->setEnableWasapiLoopback(backend == 0);
        manager->coreAudioTapEnabled = false;
        manager->soundGeneratorInputEnabled = false;
        manager->setAudioRecordingApi(backend == 0 ? DeviceOptionsManager::ApiPortAudio : DeviceOptionsManager::ApiRtAudio);
        manager->enumerateDevices(false);
        managers[backend] = std::move(manager);
    }

    DeviceOptionsManager* engineDevices = nullptr;
    if (AppEngine* engine = AppEngine::getRunning())
        engineDevices = &engine->getDeviceOptionsManager();
    int widest = 0;
    for (int backend = 0; backend < 2; ++backend) {
        auto* top = new QTreeWidgetItem(m_inputDevices, QStringList{backendNames[backend]});
        top->setExpanded(true);
        const int api = backend == 0 ? DeviceOptionsManager::ApiPortAudio : DeviceOptionsManager::ApiRtAudio;
        const bool engineUsesThis = engineDevices != nullptr && engineDevices->audioRecordingAPI == api;
        for (const DeviceInfo* device : managers[backend]->inputDevices) {
            auto* item = new QTreeWidgetItem(top, QStringList{device->name});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool selected = engineUsesThis && engineDevices->getSelectedInputDeviceName() == device->name;
            item->setCheckState(0, selected ? Qt::Checked : Qt::Unchecked);
            items[backend].push_back(item);
        }
        top->setExpanded(true);
    }
    qDebug() << "Backend P: " << m_inputDevices->visualItemRect(m_inputDevices->topLevelItem(0));
    const QFontMetrics metrics(m_inputDevices->font());
    int count = 0;
    for (const auto& list : items) {
        for (QTreeWidgetItem* item : list) {
            const int left = m_inputDevices->visualItemRect(item).left();
            widest = std::max(widest, std::max(left, m_inputDevices->indentation()) +
                                          metrics.horizontalAdvance(item->text(0) + widthMargin));
            ++count;
        }
    }
    m_inputDevices->setFixedWidth(widest + 6);
    const int rowHeight = metrics.height() + 4;
    m_inputDevices->setMinimumHeight(rowHeight * (1 + std::min(25, count + 2)) + 2);
}

void SystemCheckDialog::fillFormatLists()
{
    DeviceOptionsManager* engineDevices = nullptr;
    if (AppEngine* engine = AppEngine::getRunning())
        engineDevices = &engine->getDeviceOptionsManager();
    const int rate = engineDevices != nullptr ? engineDevices->getInputSamplingRate() : 0;
    const int channels = engineDevices != nullptr ? engineDevices->getInputChannelCount() : 0;
    const int bitDepthIndex = engineDevices != nullptr ? engineDevices->getBitDepthIndex() : -1;

    for (int standard : getStandardSamplingRates()) {
        auto* item = new QListWidgetItem(QString::number(standard), m_samplingRates);
        item->setData(Qt::UserRole, standard);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(standard == rate ? Qt::Checked : Qt::Unchecked);
    }
    const QStringList channelNames{QStringLiteral("mono"), QStringLiteral("stereo")};
    for (int i = 0; i < channelNames.size(); ++i) {
        auto* item = new QListWidgetItem(channelNames[i], m_channels);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i == channels - 1 ? Qt::Checked : Qt::Unchecked);
    }
    QString widestDepth;
    for (int type = 0; type < 3; ++type) {
        auto* item = new QListWidgetItem(bitDepthText(type), m_bitDepths);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(type == bitDepthIndex ? Qt::Checked : Qt::Unchecked);
        if (item->text().size() > widestDepth.size())
            widestDepth = item->text();
    }
    const int width = QFontMetrics(m_bitDepths->font()).horizontalAdvance(widestDepth + widthMargin + QStringLiteral("W"));
    for (QListWidget* list : {m_samplingRates, m_channels, m_bitDepths}) {
        fitHeightToRows(list);
        list->setFixedWidth(width);
    }
}

void SystemCheckDialog::fillBenchmarkList()
{
    const QStringList names{QStringLiteral("FFT (single precision)"), QStringLiteral("FFT (double precision)"),
                            QStringLiteral("Recalculate pitch track"), QStringLiteral("VecOps"),
                            QStringLiteral("Random number generator")};
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i], m_cpuBenchmarks);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void SystemCheckDialog::onTabChanged()
{
    QWidget* page = m_tabWidget->currentWidget();
    m_runTestsButton->setEnabled(page != m_introPage && page != m_resultsPage);
}

void SystemCheckDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    resize(minimumSizeHint());
}

void SystemCheckDialog::print(const QString& text)
{
    appendResultText(text);
}

bool SystemCheckDialog::keepRunning()
{
    return running.load();
}

bool SystemCheckDialog::onLoadProgress(double percent)
{
    m_progressBar->setValue(int(percent));
    QCoreApplication::processEvents();
    return running.load();
}

bool SystemCheckDialog::isLoadCanceled()
{
    return !running.load();
}

void SystemCheckDialog::appendResultText(const QString& text)
{
    QTextCursor cursor = m_resultsEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    m_resultsEdit->setTextCursor(cursor);
    m_resultsEdit->verticalScrollBar()->setValue(m_resultsEdit->verticalScrollBar()->maximum());
    accumulatedResults += text;
    QCoreApplication::processEvents();
}

void SystemCheckDialog::onRunTests()
{
    running.exchange(true);
    m_resultsEdit->clear();
    m_runTestsButton->setEnabled(false);
    m_progressBar->reset();
    m_progressBar->setTextVisible(true);
    m_progressBar->show();
    m_closeButton->hide();
    m_cancelButton->show();

    ++testRunCount;
    appendResultText(QStringLiteral("Test Run %1:\n").arg(testRunCount));
    accumulatedResults.clear();
    logMessage(QStringLiteral("Starting Test Run %1:").arg(testRunCount));

    QWidget* page = m_tabWidget->currentWidget();
    if (page == m_resultsPage)
        page = lastRunPage;
    m_tabWidget->setCurrentWidget(m_resultsPage);
    if (page == m_recordingTimingPage)
        runRecordingTests();
    else if (page == m_cpuBenchmarkPage)
        runCpuTests();

    m_cancelButton->hide();
    m_closeButton->show();
}

void SystemCheckDialog::runCpuTests()
{
    lastRunPage = m_cpuBenchmarkPage;
    appendResultText(QStringLiteral("Running CPU tests. This might take several minutes.\n"));
    WaitCursor wait;
    QCoreApplication::processEvents();
    cpuBenchmark.begin();
    for (int i = 0; i < m_cpuBenchmarks->count(); ++i) {
        if (m_cpuBenchmarks->item(i)->checkState() != Qt::Checked)
            continue;
        switch (i) {
        case 0: cpuBenchmark.runFftBenchmark(); break;
        case 1: cpuBenchmark.runFftDoubleBenchmark(); break;
        case 2: cpuBenchmark.runPitchBenchmark(); break;
        case 3: cpuBenchmark.runVecOpsTests(); break;
        case 4: rngBenchmark.run(); break;
        default: break;
        }
    }
    logMessage(accumulatedResults);
    m_progressBar->hide();
    m_runTestsButton->setEnabled(true);
    cpuBenchmark.end();
}

void SystemCheckDialog::onCancel()
{
    qDebug() << "onClickCancel";
    running.exchange(false);
}

void SystemCheckDialog::reject()
{
    running.exchange(false);
    qDebug() << "reject";
    QDialog::reject();
}
