// The track offset tool window on real documents (a primary WAV track and a reference track),
// under keyboard and mouse input on the test display: amounts in milliseconds and samples and the
// unit switch converting them, the microphone distance and its delay, the stream check marks and
// the hints, the signed "Starts at" texts, typed start values, Start Every Stream at Zero, each
// change one undoable "Adjust track offset" edit whose undo the table follows, and the window
// following the current document and staying one.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "common/WidgetInput.h"
#include "dialogs/EditTrackOffsetDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "core/StringTableQt.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/NumericItemDelegate.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace EditTrackOffsetDialogTests {

class EditTrackOffsetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("offset"));
    }
    void TearDown() override
    {
        delete dialog.data();
        for (FileSession* session : sessions)
            engine.handle->closeFileSession(session);
    }
    /// A current document at `rate`, with a reference track when asked.
    FileSession* document(int rate, bool reference, const char* name = "voice.wav")
    {
        const std::string primary = (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
        EXPECT_TRUE(SessionTestSupport::writeWav(primary, 1, rate, SessionTestSupport::testSample, rate));
        FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
        sessions.push_back(session);
        EXPECT_TRUE(session->openFile(primary, nullptr, std::string()));
        if (reference) {
            const std::string second = (folder + QStringLiteral("/egg.wav")).toStdString();
            EXPECT_TRUE(SessionTestSupport::writeWav(second, 1, rate / 2, SessionTestSupport::testSample, rate));
            FileSessionImplementation* doc = session->getImplementation();
            EXPECT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(second, true, nullptr, nullptr, nullptr, nullptr));
            doc->setupReferenceTrack();
            doc->setSourcePaths(primary, second);
            session->updateChannelLayout();
        }
        engine.handle->setCurrentFileSession(session);
        return session;
    }
    void open(int mask)
    {
        EditTrackOffsetDialog::showInstance(mask);
        dialog = EditTrackOffsetDialog::instance();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
        dialog->activateWindow();
    }
    /// Toggles a stream's check box with the space key on its row.
    void toggle(int row)
    {
        QStandardItem* item = dialog->streams[row].nameItem;
        dialog->m_streamList->setFocus();
        dialog->m_streamList->setCurrentIndex(item->index());
        QTest::keyClick(dialog->m_streamList, Qt::Key_Space);
    }
    /// Clicks a stream's "Starts at" cell, which opens its editor, and types the value.
    static void typeStart(EditTrackOffsetDialog& d, int row, const char* value)
    {
        QTreeView* view = d.m_streamList;
        // From the stream's own row, as after a click on its name.
        view->setFocus();
        view->setCurrentIndex(d.streams[row].nameItem->index());
        const QRect cell = view->visualRect(d.streams[row].offsetItem->index());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(d.delegate->isEditorVisible());
        WidgetInput::typeNumber(d.delegate->openEditor(), QLatin1String(value));
    }
    QString startsAt(int row) const { return dialog->streams[row].offsetItem->text(); }
    void chooseUnit(const char* unit) { ASSERT_TRUE(WidgetInput::chooseEntry(dialog->m_unit, QLatin1String(unit))); }
    static std::vector<std::string> undoTexts(FileSession* session)
    {
        std::vector<std::string> texts;
        session->getCommandHistory().undoTexts(texts);
        return texts;
    }

    StringTableQt texts;
    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
    std::vector<FileSession*> sessions;
    QPointer<EditTrackOffsetDialog> dialog;
};

