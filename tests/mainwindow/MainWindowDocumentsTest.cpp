// The main window's document life cycle over a real engine and real files: one document at a
// time, files matched by their canonical path (never twice under two spellings, never two files as
// one), open errors, the window title and lists, the close protocol, drops in a fixed order, and
// reopening the last session.
#include "mainwindow/MainWindow.h"

#include "common/LogCapture.h"
#include "common/PipeRescue.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "engine/StoreFileTestSupport.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/RecentItemsList.h"
#include "core/StringTableQt.h"
#include "views/document/TarveloView.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileDialog>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <unistd.h>

namespace MainWindowDocumentsTest_detail {

class Documents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        options().closeFilesWithoutConfirmation = false;
        options().reopenLastSession = true;
        window = std::make_unique<MainWindow>();
        window->init();
    }
    void TearDown() override
    {
        window.reset();
        while (engine.handle->hasCurrentFileSession())
            engine.handle->closeFileSession(engine.handle->getCurrentFileSession());
    }

    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }
    QString wav(const QString& name)
    {
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(SessionTestSupport::writeWav(path.toStdString(), 1, 4800));
        return path;
    }
    FileSession* current() const
    {
        return engine.handle->hasCurrentFileSession() ? engine.handle->getCurrentFileSession() : nullptr;
    }
    QString currentPath() const { return current() ? QString::fromStdString(current()->getFilePath()) : QString(); }

    /// Answers the next modal message box with its default button and keeps its title and text.
    void answerNextMessageBox()
    {
        QTimer::singleShot(50, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return answerNextMessageBox();
            boxes.append(box->windowTitle() + QStringLiteral(" | ") + box->text());
            box->done(QMessageBox::Ok);
        });
    }

    /// Cancels every prompt that comes up while the test runs (a save question, say).
    void cancelPrompts()
    {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        timer->start(50);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder = TestEnv::makeTempDir(QStringLiteral("documents"));
    std::unique_ptr<MainWindow> window;
    QStringList boxes;
};

TEST_F(Documents, AFileIsMatchedByItsCanonicalPathAndLetterCase)
{
    struct Case
    {
        const char* spelling; // how the second open names a file
        bool sameDocument;
    };
    const Case cases[] = {
        {"a.wav", true},
        {"./a.wav", true},
        {"sub/../a.wav", true},
        {"link.wav", true},   // a symbolic link to a.wav
        {"a.wav/", true},     // a trailing slash
        {"A.wav", false},     // another file on a case-sensitive file system
    };
    const QString a = wav(QStringLiteral("a.wav"));
    wav(QStringLiteral("A.wav"));
    QDir(folder).mkdir(QStringLiteral("sub"));
    ASSERT_EQ(::symlink(a.toUtf8().constData(), (folder + QStringLiteral("/link.wav")).toUtf8().constData()), 0);

    for (const Case& c : cases) {
        ASSERT_TRUE(window->openDocument(a, 0, 0)) << c.spelling;
        FileSession* first = current();
        ASSERT_NE(first, nullptr);
        const QString spelled = folder + QLatin1Char('/') + QString::fromLatin1(c.spelling);
        EXPECT_TRUE(window->openDocument(spelled, 0, 0)) << c.spelling;
        EXPECT_EQ(engine.handle->getFileSessionCount(), 1) << "one document at a time: " << c.spelling;
        if (c.sameDocument) {
            EXPECT_EQ(current(), first) << "the open document was activated, not opened again: " << c.spelling;
            EXPECT_EQ(currentPath(), a) << c.spelling;
        } else {
            EXPECT_NE(current(), first) << c.spelling;
            EXPECT_EQ(currentPath(), folder + QStringLiteral("/A.wav")) << c.spelling;
        }
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Documents, MissingAndUnreadableFilesOpenNothing)
{
    window->newDocumentView(true, QString(), nullptr);
    FileSession* recording = current();
    ASSERT_NE(recording, nullptr);

    // A missing file: false, silently, and the open document stays.
    EXPECT_FALSE(window->openDocument(folder + QStringLiteral("/gone.wav"), 0, 0));
    EXPECT_EQ(current(), recording);

    // A file that is no sound, a named pipe, a file too large: the error is shown with its reason
    // (and logged), the empty document made for it goes, and nothing waits on the pipe.
    const QString junk = folder + QStringLiteral("/junk.wav");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1000, 'x'));
    file.close();
    const QString huge = folder + QStringLiteral("/huge.wav");
    {
        // 8-bit mono whose data chunk claims 2^31 frames; sparse, nothing of it is written.
        const qint64 frames = qint64{1} << 31;
        StoreFileTestSupport::writeBytes(huge.toStdString(),
                                         StoreFileTestSupport::handMadeWav(1, 48000, 8, QByteArray(), {}, frames));
        ASSERT_TRUE(QFile::resize(huge, 44 + frames));
    }
    StringTableQt texts; // the program's texts, as its start installs them
    const QString pipePath = folder + QStringLiteral("/pipe.wav");
    PipeRescue pipe(pipePath);
    ASSERT_TRUE(pipe.made());
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {junk, QStringLiteral("The file is not in a sound or video format that can be read.")},
        {pipePath, QStringLiteral("It is not a regular file.")},
        {huge, QStringLiteral("Cannot open file because it is too large.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        boxes.clear();
        LogCapture log;
        answerNextMessageBox();
        EXPECT_FALSE(window->openDocument(c.path, 0, 0));
        const QString text = QStringLiteral("Could not open the file: %1\n\n%2").arg(c.path, c.reason);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front().toStdString(), (QStringLiteral("Open Error | ") + text).toStdString());
        EXPECT_TRUE(log.lines(QStringLiteral("(Error)")).contains(QString(text).replace('\n', QStringLiteral("\\n"))))
            << log.text().toStdString();
        EXPECT_EQ(engine.handle->getFileSessionCount(), 0);
        EXPECT_FALSE(window->isBusy()) << "the opening flags are cleared on every way out";
    }
    pipe.finish();
    EXPECT_FALSE(pipe.rescued()) << "the open waited on the pipe";
}

