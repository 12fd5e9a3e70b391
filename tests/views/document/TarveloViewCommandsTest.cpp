// The document commands of the document view on a real document (a WAV file in a temporary
// folder opened into the view's session): edits and their undo and redo, the action states that
// follow the selection and the history, the undo list with its log lines, the play guard, the
// record command's close of a document that holds a file, and commands that reach a view whose
// document is already closed.
#include "views/document/TarveloView.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TarveloViewCommandsTests {

using SessionTestSupport::expectedSamples;
using SessionTestSupport::trackSamples;

constexpr int fileFrames = 4800;
constexpr int channels = 1;

/// The request line, then exactly `steps` lines of the history's steps, then the closing line.
void expectStepsBetween(const QStringList& lines, const QString& request, const QString& stepPrefix, int steps)
{
    const int first = lines.indexOf(request);
    const int last = lines.lastIndexOf(QStringLiteral("finished UndoList Operation"));
    ASSERT_GE(first, 0) << lines.join('\n').toStdString();
    ASSERT_GT(last, first) << lines.join('\n').toStdString();
    int inside = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(stepPrefix)) {
            EXPECT_TRUE(i > first && i < last) << lines[i].toStdString();
            ++inside;
        }
    EXPECT_EQ(inside, steps);
}

class TarveloViewCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("viewcommands"));
        wavPath = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath, channels, fileFrames));
        openView();
    }
    void TearDown() override { closeView(); }

    void openView()
    {
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_NE(view->session(), nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath, nullptr, std::string()));
    }
    void closeView()
    {
        FileSession* session = view ? view->session() : nullptr;
        const bool open = view && view->isDocumentOpen();
        view.reset();
        if (session && open)
            engine.handle->closeFileSession(session);
    }

    FileSession& session() { return *view->session(); }
    std::vector<short> samples() { return trackSamples(*session().getFileManager()); }
    void select(int start, int end) { session().getTimeSelection().setSelection(FrameRange(start, end)); }
    /// The enabled state an update operation gives a fresh action.
    bool enabledBy(void (TarveloView::*update)(QAction*))
    {
        QAction action;
        (view.get()->*update)(&action);
        return action.isEnabled();
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
    std::string wavPath;
    std::unique_ptr<TarveloView> view;
};

struct EditCase
{
    const char* name;
    int selectionStart;
    int selectionEnd;
    std::function<void(TarveloView&)> command;
    /// Checks the edited samples against the original ones.
    std::function<void(const std::vector<short>& before, const std::vector<short>& after)> check;
};

