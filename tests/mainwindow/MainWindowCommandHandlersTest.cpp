// The main window's command handlers, triggered through their actions: editing commands reach the
// current document (a WAV opened into a document view), view commands reach the active view, the
// window-visibility commands change their bit and ask for their update, option toggles flip, and
// a command that runs after its document closed finds nothing to act on.
#include "mainwindow/MainWindow.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/audio/DeviceAccessChecker.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <string>

namespace MainWindowCommandHandlersTests {

using SessionTestSupport::expectedSamples;
using SessionTestSupport::trackSamples;

constexpr int fileFrames = 4800;

class MainWindowCommandHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = TestEnv::makeTempDir(QStringLiteral("handlers"));
        wavPath = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath, 1, fileFrames));
        window = std::make_unique<MainWindow>();
        window->initialize();
    }
    void TearDown() override
    {
        closeDocument();
        window.reset();
    }

    void openDocument()
    {
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath, nullptr, std::string()));
    }
    void closeDocument()
    {
        if (!view)
            return;
        FileSession* session = view->session();
        view.reset();
        engine.handle->closeFileSession(session);
    }
    void trigger(int id) { window->action(id)->trigger(); }
    std::vector<short> samples() { return trackSamples(*view->session()->getFileManager()); }
    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::string wavPath;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TarveloView> view;
};

TEST_F(MainWindowCommandHandlersTest, EditingCommandsActOnTheCurrentDocumentThroughTheirActions)
{
    EXPECT_EQ(window->activeView(), nullptr);
    trigger(MainWindow::ID_EDIT_CLEAR_ALL); // no document: nothing to do, no crash
    openDocument();
    EXPECT_EQ(window->activeView(), static_cast<SKViewBase*>(view.get()));
    const std::vector<short> original = samples();

    // The actions show the document's states as an opened menu or a toolbar refresh sets them.
    const auto refreshAndTrigger = [this](int id) {
        window->updateActionStates();
        trigger(id);
    };
    view->session()->getTimeSelection().setSelection(FrameRange(1000, 3000));
    refreshAndTrigger(MainWindow::ID_EDIT_CLEAR);
    EXPECT_EQ(samples().size(), static_cast<size_t>(fileFrames - 2000));
    refreshAndTrigger(MainWindow::ID_EDIT_UNDO); // a view command, forwarded to the active view
    EXPECT_EQ(samples(), original);
    refreshAndTrigger(MainWindow::ID_EDIT_CLEAR_ALL);
    EXPECT_TRUE(samples().empty());
    refreshAndTrigger(MainWindow::ID_EDIT_UNDO);
    EXPECT_EQ(samples(), original);
    refreshAndTrigger(MainWindow::ID_EDIT_REDO);
    EXPECT_TRUE(samples().empty());
}

// An edit shows at once that the document has unsaved changes: the title's star and Save enabled,
// so Ctrl+S works before anything else refreshes the window.
TEST_F(MainWindowCommandHandlersTest, AnEditShowsTheDocumentModifiedAtOnce)
{
    openDocument();
    window->updateWindowListActions();
    QAction* save = window->action(MainWindow::ID_FILE_SAVE);
    ASSERT_FALSE(save->isEnabled()) << "nothing changed yet";
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral(" *")));

    view->session()->getTimeSelection().setSelection(FrameRange(1000, 3000));
    window->updateActionStates();
    trigger(MainWindow::ID_EDIT_CLEAR);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("take.wav *"))) << window->windowTitle().toStdString();
}

TEST_F(MainWindowCommandHandlersTest, ACommandThatRunsAfterItsDocumentClosedDoesNothing)
{
    openDocument();
    view->session()->getTimeSelection().setSelection(FrameRange(1000, 3000));
    for (int id : {MainWindow::ID_EDIT_CLEAR_ALL, MainWindow::ID_EDIT_CROPTOSELECTION, MainWindow::ID_EDIT_UNDO,
                   MainWindow::ID_TOOLS_PLAY})
        QTimer::singleShot(0, window->action(id), &QAction::trigger);
    closeDocument();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->activeView(), nullptr);
    EXPECT_EQ(engine.handle->getFileSessionCount(), 0);
}

struct VisibilityCase
{
    int id;
    int bit;
    bool before;
    bool after;
    const char* logged; ///< the commit's log line, or null
};

