// The project media browser on real documents in a temporary folder: a new recording, a saved WAV
// file, a project folder, a document decoded from an M4A file, a document with a reference track,
// and a document whose file was deleted; what the session box and the grouped list show, the
// selection display and its buttons (Show in Folder through a fake file manager on the session
// bus, Copy Path through the clipboard), and the size texts. With LUMAREL_SCREENSHOT_DIR set a
// grab of the dialog is kept there as project-media.png.
#include "common/TestMain.h"
#include "dialogs/ProjectMediaBrowser.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "fakes/FakeFileManager.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "core/StringTableQt.h"
#include "common/MissingService.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ProjectMediaBrowserTests {

/// One listed file as the list shows it.
struct Row
{
    QString group, name, format, size, start;
    int entry = -1;
};

class ProjectMediaBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override { folder = QDir::cleanPath(TestEnv::makeTempDir(QStringLiteral("media"))); }
    void TearDown() override
    {
        browser.reset();
        for (FileSession* session : sessions)
            engine.handle->closeFileSession(session);
    }

    QString file(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }

    FileSession* newSession()
    {
        FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
        sessions.push_back(session);
        engine.handle->setCurrentFileSession(session);
        return session;
    }
    /// A document with a one-second mono 16-bit WAV file at `rate` opened in it.
    FileSession* openWav(const char* name, int rate = 44100)
    {
        const std::string path = file(name).toStdString();
        EXPECT_TRUE(SessionTestSupport::writeWav(path, 1, rate, SessionTestSupport::testSample, rate));
        FileSession* session = newSession();
        EXPECT_TRUE(session->openFile(path, nullptr, std::string())) << path;
        return session;
    }
    ProjectMediaBrowser& open(FileSession* session)
    {
        browser = std::make_unique<ProjectMediaBrowser>(nullptr, session);
        return *browser;
    }

    /// Every entry row under its group, in list order.
    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        QStandardItemModel* model = browser->model;
        for (int g = 0; g < model->rowCount(); ++g) {
            QStandardItem* group = model->item(g);
            for (int a = 0; a < group->rowCount(); ++a) {
                QStandardItem* audio = group->child(a);
                EXPECT_EQ(audio->text(), QStringLiteral("Audio"));
                for (int r = 0; r < audio->rowCount(); ++r)
                    out.push_back({group->text(), audio->child(r, 0)->text(), audio->child(r, 1)->text(),
                                   audio->child(r, 2)->text(), audio->child(r, 3)->text(),
                                   audio->child(r, 0)->data(ProjectMediaBrowser::entryRole).toInt()});
            }
        }
        return out;
    }
    /// The name item of entry `index`.
    QStandardItem* nameItem(int index) const
    {
        for (int g = 0; g < browser->model->rowCount(); ++g)
            for (int a = 0; a < browser->model->item(g)->rowCount(); ++a) {
                QStandardItem* audio = browser->model->item(g)->child(a);
                for (int r = 0; r < audio->rowCount(); ++r)
                    if (audio->child(r, 0)->data(ProjectMediaBrowser::entryRole).toInt() == index)
                        return audio->child(r, 0);
            }
        return nullptr;
    }
    /// The row of entry `index` becomes the current one.
    void select(int index)
    {
        QStandardItem* item = nameItem(index);
        ASSERT_NE(item, nullptr);
        browser->m_mediaList->setCurrentIndex(item->index());
    }
    void expectNoSelection() const
    {
        EXPECT_EQ(browser->currentEntry(), nullptr);
        EXPECT_TRUE(browser->m_selectedPath->text().isEmpty());
        EXPECT_TRUE(browser->m_mediaInfo->toPlainText().isEmpty());
        EXPECT_FALSE(browser->m_revealButton->isEnabled());
        EXPECT_FALSE(browser->m_copyPathButton->isEnabled());
    }

    StringTableQt texts;
    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
    std::vector<FileSession*> sessions;
    std::unique_ptr<ProjectMediaBrowser> browser;
};

