// Saving from the document view with real files in a temporary folder: the question before a
// modified document closes, Save and Save As (the file read back through libsndfile), the
// read-only refusal, a failed save that must keep the document open and modified, and the Save of
// a document restored from a record that names another file than its own. The save
// runs in the real progress dialog; only the save file dialog is answered by the test.
#include "views/document/TarveloView.h"

#include "common/TestMain.h"
#include "dialogs/FileProgressSaveUi.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/MessageBoxAnswers.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/SystemLocations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <deque>

using namespace SessionTestSupport;

namespace TarveloViewSavingTests {

/// The real save services with the save file dialog answered from a list.
class AnsweredSaveUi : public FileProgressSaveUi
{
public:
    QString getSaveFileName(QWidget*, const QString& caption, const QString& startPath, const QString& filters,
                            QString* selectedFilter) override
    {
        asked.push_back({caption, startPath, filters, selectedFilter ? *selectedFilter : QString()});
        if (answers.empty())
            return QString();
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void documentSaved(TarveloView*, const QString& path, bool renamed) override { saved.push_back({path, renamed}); }
    // The project target through the save file dialog too, answered from the same list.
    bool chooseProjectTarget(QWidget* parent, FileSession* session, const QString& startPath, QString& path,
                             bool& copyMedia) override
    {
        return DocumentSaveUi::chooseProjectTarget(parent, session, startPath, path, copyMedia);
    }

    struct Question
    {
        QString caption, startPath, filters, selectedFilter;
    };
    std::deque<QString> answers;
    std::vector<Question> asked;
    std::vector<std::pair<QString, bool>> saved;
};

struct FileContent
{
    int format = 0;
    std::vector<short> samples;
};

FileContent readBack(const QString& file)
{
    FileContent out;
    SoundFile sound;
    sound.resetInfo();
    if (!sound.open(file.toStdString(), SFM_READ))
        return out;
    out.format = sound.info.format;
    // Floats at the store's own scale (1/32768 a step), so 16-bit and float files compare alike.
    std::vector<float> floats(static_cast<size_t>(sound.info.frames) * sound.info.channels);
    floats.resize(static_cast<size_t>(sound.readf_float(floats.data(), sound.info.frames)) * sound.info.channels);
    for (float f : floats)
        out.samples.push_back(static_cast<short>(std::lrint(f * 32768.0f)));
    sound.close(true);
    return out;
}

class TarveloViewSaving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("save"));
        options().closeFilesWithoutConfirmation = false;
        options().defaultFileFormat = 1;
        options().defaultRecordingFolder = folder;
        before = DocumentSaveUi::install(&ui);
        view = std::make_unique<TarveloView>(nullptr, nullptr);
    }
    void TearDown() override
    {
        DocumentSaveUi::install(before);
        FileSession* session = view->session();
        view.reset();
        engine.handle->closeFileSession(session);
    }

    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }
    FileSession* session() const { return view->session(); }
    FileSessionImplementation* document() const { return view->session()->getImplementation(); }
    QString file(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }
    /// A new recording named `name` with 4800 recorded frames.
    void record(const char* name)
    {
        session()->setFileName(name);
        ASSERT_TRUE(recordFrames(*document(), 0, 4800));
        ASSERT_TRUE(session()->hasUnsavedChanges());
    }
    std::vector<short> documentAudio() const { return trackSamples(*document()->getPrimaryTrack()); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
    AnsweredSaveUi ui;
    DocumentSaveUi* before = nullptr;
    std::unique_ptr<TarveloView> view;
};