TEST_F(Documents, TitleSaveActionsAndWindowListFollowTheDocument)
{
    QAction* save = window->action(MainWindow::ID_FILE_SAVE);
    QAction* saveAs = window->action(MainWindow::ID_FILE_SAVE_AS);
    QAction* close = window->action(MainWindow::ID_FILE_CLOSE);
    auto windowEntries = [this] {
        QStringList shown;
        for (QAction* entry : window->findChildren<QAction*>())
            // The window list's entries carry a session id (the recent files carry a path).
            if (entry->isVisible() && entry->data().typeId() == QMetaType::Int)
                shown << entry->text();
        return shown;
    };

    window->updateWindowListActions();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumarel"));
    EXPECT_FALSE(save->isVisible() || saveAs->isVisible() || close->isVisible());
    EXPECT_FALSE(save->isEnabled());

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    window->newDocumentView(true, QString(), nullptr);
    window->updateWindowListActions();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("hv%1_01 - Lumarel").arg(today));
    EXPECT_TRUE(save->isVisible() && saveAs->isVisible() && close->isVisible());
    EXPECT_FALSE(save->isEnabled()) << "nothing to save yet";

    current()->setModified();
    window->updateWindowListActions();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("hv%1_01 * - Lumarel").arg(today));
    EXPECT_TRUE(save->isEnabled());

    // The empty new recording takes an opened file; the unsaved mark goes with the open.
    options().closeFilesWithoutConfirmation = true;
    ASSERT_TRUE(window->openDocument(wav(QStringLiteral("voice.wav")), 0, 0));
    window->updateWindowListActions();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("voice.wav - Lumarel"));
    EXPECT_EQ(windowEntries(), QStringList{QStringLiteral("&1 voice.wav")});
    EXPECT_EQ(RecentItemsList::recentFiles().items(), QStringList{folder + QStringLiteral("/voice.wav")});

    window->closeActiveDocument();
    window->updateWindowListActions();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumarel"));
    EXPECT_TRUE(windowEntries().isEmpty());
}