TEST_F(TarveloViewCommandsTest, EditsChangeTheDocumentAndUndoAndRedoTakeThemBackAndForth)
{
    engine.handle->getOptions().insertSilenceLength = 0.01; // 480 frames at 48 kHz
    const std::vector<EditCase> cases = {
        {"crop to the selection", 1000, 3000, [](TarveloView& v) { v.onEditCroptoselection(); },
         [](const std::vector<short>& before, const std::vector<short>& after) {
             EXPECT_EQ(after, std::vector<short>(before.begin() + 1000, before.begin() + 3000));
         }},
        {"replace the selection with silence", 1000, 3000, [](TarveloView& v) { v.onEditReplacewithsilence(); },
         [](const std::vector<short>& before, const std::vector<short>& after) {
             ASSERT_EQ(after.size(), before.size());
             EXPECT_TRUE(std::all_of(after.begin() + 1000, after.begin() + 3000, [](short s) { return s == 0; }));
             EXPECT_TRUE(std::equal(after.begin(), after.begin() + 1000, before.begin()));
             EXPECT_TRUE(std::equal(after.begin() + 3000, after.end(), before.begin() + 3000));
         }},
        {"fade in over the selection", 1000, 3000, [](TarveloView& v) { v.onEditFadein(); },
         [](const std::vector<short>& before, const std::vector<short>& after) {
             ASSERT_EQ(after.size(), before.size());
             EXPECT_LT(std::abs(after[1000]), std::abs(before[1000]) / 10 + 2) << "starts near silence";
             EXPECT_TRUE(std::equal(after.begin(), after.begin() + 1000, before.begin()));
             EXPECT_TRUE(std::equal(after.begin() + 3000, after.end(), before.begin() + 3000));
         }},
        {"fade out of the whole file without a selection", 0, 0, [](TarveloView& v) { v.onEditFadeout(); },
         [](const std::vector<short>& before, const std::vector<short>& after) {
             ASSERT_EQ(after.size(), before.size());
             EXPECT_EQ(after.front(), before.front());
             EXPECT_LT(std::abs(after.back()), std::abs(before.back()) / 10 + 2) << "ends near silence";
         }},
        {"insert the last silence length at the cursor", 0, 0, [](TarveloView& v) { v.onEditReinsertsilence(); },
         [](const std::vector<short>& before, const std::vector<short>& after) {
             ASSERT_EQ(after.size(), before.size() + 480);
             EXPECT_TRUE(std::all_of(after.begin(), after.begin() + 480, [](short s) { return s == 0; }));
             EXPECT_TRUE(std::equal(after.begin() + 480, after.end(), before.begin()));
         }},
    };
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.name);
        closeView();
        openView();
        const std::vector<short> original = samples();
        ASSERT_EQ(original, expectedSamples(channels, fileFrames));
        EXPECT_FALSE(enabledBy(&TarveloView::onUpdateEditUndo)) << "a fresh document has nothing to undo";
        select(edit.selectionStart, edit.selectionEnd);

        edit.command(*view);
        const std::vector<short> edited = samples();
        edit.check(original, edited);
        EXPECT_TRUE(enabledBy(&TarveloView::onUpdateEditUndo));
        EXPECT_FALSE(enabledBy(&TarveloView::onUpdateEditRedo));

        view->onEditUndo();
        EXPECT_EQ(samples(), original);
        EXPECT_FALSE(enabledBy(&TarveloView::onUpdateEditUndo));
        EXPECT_TRUE(enabledBy(&TarveloView::onUpdateEditRedo));

        view->onEditRedo();
        EXPECT_EQ(samples(), edited);
    }
}

TEST_F(TarveloViewCommandsTest, SelectionCommandsAreEnabledOnlyWithASelectionButNormalizeAlsoOnAudio)
{
    using Update = void (TarveloView::*)(QAction*);
    const Update needSelection[] = {&TarveloView::onUpdateEditCut, &TarveloView::onUpdateEditCopy,
                                    &TarveloView::onUpdateEditCroptoselection,
                                    &TarveloView::onUpdateEditReplacewithsilence};
    for (Update update : needSelection)
        EXPECT_FALSE(enabledBy(update));
    EXPECT_TRUE(enabledBy(&TarveloView::onUpdateEditNormalizevolume)) << "the file holds audio";
    select(100, 200);
    for (Update update : needSelection)
        EXPECT_TRUE(enabledBy(update));
    // A selection whose start is not below its end is empty.
    select(200, 200);
    EXPECT_FALSE(enabledBy(&TarveloView::onUpdateEditCut));

    // Crop with an empty selection changes nothing and leaves nothing to undo.
    view->onEditCroptoselection();
    EXPECT_EQ(samples(), expectedSamples(channels, fileFrames));
    EXPECT_FALSE(enabledBy(&TarveloView::onUpdateEditUndo));

    // Select all through the engine, then the visible range and clearing.
    view->selectAll();
    EXPECT_EQ(session().getTimeSelection().getSelection(), FrameRange(0, fileFrames));
    view->onToolsClearselection();
    EXPECT_TRUE(session().getTimeSelection().getSelection().isEmpty());
}