TEST_F(TarveloViewSaving, ClosingAModifiedRecordingAsksAndNoDiscardsCancelStaysYesSaves)
{
    record("Recording 1");
    const std::vector<short> audio = documentAudio();
    {
        MessageBoxAnswers answers({QMessageBox::Cancel, QMessageBox::No});
        EXPECT_FALSE(view->queryClose()) << "Cancel keeps the document open";
        EXPECT_TRUE(view->queryClose()) << "No closes without saving";
        EXPECT_EQ(answers.titles, QStringList({"Save Changes?", "Save Changes?"}));
        EXPECT_EQ(answers.texts.value(0), "Do you want to save the changes made to Recording 1.flac?");
    }
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_TRUE(session()->hasUnsavedChanges());

    // Yes: the Save As dialog opens in the recording folder with the default format.
    const QString target = file("kept.flac");
    ui.answers = {target};
    MessageBoxAnswers answers({QMessageBox::Yes});
    EXPECT_TRUE(view->queryClose());
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].caption, "Save As");
    EXPECT_EQ(ui.asked[0].startPath, file("Recording 1.flac"));
    EXPECT_EQ(ui.asked[0].filters, TarveloView::audioSaveFilters().join(";;"));
    EXPECT_EQ(ui.asked[0].selectedFilter, "Flac - lossless compression (*.flac)");
    const FileContent written = readBack(target);
    EXPECT_EQ(written.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    EXPECT_EQ(written.samples, audio);
    EXPECT_FALSE(session()->hasUnsavedChanges());
    ASSERT_EQ(ui.saved.size(), 1u);
    EXPECT_EQ(ui.saved[0], std::make_pair(target, true));
}

TEST_F(TarveloViewSaving, SaveAsOfAnOpenedWavWritesAFlacEqualToTheDocument)
{
    const QString source = file("voice.wav");
    ASSERT_TRUE(writeWav(source.toStdString(), 2, 24000));
    ASSERT_TRUE(session()->openFile(source.toStdString(), nullptr, std::string()));
    deleteFrames(*document(), FrameRange(0, 2400));
    const std::vector<short> audio = documentAudio();
    ASSERT_EQ(audio.size(), 2u * 21600);

    QDir().mkpath(folder + "/out");
    const QString target = file("out/voice.flac");
    ui.answers = {target};
    MessageBoxAnswers unexpected;
    EXPECT_TRUE(view->saveWithPrompt(true, false));
    EXPECT_TRUE(unexpected.titles.isEmpty()) << unexpected.titles.join(", ").toStdString();
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].startPath, source);
    EXPECT_EQ(ui.asked[0].selectedFilter, "Wav - uncompressed (*.wav)");

    EXPECT_EQ(readBack(target).samples, audio);
    EXPECT_EQ(readBack(source).samples, expectedSamples(2, 24000)) << "the opened file is left as it was";
    EXPECT_FALSE(view->isModified());
    EXPECT_EQ(session()->getFilePath(), target.toStdString());
    EXPECT_EQ(options().defaultRecordingFolder, folder + "/out");

    // Save of the unchanged, writable file: nothing to do, nothing asked.
    const QDateTime written = QFileInfo(target).lastModified();
    EXPECT_TRUE(view->saveWithPrompt(false, true));
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(QFileInfo(target).lastModified(), written);
}

TEST_F(TarveloViewSaving, ASuffixThatCannotBeSavedTurnsSaveIntoSaveAsWithTheDefaultFormat)
{
    options().defaultFileFormat = 0;
    // WAV data under a name without a suffix: no format the store saves to (a file with another
    // suffix must be kept as a project).
    const QString source = file("take");
    ASSERT_TRUE(writeWav(source.toStdString(), 1, 4800));
    ASSERT_TRUE(session()->openFile(source.toStdString(), nullptr, std::string()));

    EXPECT_FALSE(view->saveWithPrompt(false, false)) << "the user cancels the Save As dialog";
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].startPath, file("take.wav"));
    EXPECT_EQ(ui.asked[0].selectedFilter, "Wav - uncompressed (*.wav)");
}

// Without a recording folder a first save starts in the documents folder; a fresh home has none
// yet, and the dialog would start in the working folder instead: the folder is made.
TEST_F(TarveloViewSaving, AFirstSaveWithoutARecordingFolderStartsInTheDocumentsFolderMadeForIt)
{
    options().defaultRecordingFolder.clear();
    const QString documents = documentsFolder();
    ASSERT_FALSE(documents.isEmpty());
    // Only an empty folder is removed (with the real home kept, its documents stay untouched).
    QDir().rmdir(documents);
    if (QFileInfo::exists(documents))
        GTEST_SKIP() << "the documents folder exists and is not empty: " << documents.toStdString();
    record("Take 2");

    EXPECT_FALSE(view->saveWithPrompt(false, false)) << "the user cancels the Save As dialog";
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].startPath, documents + QStringLiteral("/Take 2.flac"));
    EXPECT_TRUE(QFileInfo(documents).isDir());
}