TEST(ProjectMediaBrowserTexts, SizesChannelsAndPaths)
{
    const struct
    {
        qint64 bytes;
        const char* text;
    } sizes[] = {{0, "0 bytes"},        {1023, "1023 bytes"},          {1024, "1 KB"},
                 {1536, "2 KB"},        {1572864, "1.5 MB"},           {1073741823, "1024.0 MB"},
                 {1073741824, "1.0 GB"}, {3LL * 1073741824 / 2, "1.5 GB"}};
    for (const auto& size : sizes)
        EXPECT_EQ(ProjectMediaBrowser::sizeText(size.bytes), QLatin1String(size.text)) << size.bytes;

    EXPECT_EQ(ProjectMediaBrowser::channelText(0), QString());
    EXPECT_EQ(ProjectMediaBrowser::channelText(1), QStringLiteral("mono"));
    EXPECT_EQ(ProjectMediaBrowser::channelText(2), QStringLiteral("stereo"));
    EXPECT_EQ(ProjectMediaBrowser::channelText(6), QStringLiteral("6 channels"));

    // "/a/bc" is not inside "/a/b"; the folder itself is.
    EXPECT_TRUE(ProjectMediaBrowser::isInside(QStringLiteral("/a/b/c.wav"), QStringLiteral("/a/b")));
    EXPECT_TRUE(ProjectMediaBrowser::isInside(QStringLiteral("/a/b"), QStringLiteral("/a/b")));
    EXPECT_FALSE(ProjectMediaBrowser::isInside(QStringLiteral("/a/bc/d.wav"), QStringLiteral("/a/b")));
    EXPECT_FALSE(ProjectMediaBrowser::isInside(QStringLiteral("/a/b/c.wav"), QString()));
    EXPECT_EQ(ProjectMediaBrowser::normalizePath(QStringLiteral("/a//b/./c/../d/")), QStringLiteral("/a/b/d"));
    EXPECT_EQ(ProjectMediaBrowser::normalizePath(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(ProjectMediaBrowser::normalizePath(QString()), QString());
}

TEST(ProjectMediaBrowserTexts, BitDepthsComeFromTheFileWhenItCanBeRead)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("bits"));
    const QString wav = folder + QStringLiteral("/pcm16.wav");
    ASSERT_TRUE(SessionTestSupport::writeWav(wav.toStdString(), 1, 100));
    // The file's own 16 bits win over the code; a file that cannot be read gives the code's name.
    EXPECT_EQ(ProjectMediaBrowser::bitDepthText(wav, 2), QStringLiteral("16 bit"));
    EXPECT_EQ(ProjectMediaBrowser::bitDepthText(folder + QStringLiteral("/none.wav"), 1), QStringLiteral("24 bit"));
    EXPECT_EQ(ProjectMediaBrowser::bitDepthText(folder + QStringLiteral("/none.wav"), 7), QString());
    // 32 bits of a FLAC file are integers; of a WAV file that libsndfile reads as integers too.
    EXPECT_EQ(ProjectMediaBrowser::bitsText(QStringLiteral("/x/a.FLAC"), 32), QStringLiteral("32 bit"));
    EXPECT_EQ(ProjectMediaBrowser::bitsText(folder + QStringLiteral("/none.wav"), 32), QStringLiteral("32 bit float"));
    EXPECT_EQ(ProjectMediaBrowser::bitsText(wav, 64), QStringLiteral("64 bit float"));
    EXPECT_EQ(ProjectMediaBrowser::bitsText(wav, 8), QStringLiteral("8 bit"));
    EXPECT_EQ(ProjectMediaBrowser::bitsText(wav, 0), QString());
}

TEST_F(ProjectMediaBrowserTest, ANewRecordingListsItsTemporaryFiles)
{
    FileSession* session = newSession();
    ASSERT_TRUE(SessionTestSupport::recordFrames(*session->getImplementation(), 0, 4800));
    ProjectMediaBrowser& dialog = open(session);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Project Media"));
    EXPECT_EQ(dialog.m_docPath->toolTip(), QStringLiteral("not saved yet"));
    EXPECT_EQ(dialog.m_docStorage->text(), QStringLiteral("media file \u00B7 modified"));
    const std::vector<Row> list = rows();
    ASSERT_FALSE(list.empty());
    for (const Row& row : list) {
        EXPECT_EQ(row.group, QStringLiteral("Temporary session files")) << row.name.toStdString();
        EXPECT_TRUE(row.start.isEmpty()) << "one track: no start texts";
        EXPECT_FALSE(row.size.isEmpty());
    }
    EXPECT_EQ(browser->model->item(0)->toolTip(),
              QStringLiteral("Created by this session and removed when it is closed. Saving as a project keeps their "
                             "content."));
    // The first file is current and its path shown.
    ASSERT_NE(dialog.currentEntry(), nullptr);
    EXPECT_EQ(dialog.m_selectedPath->toolTip(), QDir::toNativeSeparators(dialog.currentEntry()->path));
    EXPECT_TRUE(dialog.m_revealButton->isEnabled());
}

