// The Generate Sound window through the main window's commands, under real input on the test
// display: the command opens one window (a second command brings the same one back; the View
// command closes a visible one and its check mark follows); Generate inserts the tone of the chosen duration
// at the end as one undoable edit; a click within 300 ms of an accepted one is ignored; the
// settings tab writes the sampling rate and the resonance scale into the engine's settings;
// transparency applies only once a control is changed; "Match harmonics of current spectrum" takes
// the partial levels of a sung tone at the cursor, or warns and changes nothing without a pitch.
// The tests run themselves again in a child process on the xcb platform.
#include "app/X11Keys.h"
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "common/WidgetInput.h"
#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"
#include "dialogs/tonegenerator/ToneGeneratorResonances.h"
#include "views/vowelchart/FormantPathTimeline2.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ToneGeneratorWindowSupport.h"
#include "mainwindow/VowelChartWindow.h"
#include "views/vowelchart/VowelChartGraph.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/CustomTabWidget.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrumResult.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace MainWindowToneGeneratorTests {

using DisplayChild::inChild;

/// Sign changes from below zero to zero or above: one per period of a pure tone.
int risingZeroCrossings(const std::vector<float>& samples)
{
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        count += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
    return count;
}

class MainWindowToneGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // A pure tone: the fundamental alone, at a constant pitch, no resonances.
        Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
        tone.waveformType = 0;
        tone.fundamentalType = 0;
        tone.fundamentalFrom = 440.0;
        tone.overtoneNumberType = 0;
        tone.numHarmonics = 1;
        tone.breathiness = 0.0;
        tone.applyFormantFilter = false;
        tone.disableAllModifiers();
        engine.handle->getOptions().startPlaybackOnGenerate = false;
        engine.handle->getOptions().enableSoundGeneratorTransparency = false;
    }
    void TearDown() override
    {
        ToneGeneratorWindowSupport::tearDown(*engine.handle, window);
    }

    ToneGeneratorDialogBase* open() { return ToneGeneratorWindowSupport::open(*window); }
    bool checked()
    {
        QAction* action = window->action(MainWindow::ID_VIEW_SOUNDGENERATOR);
        window->updateActionStates();
        return action->isCheckable() && action->isChecked();
    }
    /// Types a whole number of seconds into the duration field and commits it with Return.
    /// Types the duration and leaves the field with Tab, which commits it. (Return would commit
    /// it too, but also press Generate: on a loaded machine the click that follows can come after
    /// the bounce guard and generate a second sound.)
    static void typeDuration(ToneGeneratorDialogBase& dialog, int seconds)
    {
        NumericEditSpinBox* box = dialog.m_duration->spinBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(seconds));
        QTest::keyClick(box, Qt::Key_Tab);
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Past the Generate button's 300 ms guard against bounces. The last turn of the event loop
    // comes after the wait: a thread held up at the end of the wait would otherwise leave the
    // guard's expired timer undelivered.
    static void waitPastClickGuard()
    {
        QTest::qWait(350);
        QCoreApplication::processEvents();
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowToneGeneratorTest, CommandsOpenOneWindowAndTheViewCommandClosesItWithItsCheckMark)
{
    if (!inChild())
        return DisplayChild::run();
    EXPECT_FALSE(checked());

    ToneGeneratorDialogBase* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Generate Sound"));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(checked());
    ASSERT_TRUE(engine.handle->hasCurrentFileSession());

    first->showMinimized();
    EXPECT_EQ(open(), first) << "a second command brings the same window back";
    EXPECT_FALSE(first->isMinimized());

    QPointer<ToneGeneratorDialogBase> guard(first);
    window->action(MainWindow::ID_VIEW_SOUNDGENERATOR)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); })) << "closing deletes the window";
    EXPECT_EQ(ToneGeneratorDialogBase::instance, nullptr);
    EXPECT_FALSE(checked());

    window->action(MainWindow::ID_VIEW_SOUNDGENERATOR)->trigger();
    ASSERT_NE(ToneGeneratorDialogBase::instance, nullptr) << "the View command opens a closed window";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ToneGeneratorDialogBase::instance));
    EXPECT_TRUE(checked());
}