TEST_F(TarveloViewCommandsTest, DragSelectsShowsAndFlipsTheSettingThePanesRead)
{
    // The entry is the panes' own setting: checked while lockSelection2 is off (a plain drag
    // selects, the built-in default), and the flip is kept in the settings file.
    struct Listener : Options::OptionsChangeListener
    {
        int calls = 0;
        void optionsChanged() override { ++calls; }
    } listener;
    Options::SkarnelOptions& options = engine.handle->getOptions();
    options.lockSelection2 = false;
    QAction action;
    view->onUpdateEditDragselects(&action);
    EXPECT_TRUE(action.isCheckable());
    EXPECT_TRUE(action.isChecked()) << "dragging selects";

    view->onEditDragselects();
    EXPECT_TRUE(options.lockSelection2);
    EXPECT_EQ(listener.calls, 1);
    view->onUpdateEditDragselects(&action);
    EXPECT_FALSE(action.isChecked());
    std::string written;
    options.saveToString(written, false);
    EXPECT_NE(written.find("lockSelection2=\"true\""), std::string::npos);

    view->onEditDragselects();
    EXPECT_FALSE(options.lockSelection2);
    view->onUpdateEditDragselects(&action);
    EXPECT_TRUE(action.isChecked());
}

TEST_F(TarveloViewCommandsTest, TheUndoListUndoesAndRedoesSeveralStepsBetweenItsLogLines)
{
    engine.handle->getOptions().insertSilenceLength = 0.001; // 48 frames
    for (int i = 0; i < 3; ++i)
        view->onEditReinsertsilence();
    ASSERT_EQ(samples().size(), static_cast<size_t>(fileFrames + 3 * 48));

    LogCapture log;
    view->DoUndo(3);
    EXPECT_EQ(samples(), expectedSamples(channels, fileFrames));
    expectStepsBetween(log.lines(QStringLiteral("(Message)")), QStringLiteral("Calling Undo List with selNum=3"),
                       QStringLiteral("Undoing command:"), 3);

    LogCapture redoLog;
    view->DoRedo(2);
    EXPECT_EQ(samples().size(), static_cast<size_t>(fileFrames + 2 * 48));
    expectStepsBetween(redoLog.lines(QStringLiteral("(Message)")), QStringLiteral("Calling Redo List with selNum=2"),
                       QStringLiteral("Redoing command:"), 2);

    // An id that is neither undo nor redo changes nothing.
    view->DoUndoRedo(2, 19);
    EXPECT_EQ(samples().size(), static_cast<size_t>(fileFrames + 2 * 48));
}

class TransportCommandsTest : public TarveloViewCommandsTest
{
protected:
    void SetUp() override
    {
        TarveloViewCommandsTest::SetUp();
        states = engine.useFakeStates();
        engine.engine->currentState = states[0];
        engine.journal.clear();
    }
    void TearDown() override
    {
        closeView();
        engine.engine->currentState = nullptr;
    }
    long count(const std::string& entry) const
    {
        return std::count(engine.journal.begin(), engine.journal.end(), entry);
    }

    std::array<FakeAppEngineState*, 3> states{};
};

TEST_F(TransportCommandsTest, ASecondPlayWithin80msIsIgnoredAndALaterOneToggles)
{
    view->onToolsPlay();
    view->onToolsPlay();
    EXPECT_EQ(count("waiting.onPlayCommand 1"), 1) << "the double trigger starts playback once";
    QThread::msleep(120);
    view->onToolsPlay();
    EXPECT_EQ(count("waiting.onPlayCommand 1"), 2);
}

TEST_F(TransportCommandsTest, StopReachesTheStateAndStopsEverything)
{
    view->onToolsStopanalyzer();
    EXPECT_EQ(count("waiting.onStopCommand"), 1);
}

/// A main window that answers the record command's close request as told and, when it agrees,
/// closes the document as the real one does: the view and then its session go.
class ClosingWindow : public FileSessionManager::MainAppWindow
{
public:
    ClosingWindow(std::unique_ptr<TarveloView>& view, AppEngine* engine) : view(view), engine(engine)
    {
        FileSessionManager::setMainAppWindow(this);
    }
    ~ClosingWindow() override { FileSessionManager::setMainAppWindow(nullptr); }
    bool closeDocumentOfView(MainView* closing) override
    {
        ++asked;
        if (!agree || closing != view.get())
            return false;
        FileSession* session = view->session();
        view.reset();
        engine->closeFileSession(session);
        return true;
    }