TEST_F(ProjectMediaBrowserTest, ASavedWavFileIsOneExternalFile)
{
    FileSession* session = openWav("voice.wav");
    ProjectMediaBrowser& dialog = open(session);

    EXPECT_EQ(dialog.m_docName->text(), QStringLiteral("voice.wav"));
    EXPECT_EQ(dialog.m_docPath->toolTip(), QDir::toNativeSeparators(folder));
    EXPECT_EQ(dialog.m_docStorage->text(), QStringLiteral("media file \u00B7 unmodified"));
    EXPECT_EQ(dialog.m_docFormat->text(), QStringLiteral("44100 Hz \u00B7 16 bit \u00B7 mono"));
    EXPECT_EQ(dialog.m_docLength->text(), QStringLiteral("1.0s \u00B7 %1 frames").arg(QLocale().toString(44100)));

    const std::vector<Row> list = rows();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].group, QStringLiteral("External files"));
    EXPECT_EQ(list[0].name, QStringLiteral("voice.wav"));
    EXPECT_EQ(list[0].format, QStringLiteral("44100 Hz \u00B7 16 bit \u00B7 mono"));
    EXPECT_EQ(list[0].size, ProjectMediaBrowser::sizeText(QFileInfo(file("voice.wav")).size()));
    EXPECT_TRUE(list[0].start.isEmpty());
    EXPECT_EQ(nameItem(0)->toolTip(), QDir::toNativeSeparators(file("voice.wav")));

    // The file is current: its path, its description and both buttons.
    ASSERT_NE(dialog.currentEntry(), nullptr);
    EXPECT_EQ(dialog.m_selectedPath->toolTip(), QDir::toNativeSeparators(file("voice.wav")));
    if (!QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()) {
        EXPECT_TRUE(dialog.m_mediaInfo->toPlainText().contains(QStringLiteral("44100 Hz")))
            << dialog.m_mediaInfo->toPlainText().toStdString();
    }
    EXPECT_TRUE(dialog.m_revealButton->isEnabled());
    EXPECT_TRUE(dialog.m_copyPathButton->isEnabled());

    // Copy Path puts the path on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dialog.m_copyPathButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(file("voice.wav")));

    // A group row or an "Audio" row as current row is no file.
    dialog.m_mediaList->setCurrentIndex(browser->model->item(0)->index());
    expectNoSelection();
    dialog.m_mediaList->setCurrentIndex(browser->model->item(0)->child(0)->index());
    expectNoSelection();
    select(0);
    EXPECT_TRUE(dialog.m_copyPathButton->isEnabled());

    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        dialog.resize(900, 620);
        dialog.grab().save(QDir(dir).filePath(QStringLiteral("project-media.png")));
    }
}

TEST_F(ProjectMediaBrowserTest, AProjectListsItsOwnFilesUnderItsName)
{
    FileSession* source = openWav("take.wav");
    const QString project = file("take.lmproj");
    ASSERT_TRUE(source->saveProject(project.toStdString(), nullptr, false));
    FileSession* session = newSession();
    ASSERT_TRUE(session->openProject(project.toStdString(), nullptr));
    ProjectMediaBrowser& dialog = open(session);

    EXPECT_EQ(dialog.m_docName->text(), QStringLiteral("take.lmproj"));
    EXPECT_EQ(dialog.m_docPath->toolTip(), QDir::toNativeSeparators(folder));
    EXPECT_TRUE(dialog.m_docStorage->text().startsWith(QStringLiteral("project bundle \u00B7 ")))
        << dialog.m_docStorage->text().toStdString();
    const std::vector<Row> list = rows();
    ASSERT_FALSE(list.empty());
    bool inProject = false;
    for (const Row& row : list) {
        if (row.group != QStringLiteral("Files in the project"))
            continue;
        inProject = true;
        const MediaEntry& entry = dialog.entries[row.entry];
        ASSERT_TRUE(entry.path.startsWith(project + QLatin1Char('/'))) << entry.path.toStdString();
        // Shown from the project folder's own name on.
        EXPECT_EQ(nameItem(row.entry)->toolTip(),
                  QDir::toNativeSeparators(QStringLiteral("take.lmproj") + entry.path.mid(project.size())));
    }
    EXPECT_TRUE(inProject);
    EXPECT_EQ(browser->model->item(0)->text(), QStringLiteral("Files in the project"));
    EXPECT_EQ(browser->model->item(0)->toolTip(), QStringLiteral("Stored inside take.lmproj and copied with it."));
    EXPECT_TRUE(dialog.m_selectedPath->toolTip().startsWith(QDir::toNativeSeparators(QStringLiteral("take.lmproj/"))));
}