TEST_F(MainWindowToneGeneratorTest, GenerateInsertsTheToneAtTheEndAsOneUndoableEdit)
{
    if (!inChild())
        return DisplayChild::run();
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->m_enableLivePlayback->isChecked());
    EXPECT_EQ(dialog->m_generateButton->text(), QStringLiteral("Generate"));
    typeDuration(*dialog, 2);
    EXPECT_DOUBLE_EQ(engine.handle->getToneGeneratorOptions().duration, 2.0) << "the editor writes the record";

    click(dialog->m_generateButton);
    FileSession* session = engine.handle->getCurrentFileSession();
    ASSERT_NE(session, nullptr);
    FileManager* store = session->getFileManager();
    const int rate = store->getSampleRate();
    ASSERT_EQ(store->getFrameCount(), 2 * rate) << "two seconds inserted";
    std::vector<float> samples(static_cast<size_t>(store->getFrameCount()));
    store->readFrames(samples.data(), 0, store->getFrameCount(), false, false);
    EXPECT_NEAR(risingZeroCrossings(samples), 2 * 440, 2) << "a 440 Hz tone";
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.5f) << "audible, not silence";

    // A second click at once is a bounce; after the guard time it generates again, at the end.
    click(dialog->m_generateButton);
    EXPECT_EQ(store->getFrameCount(), 2 * rate) << "ignored within 300 ms";
    waitPastClickGuard();
    typeDuration(*dialog, 1);
    click(dialog->m_generateButton);
    ASSERT_EQ(store->getFrameCount(), 3 * rate);

    std::vector<std::string> undo;
    session->getCommandHistory().undoTexts(undo);
    ASSERT_EQ(undo.size(), 2u) << "one undoable edit per sound";
    session->undo();
    EXPECT_EQ(store->getFrameCount(), 2 * rate) << "undo takes the last sound out";
    std::vector<float> restored(static_cast<size_t>(store->getFrameCount()));
    store->readFrames(restored.data(), 0, store->getFrameCount(), false, false);
    EXPECT_EQ(restored, samples) << "the first sound is left as it was";
    session->undo();
    EXPECT_EQ(store->getFrameCount(), 0);
}