// Save reaches the document, and its save reaches the window: the unsaved mark leaves the title.
// (Save As with its new name is driven through the real program's dialog.)
TEST_F(Documents, SavesAreRecordedByTheWindow)
{
    auto windowEntries = [this] {
        QStringList shown;
        for (QAction* entry : window->findChildren<QAction*>())
            if (entry->isVisible() && entry->data().typeId() == QMetaType::Int)
                shown << entry->text();
        return shown;
    };
    const QString take = wav(QStringLiteral("take.wav"));
    ASSERT_TRUE(window->openDocument(take, 0, 0));
    current()->setModified();
    window->updateWindowListActions();
    ASSERT_EQ(window->windowTitle(), QStringLiteral("take.wav * - Lumarel"));

    // Through the commands, as the menu and the hotkeys run them.
    window->action(MainWindow::ID_FILE_SAVE)->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("take.wav - Lumarel"));
    EXPECT_FALSE(window->action(MainWindow::ID_FILE_SAVE)->isEnabled());

    EXPECT_EQ(windowEntries(), QStringList{QStringLiteral("&1 take.wav")});
}

TEST_F(Documents, ARefusedCloseKeepsEverythingAndTheNextCloseAsksAgain)
{
    window->show();
    cancelPrompts();
    ASSERT_TRUE(window->openDocument(wav(QStringLiteral("take.wav")), 0, 0));
    current()->setModified(); // changes the document cannot save away without the user

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isClosing()) << "later opens and closes are not blocked";
    EXPECT_FALSE(engine.handle->isShuttingDown());
    EXPECT_TRUE(current()->isModified());

    // Asked again, the document now agrees.
    options().closeFilesWithoutConfirmation = true;
    EXPECT_TRUE(window->close());
}

// Records the opens instead of opening; one file can be made to fail.
class RecordingWindow : public MainWindow
{
public:
    bool openDocument(const QString& path, int index, int count) override
    {
        opened.emplace_back(QFileInfo(path).fileName(), index, count);
        return QFileInfo(path).fileName() != failing;
    }
    std::vector<std::tuple<QString, int, int>> opened;
    QString failing;
};

TEST(MainWindowDrop, FilesOpenInNameOrderUntilOneFails)
{
    struct Case
    {
        const char* failing;
        std::vector<std::tuple<QString, int, int>> expected;
    };
    const Case cases[] = {
        {"", {{"a.wav", 1, 3}, {"b.wav", 2, 3}, {"c.wav", 3, 3}}},
        {"b.wav", {{"a.wav", 1, 3}, {"b.wav", 2, 3}}},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        window.failing = QString::fromLatin1(c.failing);
        window.init();
        window.show();
        auto* data = new QMimeData();
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/d/b.wav")), QUrl::fromLocalFile(QStringLiteral("/d/a.wav")),
                       QUrl::fromLocalFile(QStringLiteral("/d/c.wav"))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        EXPECT_EQ(window.opened, c.expected) << c.failing;
        delete data;
    }
}

TEST_F(Documents, TheLastSessionsFirstExistingFileIsReopened)
{
    const QString kept = wav(QStringLiteral("kept.wav"));
    const QString gone = folder + QStringLiteral("/gone.wav");
    QSettings().setValue(QStringLiteral("mainwindow/sessionFiles"), QStringList{gone, kept});
    LogCapture log;
    window->reopenSessionFiles();
    EXPECT_EQ(currentPath(), kept);
    EXPECT_EQ(QSettings().value(QStringLiteral("mainwindow/sessionFiles")).toStringList(), QStringList{kept});
    const QStringList lines = log.lines(QStringLiteral("(Message)"));
    EXPECT_TRUE(lines.contains(QStringLiteral("reopenSessionFiles: %1;%2").arg(gone, kept))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("reopened 2 files")));

    // Switched off, nothing is reopened.
    window->closeActiveDocument();
    options().reopenLastSession = false;
    window->reopenSessionFiles();
    EXPECT_EQ(current(), nullptr);
}