TEST_F(TarveloViewSaving, AProtectedTargetIsRefusedAndTheDialogAsksAgain)
{
    record("Take");
    // The tests run as root, for whom every existing file is writable: the applications folder,
    // in any letter case, stands for the protected targets.
    const QString good = file("good.wav");
    ui.answers = {"/APPLICATIONS/Tools/take.wav", "/Applications/take.wav", good};
    const QString readOnly = "The selected file is read-only and cannot be modified.\nPlease pick a different name.";

    MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
    EXPECT_TRUE(view->saveWithPrompt(true, false));
    EXPECT_EQ(answers.texts, QStringList({readOnly, readOnly}));
    EXPECT_EQ(answers.titles.value(0), "Lumarel");
    EXPECT_EQ(ui.asked.size(), 3u);
    EXPECT_EQ(readBack(good).samples, documentAudio());

    // Cancel on the refusal gives up the save.
    ui.answers = {"/applications/other.wav"};
    answers.add(QMessageBox::Cancel);
    EXPECT_FALSE(view->saveWithPrompt(true, false));
    EXPECT_EQ(answers.texts.size(), 3);
    EXPECT_EQ(ui.saved.size(), 1u);
}

TEST_F(TarveloViewSaving, AFailedSaveIsReportedAndTheDocumentStaysOpenAndModified)
{
    record("Take");
    // A regular file where the target's folder should be.
    ASSERT_TRUE(writeWav(file("blocker").toStdString(), 1, 10));
    const QString target = file("blocker/take.flac");
    ui.answers = {target};

    MessageBoxAnswers answers({QMessageBox::Yes, QMessageBox::Ok});
    EXPECT_FALSE(view->queryClose()) << "a close must not go on after a failed save";
    EXPECT_EQ(answers.titles, QStringList({"Save Changes?", "Save Error"}));
    // With the system's reason: the target's folder is a file.
    EXPECT_EQ(answers.texts.value(1).toStdString(),
              ("There was an error saving the file: " + target + "\n\n" + qt_error_string(ENOTDIR)).toStdString());
    EXPECT_TRUE(session()->hasUnsavedChanges());
    EXPECT_TRUE(ui.saved.empty());
    EXPECT_EQ(options().defaultRecordingFolder, folder) << "unchanged by a failed save";
}