TEST_F(EditTrackOffsetDialogTest, ChecksAndHints)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    document(44100, false);
    open(1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Adjust Track Offset"));
    ASSERT_EQ(dialog->streams.size(), 1);
    EXPECT_EQ(dialog->model->item(0)->text(), QStringLiteral("Audio"));
    EXPECT_EQ(startsAt(0), QStringLiteral("0.000 ms"));
    // The only stream checked is every stream: nothing to move against.
    EXPECT_EQ(dialog->m_hint->text(), QStringLiteral("Every stream is checked, so there is nothing left for them to move against."));
    EXPECT_FALSE(dialog->m_earlierButton->isEnabled());
    EXPECT_FALSE(dialog->m_distanceButton->isEnabled());
    EXPECT_FALSE(dialog->m_zeroButton->isEnabled());
    toggle(0);
    EXPECT_EQ(dialog->m_hint->text(), QStringLiteral("Check at least one stream to move."));
    EXPECT_FALSE(dialog->m_laterButton->isEnabled());

    // A typed start for the only stream is refused by the document.
    typeStart(*dialog, 0, "5");
    EXPECT_EQ(dialog->m_hint->text(), QStringLiteral("Could not adjust the offset. See the log for details."));
    EXPECT_EQ(startsAt(0), QStringLiteral("0.000 ms"));
    EXPECT_TRUE(undoTexts(sessions.back()).empty());

    // The document closing empties the window, which stays open.
    engine.handle->closeFileSession(sessions.back());
    sessions.pop_back();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->streams.isEmpty());
    EXPECT_EQ(dialog->m_hint->text(), QStringLiteral("No file is open."));
    EXPECT_FALSE(dialog->m_zeroButton->isEnabled());
}

TEST_F(EditTrackOffsetDialogTest, UnitsAndDistance)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    document(44100, true);
    open(2);
    // Amount 10 ms at 44100 Hz is 441 samples, and back.
    EXPECT_EQ(dialog->m_amount->spinBox()->decimals(), 3);
    chooseUnit("samples");
    EXPECT_DOUBLE_EQ(dialog->m_amount->value(), 441.0);
    EXPECT_EQ(dialog->m_amount->spinBox()->decimals(), 0);
    chooseUnit("ms");
    EXPECT_DOUBLE_EQ(dialog->m_amount->value(), 10.0);
    EXPECT_EQ(dialog->m_amount->spinBox()->text().left(6), QStringLiteral("10.000"));
    // No video, no video-frame unit.
    EXPECT_EQ(dialog->m_unit->count(), 2);

    // The distance's delay at 343 m/s.
    EXPECT_EQ(dialog->m_distanceHint->text(), QStringLiteral("= 5.8 ms"));
    WidgetInput::typeNumber(dialog->m_distance, QStringLiteral("3.43"));
    EXPECT_EQ(dialog->m_distanceHint->text(), QStringLiteral("= 10.0 ms"));
    WidgetInput::typeNumber(dialog->m_distance, QStringLiteral("0"));
    EXPECT_FALSE(dialog->m_distanceButton->isEnabled());
    EXPECT_EQ(dialog->distanceToFrames(2.0), 257); // 44100 * 2 / 343 = 257.14
}

TEST_F(EditTrackOffsetDialogTest, EachChangeIsOneUndoableEdit)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    FileSession* session = document(48000, true);
    open(2); // the reference track checked
    ASSERT_EQ(dialog->streams.size(), 2);
    EXPECT_EQ(dialog->streams[0].nameItem->text(), QStringLiteral("voice.wav"));
    EXPECT_EQ(dialog->streams[1].nameItem->text(), QStringLiteral("egg.wav"));
    EXPECT_EQ(dialog->streams[1].nameItem->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->streams[0].nameItem->checkState(), Qt::Unchecked);
    EXPECT_TRUE(dialog->m_hint->text().isEmpty());

    struct Step
    {
        const char* name;
        std::function<void(EditTrackOffsetDialog&)> act;
        int reference; // its offset afterwards, frames
        const char* text;
    };
    const Step steps[] = {
        {"later by 10 ms", [](EditTrackOffsetDialog& d) { QTest::mouseClick(d.m_laterButton, Qt::LeftButton); }, 480,
         "+10.000 ms"},
        {"earlier by the 2 m delay", [](EditTrackOffsetDialog& d) { QTest::mouseClick(d.m_distanceButton, Qt::LeftButton); },
         480 - 280, "+4.167 ms"},
        {"typed start", [](EditTrackOffsetDialog& d) { typeStart(d, 1, "-20"); }, -960, "-20.000 ms"},
        {"every stream at zero", [](EditTrackOffsetDialog& d) { QTest::mouseClick(d.m_zeroButton, Qt::LeftButton); }, 0,
         "0.000 ms"},
    };
    int edits = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*dialog);
        ++edits;
        EXPECT_EQ(session->getTrackOffset(2), s.reference);
        EXPECT_EQ(session->getTrackOffset(1), 0);
        EXPECT_EQ(startsAt(1), QLatin1String(s.text));
        const std::vector<std::string> done = undoTexts(session);
        ASSERT_EQ(static_cast<int>(done.size()), edits);
        EXPECT_EQ(done.front(), "Adjust track offset");
    }
    // A typed value equal to the offset changes nothing.
    typeStart(*dialog, 1, "0");
    EXPECT_EQ(static_cast<int>(undoTexts(session).size()), edits);

    // Undo steps back through the offsets, the table following; samples show with their sign.
    chooseUnit("samples");
    session->undo();
    EXPECT_EQ(startsAt(1), QStringLiteral("-960 samples"));
    session->undo();
    EXPECT_EQ(startsAt(1), QStringLiteral("+200 samples"));
    EXPECT_EQ(startsAt(0), QStringLiteral("0 samples"));
    EXPECT_TRUE(dialog->m_zeroButton->isEnabled());
    session->redo();
    EXPECT_EQ(startsAt(1), QStringLiteral("-960 samples"));
}