    std::unique_ptr<TarveloView>& view;
    AppEngine* engine;
    bool agree = false;
    int asked = 0;
};

TEST_F(TransportCommandsTest, RecordOverADocumentThatHoldsAFileClosesItFirstAndStopsWhenRefused)
{
    ClosingWindow window(view, engine.handle);
    view->onToolsStartanalyzer();
    EXPECT_EQ(window.asked, 1);
    EXPECT_EQ(count("waiting.onRecordCommand"), 0) << "refused: no recording";
    ASSERT_NE(view, nullptr);

    window.agree = true;
    view->onToolsStartanalyzer(); // deletes the view on its way
    EXPECT_EQ(window.asked, 2);
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(count("waiting.onRecordCommand"), 1);

    // A new recording document holds no file: recording starts without a close.
    view = std::make_unique<TarveloView>(nullptr, nullptr);
    view->onToolsStartanalyzer();
    EXPECT_EQ(window.asked, 2);
    EXPECT_EQ(count("waiting.onRecordCommand"), 2);
}

TEST_F(TarveloViewCommandsTest, CommandsQueuedForADocumentThatClosedMeanwhileDoNothing)
{
    select(1000, 3000);
    const std::string otherPath = (folder + QStringLiteral("/other.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(otherPath, channels, fileFrames));
    FileSession* other = engine.handle->createFileSession(true, nullptr, nullptr);
    ASSERT_TRUE(other->openFile(otherPath, nullptr, std::string()));
    other->getTimeSelection().setSelection(FrameRange(1000, 3000));

    QMetaObject::invokeMethod(view.get(), "DoUndo", Qt::QueuedConnection, Q_ARG(int, 1));
    QMetaObject::invokeMethod(view.get(), [v = view.get()] { v->onEditCroptoselection(); }, Qt::QueuedConnection);
    engine.handle->closeFileSession(view->session()); // the document closed before the queue ran
    engine.handle->setCurrentFileSession(other);
    QCoreApplication::processEvents();

    EXPECT_FALSE(view->isDocumentOpen());
    EXPECT_EQ(trackSamples(*other->getFileManager()), expectedSamples(channels, fileFrames))
        << "no other document took the command";
    EXPECT_EQ(other->getCommandHistory().size(), 0);
    QAction action;
    view->onUpdateEditCut(&action);
    EXPECT_FALSE(action.isEnabled());
    view->onToolsPlay();
    view.reset(); // the view of a closed session goes quietly
    engine.handle->closeFileSession(other);
}

/// A main window that only notes which sessions it was asked to show the media files of.
class MediaBrowsingWindow : public FileSessionManager::MainAppWindow
{
public:
    MediaBrowsingWindow() { FileSessionManager::setMainAppWindow(this); }
    ~MediaBrowsingWindow() override { FileSessionManager::setMainAppWindow(nullptr); }
    void runProjectMediaBrowser(FileSession* session, QWidget*) override { shown.push_back(session); }
    std::vector<FileSession*> shown;
};

TEST_F(TarveloViewCommandsTest, ProjectMediaIsOpenWithADocumentAndAsksTheWindowForTheBrowser)
{
    MediaBrowsingWindow window;
    EXPECT_TRUE(enabledBy(&TarveloView::onUpdateFileProjectMedia));
    view->onFileProjectMedia();
    EXPECT_EQ(window.shown, std::vector<FileSession*>{view->session()});

    // Without an open document the command is off and asks for nothing.
    engine.handle->closeFileSession(view->session());
    EXPECT_FALSE(enabledBy(&TarveloView::onUpdateFileProjectMedia));
    view->onFileProjectMedia();
    EXPECT_EQ(window.shown.size(), 1u);
}

} // namespace TarveloViewCommandsTests
