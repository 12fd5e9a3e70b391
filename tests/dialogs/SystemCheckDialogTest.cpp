// The system check on the test display with real input: the start state (Intro page, Run Tests
// only on the two test pages, the benchmark and format lists, the device tree from the real
// devices), a short FFT run with its progress and a cancel that lets the current size finish, a
// Run Tests on the Results page repeating the last kind, the block in the log; a short recording
// test on the test sound server; and the support form's "#systemCheck" link adding its line once.
// The text viewer of the settings and log links. LUMAREL_SCREENSHOT_DIR keeps grabs.
#include "dialogs/SendSupportRequestDialog.h"
#include "dialogs/SupportRequestSources.h"
#include "dialogs/SystemCheckDialog.h"
#include "dialogs/TextViewer.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "engine/AppEngineStateTestSupport.h"
#include "widgets/NumericEditWidget.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace SystemCheckDialogTest_detail {

void keep(QWidget* widget, const QString& name)
{
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

QStringList checkedTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    }
    return texts;
}

void setChecked(QListWidget* list, const QStringList& texts)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

void showTab(SystemCheckDialog& dialog, QWidget* page)
{
    QTabBar* bar = dialog.m_tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(dialog.m_tabWidget->indexOf(page)).center());
}

bool soundServerAnswers()
{
    QProcess pactl;
    pactl.start("pactl", {"info"});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// Short benchmark runs: a 3 s FFT test sound, three transform sizes.
void makeShort(SystemCheckDialog& dialog)
{
    dialog.cpuBenchmark.fftFile = TestEnv::makeTempDir("fft") + "/fft.wav";
    dialog.cpuBenchmark.fftTestSeconds = 3.0;
    dialog.cpuBenchmark.fftSizeCount = 3;
}

class SystemCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DisplayChild::inChild())
            return;
        engine = std::make_unique<AppEngineStateTestSupport::EngineUnderTest>();
        DeviceOptionsManager& devices = *engine->engine->deviceOptions;
        devices.inputSamplingRate2 = 48000;
        devices.inputChannelFormat3 = 1;
        devices.inputBitDepthTypes = {0, 1, 2};
        devices.inputBitDepthType = 1;
    }
    void TearDown() override { engine.reset(); }

    static void show(SystemCheckDialog& dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
    }

    std::unique_ptr<AppEngineStateTestSupport::EngineUnderTest> engine;
};

TEST_F(SystemCheck, StartState)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    SystemCheckDialog dialog(nullptr);
    show(dialog);
    keep(&dialog, "system-check-intro");
    EXPECT_EQ(dialog.windowTitle(), "System Check");
    EXPECT_EQ(dialog.m_tabWidget->currentWidget(), dialog.m_introPage);
    EXPECT_FALSE(dialog.m_runTestsButton->isEnabled());
    EXPECT_FALSE(dialog.m_cancelButton->isVisible());
    EXPECT_TRUE(dialog.m_closeButton->isVisible());
    EXPECT_FALSE(dialog.m_progressBar->isVisible());
    const std::pair<QWidget*, bool> pages[] = {{dialog.m_cpuBenchmarkPage, true},
                                               {dialog.m_resultsPage, false},
                                               {dialog.m_recordingTimingPage, true},
                                               {dialog.m_introPage, false}};
    for (const auto& [page, enabled] : pages) {
        showTab(dialog, page);
        EXPECT_EQ(dialog.m_tabWidget->currentWidget(), page);
        EXPECT_EQ(dialog.m_runTestsButton->isEnabled(), enabled) << page->objectName().toStdString();
    }
    EXPECT_EQ(checkedTexts(dialog.m_cpuBenchmarks), QStringList{"FFT (single precision)"});
    EXPECT_EQ(dialog.m_cpuBenchmarks->count(), 5);
    EXPECT_EQ(checkedTexts(dialog.m_samplingRates), QStringList{"48000"});
    EXPECT_EQ(checkedTexts(dialog.m_channels), QStringList{"stereo"});
    EXPECT_EQ(checkedTexts(dialog.m_bitDepths), QStringList{"24 Bit"});
    EXPECT_EQ(dialog.m_samplingRates->width(), dialog.m_bitDepths->width());

    ASSERT_EQ(dialog.m_inputDevices->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.m_inputDevices->topLevelItem(0)->text(0), "Backend P");
    EXPECT_EQ(dialog.m_inputDevices->topLevelItem(1)->text(0), "Backend R");
    for (int backend = 0; backend < 2; ++backend) {
        EXPECT_EQ(dialog.m_inputDevices->topLevelItem(backend)->childCount(), int(dialog.deviceItems(backend).size()));
        EXPECT_EQ(dialog.deviceItems(backend).size(), dialog.deviceOptions(backend).inputDevices.size());
    }
    if (soundServerAnswers()) {
        QStringList r;
        for (QTreeWidgetItem* item : dialog.deviceItems(1))
            r << item->text(0);
        EXPECT_TRUE(r.contains("CI_Mic")) << r.join(" | ").toStdString();
    }
    showTab(dialog, dialog.m_recordingTimingPage);
    keep(&dialog, "system-check-recording-page");

    // A rate outside the four standard ones ticks none of them.
    engine->engine->deviceOptions->inputSamplingRate2 = 32000;
    SystemCheckDialog other(nullptr);
    EXPECT_TRUE(checkedTexts(other.m_samplingRates).isEmpty());
    EXPECT_EQ(other.testRunCount, 0);
}