// A document that must be kept as a project (here WAV data under a suffix that is no sound file
// the program writes itself): the first Save shows the project-save notice and asks for the
// project folder; the original file stays untouched; a later Save writes the same folder without
// asking; a failed project save is reported and keeps the document open and modified.
TEST_F(TarveloViewSaving, ADocumentThatMustBeAProjectIsSavedAsOneAfterTheNotice)
{
    QSettings().remove(QStringLiteral("hideProjectSaveNudge"));
    const QString source = file("take.bwf");
    ASSERT_TRUE(writeWav(source.toStdString(), 1, 4800));
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray originalBytes = original.readAll();
    original.close();
    ASSERT_TRUE(session()->openFile(source.toStdString(), nullptr, std::string()));
    ASSERT_TRUE(session()->hasProjectData());
    deleteFrames(*document(), FrameRange(100, 600));
    const std::vector<short> audio = documentAudio();

    const QString project = file("kept.lmproj");
    ui.answers = {file("kept")};
    {
        MessageBoxAnswers answers({QMessageBox::Ok});
        EXPECT_TRUE(view->saveWithPrompt(false, false));
        EXPECT_EQ(answers.titles, QStringList{"Saving as a Project"});
        EXPECT_EQ(answers.texts.value(0), "Your edits are kept in a project, so your original file stays untouched "
                                          "and you can keep editing.");
    }
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].caption, "Save Project As");
    EXPECT_EQ(ui.asked[0].startPath, file("take.lmproj"));
    EXPECT_EQ(ui.asked[0].filters, "Lumarel Project (*.lmproj)");
    EXPECT_TRUE(session()->isProject());
    EXPECT_FALSE(session()->hasUnsavedChanges());
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("/project.xml"))) << "the chosen name gets the suffix";
    EXPECT_EQ(readBack(project + QStringLiteral("/media/audio.wav")).samples, audio);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), originalBytes) << "the original file stays untouched";
    original.close();
    ASSERT_EQ(ui.saved.size(), 1u);
    EXPECT_EQ(ui.saved[0], std::make_pair(project, true));

    // A later Save writes the same folder: no notice, no dialog.
    deleteFrames(*document(), FrameRange(0, 100));
    {
        MessageBoxAnswers answers;
        EXPECT_TRUE(view->saveWithPrompt(false, false));
        EXPECT_TRUE(answers.titles.isEmpty());
    }
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_FALSE(session()->hasUnsavedChanges());
    EXPECT_EQ(readBack(project + QStringLiteral("/media/audio.wav")).samples, documentAudio());
    ASSERT_EQ(ui.saved.size(), 2u);
    EXPECT_EQ(ui.saved[1], std::make_pair(project, false));

    // Save As into a folder that cannot be made: reported, and the document stays modified.
    deleteFrames(*document(), FrameRange(0, 100));
    ASSERT_TRUE(writeWav(file("blocker").toStdString(), 1, 10));
    const QString blocked = file("blocker/copy.lmproj");
    ui.answers = {blocked};
    MessageBoxAnswers answers({QMessageBox::Ok});
    EXPECT_FALSE(view->saveWithPrompt(true, false));
    EXPECT_EQ(answers.titles, QStringList{"Save Error"});
    EXPECT_EQ(answers.texts.value(0), "There was an error saving the project: " + blocked);
    EXPECT_TRUE(session()->hasUnsavedChanges());
}

TEST_F(TarveloViewSaving, WithTheNoticeTurnedOffTheFirstProjectSaveShowsNone)
{
    QSettings().setValue(QStringLiteral("hideProjectSaveNudge"), true);
    const QString source = file("take.bwf");
    ASSERT_TRUE(writeWav(source.toStdString(), 1, 4800));
    ASSERT_TRUE(session()->openFile(source.toStdString(), nullptr, std::string()));
    deleteFrames(*document(), FrameRange(100, 600));
    ui.answers = {file("quiet.lmproj")};
    {
        MessageBoxAnswers answers;
        EXPECT_TRUE(view->saveWithPrompt(false, false));
        EXPECT_TRUE(answers.titles.isEmpty()) << answers.titles.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_TRUE(session()->isProject());
    QSettings().remove(QStringLiteral("hideProjectSaveNudge"));
}

// Documents restored from session records of the marker database.
class RestoredDocumentSaving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("restored"));
        auto* database = new MarkerDB();
        ASSERT_TRUE(database->openOrCreateFileMarkerDB((folder + QStringLiteral("/hvMetaData.db")).toUtf8().constData()));
        engine = std::make_unique<AppEngineStateTestSupport::EngineUnderTest>(database);
        engine->handle->openAppInstance(-1);
        Options::SkarnelOptions& options = engine->handle->getOptions();
        options.closeFilesWithoutConfirmation = false;
        options.defaultFileFormat = 0;
        options.defaultRecordingFolder = folder;
        before = DocumentSaveUi::install(&ui);
        view = std::make_unique<TarveloView>(nullptr, nullptr);
    }
    void TearDown() override
    {
        DocumentSaveUi::install(before);
        FileSession* session = view->session();
        view.reset();
        engine->handle->closeFileSession(session);
        engine.reset();
    }

    std::string file(const char* name) const { return (folder + QLatin1Char('/') + QLatin1String(name)).toStdString(); }

    /// A record of a crashed run whose document path is `recordedPath` and whose only file, the
    /// loaded one, is `loaded` (no SessionData: the restore reads the whole file, as modified).
    int64_t crashedRecord(const std::string& recordedPath, const std::string& loaded)
    {
        MarkerDB& database = *engine->handle->getMarkerDB();
        const int64_t session = database.openFileSession(database.openNewAppInstance());
        database.updateFileSession(session, true, recordedPath.c_str(), nullptr, 0, 0, 0);
        database.openAppFile(session, 0, false, false, loaded.c_str());
        return session;
    }

    static QByteArray bytes(const std::string& path)
    {
        QFile in(QString::fromStdString(path));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QString folder;
    std::unique_ptr<AppEngineStateTestSupport::EngineUnderTest> engine;
    AnsweredSaveUi ui;
    DocumentSaveUi* before = nullptr;
    std::unique_ptr<TarveloView> view;
};