// Without an open document the command makes one for recording in the generator's format (mono at
// the generator's rate) and leaves the device's channel format as it was; Generate then fills it
// as one undoable edit.
TEST_F(MainWindowToneGeneratorTest, WithoutADocumentTheCommandMakesAMonoSessionAtTheGeneratorsRate)
{
    if (!inChild())
        return DisplayChild::run();
    // Whatever document the set-up left open is closed through the window's own command.
    for (int i = 0; i < 4 && engine.handle->hasCurrentFileSession(); ++i) {
        window->action(MainWindow::ID_FILE_CLOSE)->trigger();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(engine.handle->hasCurrentFileSession());
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    const int savedRate = devices.waveGeneratorSamplingRate2;
    const int savedFormat = devices.inputChannelFormat3;
    devices.waveGeneratorSamplingRate2 = 22050;
    devices.inputChannelFormat3 = 1; // stereo
    engine.handle->getToneGeneratorOptions().duration = 1.0;

    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(engine.handle->hasCurrentFileSession());
    EXPECT_EQ(devices.inputChannelFormat3, 1) << "the device's channel format is restored";
    FileSession* session = engine.handle->getCurrentFileSession();
    FileManager* store = session->getFileManager();
    EXPECT_EQ(store->getSampleRate(), 22050);

    click(dialog->m_generateButton);
    ASSERT_EQ(engine.handle->getCurrentFileSession(), session) << "the generated sound goes into that document";
    EXPECT_EQ(store->getFrameCount(), 22050);
    EXPECT_EQ(store->getChannelCount(), 1);
    EXPECT_EQ(devices.inputChannelFormat3, 1);
    std::vector<std::string> undo;
    session->getCommandHistory().undoTexts(undo);
    EXPECT_EQ(undo.size(), 1u);
    session->undo();
    EXPECT_EQ(store->getFrameCount(), 0);

    devices.waveGeneratorSamplingRate2 = savedRate;
    devices.inputChannelFormat3 = savedFormat;
}

// The resonance tab sits beside the other two and is loaded with them: the record's path nodes are
// on its timeline when the window opens, and its "Show Vowel Chart" opens the
// main window's vowel chart on the same path.
TEST_F(MainWindowToneGeneratorTest, TheResonanceTabShowsTheRecordsPathAndAsksForTheVowelChart)
{
    if (!inChild())
        return DisplayChild::run();
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    const Options::ToneGeneratorOptions saved = tone;
    tone.Nodes.resize(2);
    tone.Nodes[1].timeFraction = 0.5;
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->m_tabWidget->setCurrentIndex(2);
    auto* page = qobject_cast<ToneGeneratorResonances*>(dialog->m_tabWidget->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_formantPathTimeline->getNodes().size(), 2u);

    EXPECT_EQ(window->vowelChartWindow(), nullptr);
    click(page->m_showVowelChartButtonMac);
    ASSERT_NE(window->vowelChartWindow(), nullptr);
    EXPECT_TRUE(window->vowelChartWindow()->isVisible());
    EXPECT_EQ(window->vowelChartWindow()->graph()->getNodes().size(), 2u) << "the chart edits the same path";
    delete ToneGeneratorDialogBase::instance;
    tone = saved;
}

// The window's tabs edit the engine's record: the pitch typed on the first tab is the pitch of
// the sound generated next. Return in the field commits it and presses the window's default
// button, Generate.
TEST_F(MainWindowToneGeneratorTest, TheFundamentalTabSetsThePitchOfTheGeneratedSound)
{
    if (!inChild())
        return DisplayChild::run();
    engine.handle->getToneGeneratorOptions().duration = 1.0;
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    QTabWidget* tabs = dialog->m_tabWidget;
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Fundamental && Overtones"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Modulation"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Resonances"));
    EXPECT_NE(qobject_cast<ToneGeneratorResonances*>(tabs->widget(2)), nullptr);
    tabs->setCurrentIndex(0);
    auto* fundamental = qobject_cast<ToneGeneratorFundamental*>(tabs->widget(0));
    ASSERT_NE(fundamental, nullptr);
    WidgetInput::typeNumber(fundamental->m_editSpinScaleMin, QStringLiteral("220"));
    EXPECT_NEAR(engine.handle->getToneGeneratorOptions().fundamentalFrom, 220.0, 0.01);

    FileManager* store = engine.handle->getCurrentFileSession()->getFileManager();
    ASSERT_EQ(store->getFrameCount(), store->getSampleRate()) << "one second generated by Return";
    std::vector<float> samples(static_cast<size_t>(store->getFrameCount()));
    store->readFrames(samples.data(), 0, store->getFrameCount(), false, false);
    EXPECT_NEAR(risingZeroCrossings(samples), 220, 2) << "a 220 Hz tone";
}

TEST_F(MainWindowToneGeneratorTest, LivePlaybackTurnsTheButtonIntoStartAndStop)
{
    if (!inChild())
        return DisplayChild::run();
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    click(dialog->m_enableLivePlayback);
    EXPECT_TRUE(engine.handle->getOptions().startPlaybackOnGenerate);
    EXPECT_EQ(dialog->m_generateButton->text(), QStringLiteral("Start"));

    click(dialog->m_generateButton);
    EXPECT_TRUE(dialog->isLiveRunning());
    EXPECT_EQ(dialog->m_generateButton->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(dialog->m_generateButton->isDefault()) << "Return must not stop it by accident";
    // The engine's report that recording ended brings the window back to Start by itself.
    dialog->onRecordingStatusChanged(false);
    EXPECT_FALSE(dialog->isLiveRunning());
    EXPECT_EQ(dialog->m_generateButton->text(), QStringLiteral("Start"));

    waitPastClickGuard();
    click(dialog->m_generateButton);
    ASSERT_TRUE(dialog->isLiveRunning());
    waitPastClickGuard();
    click(dialog->m_generateButton);
    EXPECT_FALSE(dialog->isLiveRunning()) << "Stop stops";
    EXPECT_EQ(dialog->m_generateButton->text(), QStringLiteral("Start"));

    click(dialog->m_enableLivePlayback);
    EXPECT_FALSE(engine.handle->getOptions().startPlaybackOnGenerate);
    EXPECT_EQ(dialog->m_generateButton->text(), QStringLiteral("Generate"));
}

TEST_F(MainWindowToneGeneratorTest, SettingsTabWritesRateAndResonanceScale)
{
    if (!inChild())
        return DisplayChild::run();
    engine.handle->getDeviceOptionsManager().waveGeneratorSamplingRate2 = 44100;
    engine.handle->getOptions().analyzerData.setResonanceIntensityTop(60.0); // beyond the editor's range
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    auto* tabs = dialog->m_tabWidget;
    tabs->setCurrentIndex(tabs->count() - 1);
    auto* page = qobject_cast<ToneGeneratorSettings*>(tabs->currentWidget());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    QStringList rates;
    for (int i = 0; i < page->m_samplingRate->count(); ++i)
        rates << page->m_samplingRate->itemText(i);
    EXPECT_EQ(rates, QStringList({"11025", "22050", "44100", "48000"}));
    EXPECT_EQ(page->m_samplingRate->currentText(), QStringLiteral("44100"));
    EXPECT_EQ(page->m_resonanceIntensityTop->value(), 50.0) << "shown at the range end";

    // A real choice of 48000 Hz by keyboard reaches the device setting and the record.
    page->m_samplingRate->setFocus();
    QTest::keyClick(page->m_samplingRate, Qt::Key_Down);
    EXPECT_EQ(engine.handle->getDeviceOptionsManager().waveGeneratorSamplingRate2, 48000);
    EXPECT_EQ(engine.handle->getToneGeneratorOptions().sampleRate, 48000.0);

    // An edit of the range stores both editors' values (the top at its range end).
    NumericEditSpinBox* range = page->m_resonanceIntensityRange->spinBox();
    range->setFocus();
    range->selectAll();
    QTest::keyClicks(range, QStringLiteral("90"));
    QTest::keyClick(range, Qt::Key_Return);
    EXPECT_EQ(engine.handle->getOptions().analyzerData.resonanceIntensityRange, 90.0);
    EXPECT_EQ(engine.handle->getOptions().analyzerData.resonanceIntensityTop, 50.0);
}

TEST_F(MainWindowToneGeneratorTest, StoredTransparencyAppliesOnlyOnceAControlChanges)
{
    if (!inChild())
        return DisplayChild::run();
    Options::SkarnelOptions& options = engine.handle->getOptions();
    options.enableSoundGeneratorTransparency = true;
    options.soundGeneratorTransparency = 65;
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->m_enableTransparency->isChecked());
    EXPECT_DOUBLE_EQ(dialog->windowOpacity(), 1.0) << "opens opaque";
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // Through the icon setting, as the program switches: palette and icon variant together.
        const int iconTheme = options.iconTheme;
        for (int theme : {1, 2}) {
            options.iconTheme = theme;
            applyColorSchemeSetting();
            QTest::qWait(100);
            const char* name = theme == 2 ? "tone-generator-dark.png" : "tone-generator-light.png";
            dialog->grab().save(QDir(dir).filePath(name));
        }
        options.iconTheme = iconTheme;
        applyColorScheme(ColorSchemeService::Scheme::Light);
    }

    dialog->m_transparencySlider->setFocus();
    QTest::keyClick(dialog->m_transparencySlider, Qt::Key_Home);
    EXPECT_EQ(options.soundGeneratorTransparency, 0);
    EXPECT_DOUBLE_EQ(dialog->windowOpacity(), 1.0);
    QTest::keyClick(dialog->m_transparencySlider, Qt::Key_End);
    EXPECT_EQ(options.soundGeneratorTransparency, 65);
    EXPECT_NEAR(dialog->windowOpacity(), 0.35, 0.01) << "at least 35 % opaque";
    click(dialog->m_enableTransparency);
    EXPECT_FALSE(options.enableSoundGeneratorTransparency);
    EXPECT_DOUBLE_EQ(dialog->windowOpacity(), 1.0);
}