TEST_F(SystemCheck, FftRunWithProgressCancelAndRepeatFromResults)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    LogCapture log;
    SystemCheckDialog dialog(nullptr);
    makeShort(dialog);
    show(dialog);
    showTab(dialog, dialog.m_cpuBenchmarkPage);

    bool sawRunningState = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (dialog.m_cancelButton->isVisible()) {
            sawRunningState = !dialog.m_closeButton->isVisible() && !dialog.m_runTestsButton->isEnabled() &&
                              dialog.m_progressBar->isVisible() &&
                              dialog.m_tabWidget->currentWidget() == dialog.m_resultsPage;
        }
    });
    watch.start();
    QTest::mouseClick(dialog.m_runTestsButton, Qt::LeftButton);
    watch.stop();
    keep(&dialog, "system-check-fft-results");
    const QString first = dialog.m_resultsEdit->toPlainText();
    EXPECT_TRUE(sawRunningState);
    EXPECT_TRUE(first.startsWith("Test Run 1:\nRunning CPU tests. This might take several minutes.\n")) << first.toStdString();
    EXPECT_EQ(first.count("FFT Benchmark for "), 3) << first.toStdString();
    EXPECT_TRUE(first.contains("FFT Benchmark for 2048 points: \n"));
    EXPECT_EQ(first.count("a1: not available\n"), 6);
    EXPECT_EQ(dialog.testRunCount, 1);
    EXPECT_TRUE(dialog.m_runTestsButton->isEnabled());
    EXPECT_TRUE(dialog.m_closeButton->isVisible());
    EXPECT_FALSE(dialog.m_cancelButton->isVisible());
    EXPECT_FALSE(dialog.m_progressBar->isVisible());
    // The log holds the run as one block, without the "Test Run" line.
    const QString text = log.text();
    EXPECT_TRUE(text.contains("Starting Test Run 1:"));
    const QStringList blocks = text.split('\n').filter("(Message) Running CPU tests. This might take several minutes.");
    ASSERT_EQ(blocks.size(), 1) << text.toStdString();
    EXPECT_TRUE(blocks[0].contains("FFT Benchmark for 2048 points") && blocks[0].contains("FFT Benchmark for 8192 points"))
        << "the whole run in one message";
    EXPECT_FALSE(blocks[0].contains("Test Run 1:"));

    // Run Tests on the Results page repeats the CPU tests; Cancel there lets the size that has begun
    // finish for every type.
    ASSERT_EQ(dialog.m_tabWidget->currentWidget(), dialog.m_resultsPage);
    QTimer cancel;
    cancel.setInterval(1);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (dialog.m_resultsEdit->toPlainText().contains("Round-trip FFT")) {
            cancel.stop();
            QTest::mouseClick(dialog.m_cancelButton, Qt::LeftButton);
        }
    });
    cancel.start();
    QTest::mouseClick(dialog.m_runTestsButton, Qt::LeftButton);
    const QString second = dialog.m_resultsEdit->toPlainText();
    EXPECT_TRUE(second.startsWith("Test Run 2:\n")) << second.toStdString();
    EXPECT_EQ(second.count("FFT Benchmark for "), 1) << second.toStdString();
    EXPECT_EQ(second.count("a1: not available\n"), 2) << "the begun size ends for all types";
    EXPECT_EQ(dialog.testRunCount, 2);
}