// A record whose path was changed to another of the user's files: Save asks where to save (the
// recorded path offered) and leaves that file as it was; once saved, Save writes without asking.
// A record that names the document's own file saves in place, as any document does.
TEST_F(RestoredDocumentSaving, SaveWritesOnlyOverTheFileTheDocumentCameFrom)
{
    const std::string take = file("take.wav");
    const std::string other = file("other.wav");
    ASSERT_TRUE(writeWav(take, 1, 4800));
    ASSERT_TRUE(writeWav(other, 1, 4800, [](int frame, int) { return short(-testSample(frame, 0)); }));
    const std::vector<short> takeAudio = expectedSamples(1, 4800);

    struct Row
    {
        const char* what;
        std::string recordedPath;
        bool asks;
    };
    const Row table[] = {
        {"a path changed to another file", other, true},
        {"the document's own file", take, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        ui.asked.clear();
        const QByteArray otherBefore = bytes(other);
        const std::string chosen = file("chosen.wav");
        ui.answers = {QString::fromStdString(chosen)};

        ASSERT_TRUE(view->session()->restoreSession(crashedRecord(row.recordedPath, take), nullptr));
        ASSERT_TRUE(view->session()->hasUnsavedChanges());
        EXPECT_TRUE(view->saveWithPrompt(false, false));
        EXPECT_EQ(bytes(other), otherBefore) << "a file the document did not come from is never written unasked";
        if (row.asks) {
            ASSERT_EQ(ui.asked.size(), 1u);
            EXPECT_EQ(ui.asked[0].caption, "Save As");
            EXPECT_EQ(ui.asked[0].startPath, QString::fromStdString(other));
            EXPECT_EQ(readBack(QString::fromStdString(chosen)).samples, takeAudio);
            // The chosen file is the document's own now: the next Save asks nothing.
            view->session()->getImplementation()->setModified();
            EXPECT_TRUE(view->saveWithPrompt(false, false));
            EXPECT_EQ(ui.asked.size(), 1u);
        } else {
            EXPECT_TRUE(ui.asked.empty());
            EXPECT_EQ(readBack(QString::fromStdString(take)).samples, takeAudio);
        }
        EXPECT_FALSE(view->session()->hasUnsavedChanges());
    }
}

// A recording never saved is restored with only its name in the record: Save asks where to save
// it, starting in the recording folder with that name, never in the program's working folder.
TEST_F(RestoredDocumentSaving, ARestoredRecordingIsSavedIntoTheRecordingFolder)
{
    const std::string take = file("take.wav");
    ASSERT_TRUE(writeWav(take, 1, 4800));
    const QString recordings = folder + QStringLiteral("/recordings");
    ASSERT_TRUE(QDir().mkpath(recordings));
    engine->handle->getOptions().defaultRecordingFolder = recordings;
    const QString chosen = recordings + QStringLiteral("/Recording 7.wav");
    ui.answers = {chosen};

    ASSERT_TRUE(view->session()->restoreSession(crashedRecord("Recording 7", take), nullptr));
    ASSERT_TRUE(view->session()->hasUnsavedChanges());
    EXPECT_TRUE(view->saveWithPrompt(false, false));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].caption, "Save As");
    EXPECT_EQ(ui.asked[0].startPath.toStdString(), chosen.toStdString());
    EXPECT_EQ(readBack(chosen).samples, expectedSamples(1, 4800));
    EXPECT_FALSE(view->session()->hasUnsavedChanges());
}

} // namespace TarveloViewSavingTests