TEST_F(MainWindowCommandHandlersTest, VisibilityCommandsSetClearOrFlipTheirBit)
{
    const VisibilityCase cases[] = {
        {MainWindow::ID_VIEW_SECONDARYTIMESCALES, 4, false, true, "wave view scale state changed"},
        {MainWindow::ID_VIEW_SECONDARYTIMESCALES, 4, true, false, nullptr}, // a repeated line is not logged again
        {MainWindow::ID_VIEW_COLORLEGEND, 28, true, true, "color legend visibility changed"},
        {MainWindow::ID_VIEW_HIDE_TIMELINE, 3, true, false, "time ruler visibility changed"},
        {MainWindow::ID_VIEW_HIDE_WAVEFORM, 7, true, false, nullptr},
        {MainWindow::ID_VIEW_EGG_HISTORY, 16, false, true, nullptr},
        {MainWindow::ID_VIEW_TIMELINE_AMPLITUDESCALE, 15, true, false, nullptr},
        {MainWindow::ID_VIEW_VIBRATO, 27, false, true, nullptr},
        {MainWindow::ID_VIEW_VIBRATO, 27, true, true, nullptr},
        {MainWindow::ID_VIEW_HIDE_VIBRATO_VIEW, 27, true, false, nullptr},
        {MainWindow::ID_VIEW_HIDE_MARKERS_TIMELINE, 18, true, false, nullptr},
    };
    Options::WindowVisibility& bits = options().windowLayout.windowVisibility;
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id << ", bit " << c.bit << " from " << c.before);
        const auto bit = static_cast<Options::WindowVisibility::Bit>(c.bit);
        bits.set(bit, c.before);
        LogCapture log;
        trigger(c.id);
        EXPECT_EQ(bits.isSet(bit), c.after);
        if (c.logged) {
            EXPECT_TRUE(log.lines(QStringLiteral("(Message)")).contains(QString::fromLatin1(c.logged)));
        }
    }
}

TEST_F(MainWindowCommandHandlersTest, OptionTogglesFlipAndTheAmplitudeZoomGoesBackToItsDefaults)
{
    const bool piano = options().pianoSetsActiveSlider;
    const bool gestures = options().showTouchGestureHelp;
    trigger(MainWindow::ID_SLIDERS_PIANO_SETS_SLIDER);
    trigger(MainWindow::ID_HELP_SHOW_GESTURE_OVERLAY);
    EXPECT_EQ(options().pianoSetsActiveSlider, !piano);
    EXPECT_EQ(options().showTouchGestureHelp, !gestures);
    trigger(MainWindow::ID_SLIDERS_PIANO_SETS_SLIDER);
    EXPECT_EQ(options().pianoSetsActiveSlider, piano);

    options().maxAmplitude = 0.25;
    options().normalizeToDB = -6.0;
    options().dbFloor = -90.0;
    options().dbRange = 20.0;
    trigger(MainWindow::ID_VIEW_RESET_AMPLITUDE_ZOOM);
    EXPECT_EQ(options().maxAmplitude, 1.0);
    EXPECT_EQ(options().normalizeToDB, -0.5);
    EXPECT_EQ(options().dbFloor, -60.0);
    EXPECT_EQ(options().dbRange, 55.0);
}

TEST_F(MainWindowCommandHandlersTest, OneVibratoCurveStaysOnAndHidingAHiddenPaneChangesNothing)
{
    Options::VibratoDisplaySettings& vibrato = options().vibratoDisplaySettings;
    vibrato.showRate = true;
    vibrato.showExtent = false;
    trigger(MainWindow::ID_VIBRATO_RATE);
    EXPECT_FALSE(vibrato.showRate);
    EXPECT_TRUE(vibrato.showExtent) << "the extent curve came on";
    trigger(MainWindow::ID_VIBRATO_EXTENT);
    EXPECT_FALSE(vibrato.showExtent);
    EXPECT_TRUE(vibrato.showRate) << "the rate curve came on";
    trigger(MainWindow::ID_VIBRATO_EXTENT);
    EXPECT_TRUE(vibrato.showRate && vibrato.showExtent) << "switching a curve on leaves the other alone";

    options().analyzerDisplayMode = 2; // the spectrogram only: the short-term pane is hidden
    trigger(MainWindow::ID_VIEW_HIDE_SHORTTERM_VIEW);
    EXPECT_EQ(options().analyzerDisplayMode, 2u);
    trigger(MainWindow::ID_TOOLBAR_ANALYZER_SPECTRUM);
    EXPECT_EQ(options().analyzerDisplayMode, 3u);
    trigger(MainWindow::ID_VIEW_HIDE_SHORTTERM_VIEW);
    EXPECT_EQ(options().analyzerDisplayMode, 2u);
}

TEST_F(MainWindowCommandHandlersTest, RecordReachesTheEngineThroughANewDocumentView)
{
    auto states = engine.useFakeStates();
    engine.engine->currentState = states[0];
    view = std::make_unique<TarveloView>(nullptr, nullptr); // a new recording holds no file yet
    engine.journal.clear();
    trigger(MainWindow::ID_TOOLS_STARTANALYZER);
    EXPECT_EQ(std::count(engine.journal.begin(), engine.journal.end(), "waiting.onRecordCommand"), 1);

    // Access to the microphone answered after the user was asked: a refusal starts nothing, a
    // grant starts the recording on the next turn of the event loop.
    engine.journal.clear();
    DeviceAccessChecker::notifyAccessChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(engine.journal.begin(), engine.journal.end(), "waiting.onRecordCommand"), 0);
    DeviceAccessChecker::notifyAccessChecked(true);
    EXPECT_EQ(std::count(engine.journal.begin(), engine.journal.end(), "waiting.onRecordCommand"), 0)
        << "not while the check's caller still runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(engine.journal.begin(), engine.journal.end(), "waiting.onRecordCommand"), 1);
    closeDocument();
    engine.engine->currentState = nullptr;
}

} // namespace MainWindowCommandHandlersTests