// The partials of the sung test tone: 220 Hz and its overtones, each 6 dB below the one before.
constexpr double toneHz = 220.0;
constexpr double partialAmplitudes[] = {0.4, 0.2, 0.1, 0.05};

short partialSample(int frame, int)
{
    const double t = frame / 48000.0;
    double v = 0.0;
    for (size_t k = 0; k < std::size(partialAmplitudes); ++k)
        v += partialAmplitudes[k] * std::sin(2.0 * M_PI * toneHz * double(k + 1) * t);
    return static_cast<short>(std::lrint(32767.0 * v));
}

ToneGeneratorFundamental* fundamentalPage(ToneGeneratorDialogBase& dialog)
{
    dialog.m_tabWidget->setCurrentIndex(0);
    return qobject_cast<ToneGeneratorFundamental*>(dialog.m_tabWidget->widget(0));
}

/// Triggers "Match harmonics of current spectrum"; a warning it shows is read and closed with the
/// Return key pressed on the display. Returns "title | text" of that warning, empty for none.
QString matchHarmonics(ToneGeneratorFundamental& page)
{
    QAction* match = page.harmonicsMenu()->actions().value(0);
    EXPECT_TRUE(match != nullptr && match->text() == QStringLiteral("Match harmonics of current spectrum"));
    QString warning;
    X11Keys keys;
    auto* watch = new QTimer(&page);
    QObject::connect(watch, &QTimer::timeout, [&warning, &keys, watch] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        const auto id = static_cast<xcb_window_t>(box->winId());
        if (warning.isEmpty()) {
            warning = box->windowTitle() + QStringLiteral(" | ") + box->text();
            if (!keys.focus(id)) {
                watch->stop();
                ADD_FAILURE() << "the warning never took the keyboard focus";
                box->done(QMessageBox::Ok);
            }
            return;
        }
        // The program hands a key to the window it holds active; until the focus change has
        // reached it, that is still the Generate Sound window, which the warning blocks, and the
        // key would be dropped there.
        if (!box->isActiveWindow())
            return;
        watch->stop();
        if (!keys.press(id, QStringLiteral("Return"))) {
            ADD_FAILURE() << "no Return key on the test display";
            box->done(QMessageBox::Ok);
        }
    });
    watch->start(50);
    if (match != nullptr)
        match->trigger();
    delete watch;
    return warning;
}