TEST_F(SystemCheck, RecordingTimingOnTheTestSoundServer)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!soundServerAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server";
    LogCapture log;
    SystemCheckDialog dialog(nullptr);
    dialog.m_duration->setValue(1);
    for (int backend = 0; backend < 2; ++backend) {
        for (QTreeWidgetItem* item : dialog.deviceItems(backend)) {
            const bool wanted = (backend == 0 && item->text(0) == "pulse") || (backend == 1 && item->text(0) == "CI_Mic");
            item->setCheckState(0, wanted ? Qt::Checked : Qt::Unchecked);
        }
    }
    setChecked(dialog.m_samplingRates, {"44100", "48000"});
    setChecked(dialog.m_channels, {"mono"});
    setChecked(dialog.m_bitDepths, {});
    show(dialog);
    showTab(dialog, dialog.m_recordingTimingPage);
    QTest::mouseClick(dialog.m_runTestsButton, Qt::LeftButton);
    keep(&dialog, "system-check-recording-results");
    const QString results = dialog.m_resultsEdit->toPlainText();
    ASSERT_FALSE(dialog.recordingTests().empty()) << results.toStdString();
    for (const SystemCheckDialog::RecordingTest& test : dialog.recordingTests()) {
        EXPECT_EQ(test.channelFormat, 0);
        EXPECT_EQ(test.bitDepthType, 0) << "no bit depth ticked: 16-bit";
        EXPECT_TRUE(test.sampleRate == 44100 || test.sampleRate == 48000);
    }
    EXPECT_LE(dialog.recordingTests().size(), 4u);
    EXPECT_TRUE(results.contains(QStringLiteral("Running %1 tests for total of %1 seconds.\n")
                                     .arg(dialog.recordingTests().size())))
        << results.toStdString();
    EXPECT_TRUE(results.contains("Testing 'Backend R' : 'CI_Mic' with Format '48000Hz, Mono, 16-bit'\n"))
        << results.toStdString();
    EXPECT_TRUE(results.contains("onNewBuffer "));
    EXPECT_EQ(results.count("Received "), int(dialog.recordingTests().size()) -
                                                results.count("Error: Format"));
    EXPECT_TRUE(log.text().contains("Testing 'Backend R' : 'CI_Mic'"));
}

TEST_F(SystemCheck, SupportFormLinksShowFilesAndNoteTheCheckOnce)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    struct Sources : SupportRequestSources
    {
        QString userSettingsFilePath() const override { return settings; }
        QString logFilePath() const override { return log; }
        QWidget* mainWindowWidget() const override { return nullptr; }
        QString settings, log;
    } sources;
    const QString folder = TestEnv::makeTempDir("files");
    sources.settings = folder + "/UserSettings.hv";
    sources.log = folder + "/missing.log";
    QFile file(sources.settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF<Harvelin releaseVersion=\"6.0.1\"/>\n");
    file.close();
    SupportRequestSources::setInstance(&sources);

    SendSupportRequestDialog form(nullptr, false, QString());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QStringList viewed;
    for (const char* link : {"#settings", "#logfile"}) {
        ModalStep::on<TextViewer>([&viewed](TextViewer* viewer) {
            viewed << viewer->windowTitle() + "|" + viewer->textEdit->toPlainText();
            viewer->close();
        });
        emit form.textLabel->linkActivated(link);
    }
    EXPECT_EQ(viewed, QStringList({sources.settings + "|<Harvelin releaseVersion=\"6.0.1\"/>\n", "Text Viewer|"}));

    QTest::keyClicks(form.messageEdit, "Recording drops out");
    // Without a run nothing is added; a run adds the line; a second check with runs adds no more.
    for (int runs : {0, 1, 1}) {
        ModalStep::on<SystemCheckDialog>([runs](SystemCheckDialog* dialog) {
            makeShort(*dialog);
            dialog->cpuBenchmark.fftSizeCount = 1;
            if (runs > 0) {
                showTab(*dialog, dialog->m_cpuBenchmarkPage);
                QTest::mouseClick(dialog->m_runTestsButton, Qt::LeftButton);
            }
            QTest::mouseClick(dialog->m_closeButton, Qt::LeftButton);
        });
        emit form.textLabel->linkActivated("#systemCheck");
    }
    EXPECT_EQ(form.messageEdit->toPlainText(), "Recording drops out\nsystem check\n");
    SupportRequestSources::setInstance(nullptr);
}

} // namespace SystemCheckDialogTest_detail