TEST_F(EditTrackOffsetDialogTest, OneWindowFollowingTheCurrentDocument)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    document(44100, true);
    open(2);
    toggle(0); // both checked now
    EXPECT_EQ(dialog->checkedStreams(), 3);
    // Opening again brings the same window with its check marks.
    QPointer<EditTrackOffsetDialog> first = dialog;
    open(1);
    EXPECT_EQ(dialog, first);
    EXPECT_EQ(dialog->checkedStreams(), 3);

    // Another document becoming current starts with its primary track checked.
    document(48000, false, "other.wav");
    ASSERT_EQ(dialog->streams.size(), 1);
    EXPECT_EQ(dialog->checkedStreams(), 1);
    engine.handle->setCurrentFileSession(sessions.front());
    EXPECT_EQ(dialog->streams.size(), 2);
    EXPECT_EQ(dialog->checkedStreams(), 1);

    // Close deletes the window; the next opening makes a new one.
    QTest::mouseClick(dialog->m_closeButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(EditTrackOffsetDialog::instance(), nullptr);
}

/// The main window the tool window belongs to, installed for the fake's lifetime.
class MainWindowOf : public FileSessionManager::MainAppWindow
{
public:
    explicit MainWindowOf(QWidget& widget) : m_widget(widget) { FileSessionManager::setMainAppWindow(this); }
    ~MainWindowOf() override { FileSessionManager::setMainAppWindow(nullptr); }
    QWidget* asWidget() override { return &m_widget; }

private:
    QWidget& m_widget;
};

// Opened for the first time, the window shows in the middle of the screen and stays where it
// showed: a window that moved once the events after its showing ran would send a click aimed at
// its buttons elsewhere.
TEST_F(EditTrackOffsetDialogTest, OpensWhereItStays)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    QSettings().remove(QStringLiteral("EditTrackOffsetDialog"));
    QWidget mainWindow;
    mainWindow.setGeometry(20, 40, 400, 300); // away from the middle of the screen
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    const MainWindowOf installed(mainWindow);
    document(44100, true);
    EditTrackOffsetDialog::showInstance(2);
    dialog = EditTrackOffsetDialog::instance();
    ASSERT_NE(dialog, nullptr);
    const QPoint shown = dialog->pos();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->pos(), shown) << "shown at " << shown.x() << "," << shown.y() << ", then at " << dialog->pos().x()
                                    << "," << dialog->pos().y();
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_LE((dialog->geometry().center() - screen.center()).manhattanLength(), 2)
        << "the window's middle at " << dialog->geometry().center().x() << "," << dialog->geometry().center().y();
}

} // namespace EditTrackOffsetDialogTests