TEST_F(MainWindowToneGeneratorTest, MatchingTakesTheHarmonicLevelsOfTheSpectrumAtTheCursor)
{
    if (!inChild())
        return DisplayChild::run();
    // Spectrogram and spectrum side by side: the spectrum pane keeps the spectrum at the cursor.
    engine.handle->getOptions().analyzerDisplayMode = 3;
    const QString path = TestEnv::makeTempDir(QStringLiteral("match")) + QStringLiteral("/sung.wav");
    ASSERT_TRUE(SessionTestSupport::writeWav(path.toStdString(), 1, 96000, partialSample));
    ASSERT_TRUE(window->openDocument(path, 0, 0));
    FileSession* session = engine.handle->getCurrentFileSession();
    ASSERT_NE(session, nullptr);

    // The pitch of the middle of the tone may arrive after the first spectrum: place the cursor
    // until the spectrum there carries it.
    const FrequencyAnalyzer& analyzer = session->getFrequencyAnalyzer();
    auto ready = [&] {
        const SpectrumResult* state = session->getSpectrogramModel().getCurrentAnalysisState();
        return state != nullptr && analyzer.halfPoints > 0 &&
               static_cast<int>(state->values.size()) == analyzer.halfPoints && state->pitch > 0.0;
    };
    for (int attempt = 0; attempt < 40 && !ready(); ++attempt) {
        engine.handle->setCursorFrame(48000 + attempt, true, true, false);
        QTest::qWait(250);
    }
    ASSERT_TRUE(ready()) << "no spectrum with a pitch at the cursor";
    EXPECT_NEAR(session->getSpectrogramModel().getCurrentAnalysisState()->pitch, toneHz, 3.0);

    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ToneGeneratorFundamental* page = fundamentalPage(*dialog);
    ASSERT_NE(page, nullptr);
    // Every overtone, so that the bars show all matched partials.
    ASSERT_TRUE(WidgetInput::chooseEntry(page->m_overtoneNumberCombo, QStringLiteral("Up to maximum")));
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    ASSERT_EQ(tone.overtoneNumberType, 1);
    ASSERT_NE(tone.overtoneAmplitudeType, 4);
    QSignalSpy harmonics(page, &ToneGeneratorFundamental::hasChangedHarmonics);
    EXPECT_EQ(matchHarmonics(*page), QString()) << "no warning";

    EXPECT_EQ(harmonics.count(), 1);
    EXPECT_EQ(tone.overtoneAmplitudeType, 4) << "Custom";
    EXPECT_EQ(page->m_overtoneAmplitudeCombo->currentIndex(), 4);
    EXPECT_FALSE(page->m_editSpinAmplitudeDBDelta->isVisible()) << "Custom has no dB step";
    ASSERT_EQ(tone.CustomAmplitudes.size(), 100u);
    // Relative to the fundamental each partial reads within 2 dB of what was sung.
    const double fundamental = tone.CustomAmplitudes[0];
    ASSERT_GT(fundamental, 0.0);
    for (size_t k = 1; k < std::size(partialAmplitudes); ++k) {
        SCOPED_TRACE(k + 1);
        const double sung = 20.0 * std::log10(partialAmplitudes[k] / partialAmplitudes[0]);
        const double matched = 20.0 * std::log10(tone.CustomAmplitudes[k] / fundamental);
        EXPECT_NEAR(matched, sung, 2.0);
    }
    EXPECT_LT(20.0 * std::log10(tone.CustomAmplitudes[5] / fundamental), -40.0) << "no sixth partial was sung";

    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QTest::qWait(200);
        dialog->grab().save(QDir(dir).filePath(QStringLiteral("tone-generator-matched-harmonics.png")));
    }
}

TEST_F(MainWindowToneGeneratorTest, MatchingWithoutAPitchWarnsAndLeavesTheRecordAlone)
{
    if (!inChild())
        return DisplayChild::run();
    ToneGeneratorDialogBase* dialog = open(); // on a new, empty recording: no spectrum, no pitch
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(engine.handle->hasCurrentFileSession());
    ToneGeneratorFundamental* page = fundamentalPage(*dialog);
    ASSERT_NE(page, nullptr);
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    tone.overtoneAmplitudeType = 1;
    tone.setCustomAmplitudes({0.9, 0.3});
    const std::vector<double> amplitudes = tone.CustomAmplitudes;
    QSignalSpy harmonics(page, &ToneGeneratorFundamental::hasChangedHarmonics);

    EXPECT_EQ(matchHarmonics(*page),
              QStringLiteral("Match harmonics | To match the current harmonics, enable the spectrum and place the "
                             "cursor at a time position where there is a valid fundamental pitch."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Return closed the warning";
    EXPECT_EQ(harmonics.count(), 0);
    EXPECT_EQ(tone.overtoneAmplitudeType, 1);
    EXPECT_EQ(tone.CustomAmplitudes, amplitudes);
}

} // namespace MainWindowToneGeneratorTests