TEST_F(ProjectMediaBrowserTest, AnM4aFileIsOneSourceEntryReadThroughADecodedCopy)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        SKIP_OR_FAIL_WITHOUT("ffmpeg") << "no ffmpeg";
    const QString m4a = file("tone.m4a");
    QProcess encoder;
    encoder.start(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                           QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1"),
                           QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                           m4a});
    ASSERT_TRUE(encoder.waitForFinished(60000));
    ASSERT_EQ(encoder.exitCode(), 0) << encoder.readAllStandardError().toStdString();

    FileSession* session = newSession();
    ASSERT_TRUE(session->openFile(m4a.toStdString(), nullptr, std::string()));
    ProjectMediaBrowser& dialog = open(session);

    const std::vector<Row> list = rows();
    ASSERT_EQ(list.size(), 1u) << "the decoded copy stands behind the source entry";
    EXPECT_EQ(list[0].group, QStringLiteral("External files"));
    EXPECT_EQ(list[0].name, QStringLiteral("tone.m4a"));
    EXPECT_TRUE(list[0].format.startsWith(QStringLiteral("44100 Hz"))) << list[0].format.toStdString();
    EXPECT_TRUE(list[0].format.endsWith(QStringLiteral("mono"))) << list[0].format.toStdString();
    EXPECT_TRUE(dialog.entries[0].decodedCopy);
    EXPECT_EQ(nameItem(0)->toolTip(),
              QDir::toNativeSeparators(m4a) +
                  QStringLiteral("\nThe analyzer reads this file through a decoded copy in the conversion cache."));
    EXPECT_TRUE(dialog.m_mediaInfo->toPlainText().contains(QStringLiteral("aac"), Qt::CaseInsensitive))
        << dialog.m_mediaInfo->toPlainText().toStdString();
}

TEST_F(ProjectMediaBrowserTest, TwoTracksShowWhereEachStarts)
{
    FileSession* session = openWav("voice.wav");
    const std::string second = file("egg.wav").toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(second, 1, 22050, SessionTestSupport::testSample, 22050));
    FileSessionImplementation* doc = session->getImplementation();
    ASSERT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(second, true, nullptr, nullptr, nullptr, nullptr));
    doc->setupReferenceTrack();
    doc->setSourcePaths(file("voice.wav").toStdString(), second);
    session->updateChannelLayout();
    ASSERT_TRUE(session->moveTracks(2, 441));
    ProjectMediaBrowser& dialog = open(session);

    const std::vector<Row> list = rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, QStringLiteral("voice.wav"));
    EXPECT_EQ(list[1].name, QStringLiteral("egg.wav"));
    EXPECT_EQ(list[0].start, session->getTrackOffsetText(1));
    EXPECT_EQ(list[1].start, session->getTrackOffsetText(2));
    EXPECT_FALSE(list[1].start.isEmpty());
    EXPECT_NE(list[0].start, list[1].start);
    // The reference track's format has no bit depth.
    EXPECT_EQ(list[1].format, QStringLiteral("22050 Hz \u00B7 mono"));
    EXPECT_EQ(dialog.m_docStorage->text(), QStringLiteral("media file \u00B7 modified \u00B7 will be saved as a project"));
    QStandardItem* audio = browser->model->item(0)->child(0);
    EXPECT_TRUE(audio->child(1, 3)->toolTip().startsWith(QStringLiteral("Where this stream's content begins")));
}

TEST_F(ProjectMediaBrowserTest, ADeletedFileIsMissingAndCannotBeShown)
{
    FileSession* session = openWav("voice.wav");
    ASSERT_TRUE(QFile::remove(file("voice.wav")));
    ProjectMediaBrowser& dialog = open(session);

    const std::vector<Row> list = rows();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].group, QStringLiteral("Missing files"));
    EXPECT_EQ(list[0].name, QStringLiteral("voice.wav"));
    EXPECT_TRUE(list[0].size.isEmpty());
    ASSERT_NE(dialog.currentEntry(), nullptr);
    EXPECT_TRUE(dialog.m_mediaInfo->toPlainText().isEmpty());
    EXPECT_FALSE(dialog.m_revealButton->isEnabled());
    EXPECT_TRUE(dialog.m_copyPathButton->isEnabled());
}

TEST_F(ProjectMediaBrowserTest, ShowInFolderHandsTheFileToTheFileManager)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !QDBusConnection::sessionBus().isConnected())
        SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no session bus";
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.start());
    FileSession* session = openWav("it's a take.wav");
    ProjectMediaBrowser& dialog = open(session);
    ASSERT_TRUE(dialog.m_revealButton->isEnabled());

    dialog.m_revealButton->click();
    const QStringList uris = fileManager.shownUris();
    ASSERT_EQ(uris.size(), 1);
    EXPECT_EQ(QUrl(uris[0]).toLocalFile(), file("it's a take.wav"));
}

} // namespace ProjectMediaBrowserTests