TEST_F(Documents, ARecentFileThatIsGoneLeavesTheList)
{
    const QString first = wav(QStringLiteral("first.wav"));
    const QString second = wav(QStringLiteral("second.wav"));
    ASSERT_TRUE(window->openDocument(first, 0, 0));
    ASSERT_TRUE(window->openDocument(second, 0, 0));
    EXPECT_EQ(RecentItemsList::recentFiles().items(), (QStringList{second, first}));

    QAction* entry = nullptr;
    for (QAction* candidate : window->findChildren<QAction*>())
        if (candidate->isVisible() && candidate->text() == QStringLiteral("&2 first.wav"))
            entry = candidate;
    ASSERT_NE(entry, nullptr);
    QFile::remove(first);
    answerNextMessageBox();
    entry->trigger();
    EXPECT_EQ(RecentItemsList::recentFiles().items(), QStringList{second});
    EXPECT_FALSE(entry->isVisible());
    // The user learns why the entry did nothing.
    EXPECT_EQ(boxes.join('\n').toStdString(),
              QStringLiteral("Open Error | %1 no longer exists, so it was removed from the recent files.")
                  .arg(first)
                  .toStdString());
}

// A recording restored after a crash that was never saved is reported as opened under its name
// alone: no recent entry is made for it, since none could open it. A saved file or project is
// listed.
TEST_F(Documents, OnlyWhatCanBeOpenedAgainBecomesARecentFile)
{
    const QString kept = wav(QStringLiteral("kept.wav"));
    const QString project = folder + QStringLiteral("/take.lmproj");
    ASSERT_TRUE(QDir().mkpath(project));
    struct Case
    {
        QString reported;
        QStringList recent;
    };
    const Case cases[] = {
        {kept, {kept}},
        {QStringLiteral("hv2026-12-17_01"), {kept}},
        {QString(), {kept}},
        {project, {project, kept}},
    };
    for (const Case& c : cases) {
        window->onDocumentOpened(c.reported);
        EXPECT_EQ(RecentItemsList::recentFiles().items().join('|').toStdString(), c.recent.join('|').toStdString())
            << c.reported.toStdString();
    }
}

// The open dialogs never start in the working folder (usually the program's own): the last
// opened file's folder, else the recording folder, else the documents folder, else home.
TEST(MainWindowOpenDialog, StartsInTheFirstUserFolderThatExists)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("startfolder"));
    const QString last = root + QStringLiteral("/last");
    const QString recordings = root + QStringLiteral("/recordings");
    const QString gone = root + QStringLiteral("/gone");
    ASSERT_TRUE(QDir().mkpath(last));
    ASSERT_TRUE(QDir().mkpath(recordings));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    QDir(documents).removeRecursively();

    struct Case
    {
        QString last;
        QString recordings;
        QString expected;
    };
    const Case cases[] = {
        {last, recordings, last},
        {gone, recordings, recordings},
        {QString(), recordings, recordings},
        {gone, gone, QDir::homePath()},
        {QString(), QString(), QDir::homePath()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::openDialogFolder(c.last, c.recordings), c.expected)
            << c.last.toStdString() << " | " << c.recordings.toStdString();

    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(MainWindow::openDialogFolder(gone, QString()), documents) << "the documents folder when it exists";
    EXPECT_NE(MainWindow::openDialogFolder(QString(), QString()), QDir::currentPath());
}

TEST_F(Documents, ADockShownOrHiddenLeavesTheSpectrumToTheSpectrumPanes)
{
    // The placeholder dock, the window's one dock widget, exists only with its setting.
    window.reset();
    QSettings().setValue(QStringLiteral("PlaceholderWidget"), true);
    window = std::make_unique<MainWindow>();
    window->init();
    auto* dock = window->findChild<QDockWidget*>(QStringLiteral("PlaceholderWidget"));
    ASSERT_NE(dock, nullptr);
    FileSession* a = engine.handle->createFileSession(true, nullptr, nullptr);
    FileSession* b = engine.handle->createFileSession(true, nullptr, nullptr);
    const auto forced = [&] {
        return a->getTimeRulerEventManager()->spectrumForced + b->getTimeRulerEventManager()->spectrumForced;
    };
    for (FileSession* session : {a, b})
        session->getTimeRulerEventManager()->spectrumForced = true;
    emit dock->visibilityChanged(false);
    const QDeadlineTimer deadline(10000);
    while (forced() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(forced(), 0) << "both documents, not only the current one";
    QSettings().remove(QStringLiteral("PlaceholderWidget"));
}

} // namespace MainWindowDocumentsTest_detail
