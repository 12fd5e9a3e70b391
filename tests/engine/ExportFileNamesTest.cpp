// The output folder and file name an export takes from its record and the recording, the name a
// new recording offers, the export-folder fallback with its log lines, and the file-name part of
// the saved form.
#include "SessionTestSupport.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "Engine/export/ExportFileNames.h"
#include "Engine/export/ExportFolders.h"
#include "Engine/export/VideoExportOptions.h"
#include "Engine/session/FileSession.h"

#include "core/SystemLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ExportFileNamesTests {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(ExportFileNamesContext, FromPathTakesFolderAndCompleteBaseName)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("ctx"));
    const ExportFileNames::ExportContext withFolder(dir + QStringLiteral("/Take 3.wav"), QStringLiteral("/fallback"));
    EXPECT_EQ(withFolder.folder, dir + QStringLiteral("/"));
    EXPECT_EQ(withFolder.baseName, "Take 3");
    EXPECT_EQ(withFolder.defaultFolder, "/fallback");
    EXPECT_EQ(withFolder.nameSuffix(), "");

    const ExportFileNames::ExportContext bare(QStringLiteral("song.v2.flac"), QStringLiteral("/fallback/"));
    EXPECT_EQ(bare.folder, "/fallback/") << "a name without a folder part uses the default folder";
    EXPECT_EQ(bare.baseName, "song.v2");

    const ExportFileNames::ExportContext none(static_cast<FileSession*>(nullptr));
    EXPECT_TRUE(none.folder.isEmpty() && none.baseName.isEmpty() && none.defaultFolder.isEmpty());
}

TEST(ExportFileNamesPaths, RecordingOrStoredNameAndFolder)
{
    const QString recordingDir = TestEnv::makeTempDir(QStringLiteral("rec"));
    const QString exportDir = TestEnv::makeTempDir(QStringLiteral("out"));
    const ExportFileNames::ExportContext context(recordingDir + QStringLiteral("/Take 3.wav"), exportDir);

    Options::VideoExportOptions record;
    EXPECT_EQ(record.fileNameFor(context), "Take 3.mp4");
    EXPECT_EQ(record.filePathFor(context), recordingDir + QStringLiteral("/Take 3.mp4"));
    EXPECT_EQ(record.baseNameFor(context), "Take 3");

    record.useRecordingFilename = false;
    record.useRecordingFolder = false;
    record.setExportPath(exportDir);
    record.setBaseName(QStringLiteral("lesson.mov"));
    EXPECT_EQ(record.getBaseName(), "lesson.mp4") << "a short extension is replaced when stored";
    EXPECT_EQ(record.baseNameFor(context), "lesson");
    EXPECT_EQ(record.outputFolder(context), exportDir + QStringLiteral("/"));
    EXPECT_EQ(record.filePathFor(context), exportDir + QStringLiteral("/lesson.mp4"));

    touch(exportDir + QStringLiteral("/lesson.mp4"));
    EXPECT_EQ(record.numberedFilePath(context, false), exportDir + QStringLiteral("/lesson_1.mp4"));

    ExportFileNames untyped;
    untyped.useRecordingFolder = false;
    untyped.setExportPath(exportDir);
    EXPECT_EQ(untyped.fileNameFor(context), "Take 3") << "no suffix: no dot either";
}

TEST(ExportFileNamesPaths, OutputFolderIsCreatedOrReportedUnusable)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("mk"));
    Options::VideoExportOptions record;
    record.useRecordingFolder = false;
    record.setExportPath(root + QStringLiteral("/new/deeper"));
    const ExportFileNames::ExportContext context(QStringLiteral("take.wav"), root);
    EXPECT_FALSE(record.hasUsableTarget()) << "the export folder does not exist yet";
    EXPECT_TRUE(record.createOutputFolder(context));
    EXPECT_TRUE(QDir(root + QStringLiteral("/new/deeper")).exists());
    EXPECT_TRUE(record.hasUsableTarget());
    EXPECT_EQ(record.numberedFilePath(context, true), root + QStringLiteral("/new/deeper/take.mp4"));

    record.useRecordingFilename = false;
    record.setBaseName(QStringLiteral(".mp4"));
    EXPECT_TRUE(record.getBaseName().isEmpty());
    EXPECT_FALSE(record.hasUsableTarget()) << "no name to use";
}

using ExportFolderSession = SessionTestSupport::SessionFixture;

TEST(ExportFolders, FallbackIsLoggedOnlyWhenSomethingWasRequested)
{
    const QString usable = TestEnv::makeTempDir(QStringLiteral("fb"));
    {
        LogCapture log;
        EXPECT_EQ(resolveExportFolder(QString(), usable), usable);
        EXPECT_FALSE(log.text().contains(QStringLiteral("Export folder"))) << log.text().toStdString();
    }
    {
        LogCapture log;
        EXPECT_EQ(resolveExportFolder(QStringLiteral("/Applications/Tools"), usable), usable);
        EXPECT_TRUE(log.lines().contains(QStringLiteral(
            "Export folder '/Applications/Tools' is unusable (missing, not writable, or inside the application) - "
            "falling back.")))
            << log.text().toStdString();
    }
    {
        LogCapture log;
        const QString documents = documentsFolder();
        EXPECT_EQ(resolveExportFolder(QStringLiteral("/Applications/X"), QStringLiteral("/Applications")), documents);
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("No usable export folder (requested '/Applications/X', fallback '/Applications') - exporting to "
                           "'%1' instead.")
                .arg(documents)))
            << log.text().toStdString();
    }
}

TEST(ExportFolders, ApplicationFoldersAreRefusedButLookalikeSiblingsAreNot)
{
    const QString usable = TestEnv::makeTempDir(QStringLiteral("usable"));
    const QString root = TestEnv::makeTempDir(QStringLiteral("own"));
    const QString own = root + QStringLiteral("/Lumarel");
    const QString sibling = root + QStringLiteral("/LumarelData");
    ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/exports")));
    ASSERT_TRUE(QDir().mkpath(sibling));
    setBundlePath(own);
    EXPECT_EQ(resolveExportFolder(own, usable), usable) << "the program's own folder";
    EXPECT_EQ(resolveExportFolder(own + QStringLiteral("/exports"), usable), usable);
    EXPECT_EQ(resolveExportFolder(sibling, usable), sibling) << "a name that only begins alike";
    setBundlePath(QString());
}

// A new recording without a file of its own offers its whole name, dots included, with the export's
// suffix: added once, never a second time when the name already ends with it in any case.
TEST_F(ExportFolderSession, NewRecordingNameGetsTheSuffixOnce)
{
    FileSession* session = newDocument();
    ASSERT_TRUE(session->getFilePath().empty());
    const struct {
        const char* name;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {"tone [tone]", "wav", "tone [tone].wav"},
        {"tone [tone].wav", "wav", "tone [tone].wav"},
        {"tone [tone].WAV", "wav", "tone [tone].WAV"},
        {"Take 1.5", "flac", "Take 1.5.flac"},
        {"tone.wav", "flac", "tone.wav.flac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->setFileName(c.name);
        EXPECT_EQ(fileNameForSession(session, QString(), true, QString::fromLatin1(c.suffix)).toStdString(),
                  c.expected);
    }
}

TEST(ExportFileNamesXml, SwitchesReadOnlyExactTrueAndEmptyTextsKeepTheValue)
{
    Options::VideoExportOptions record;
    record.setExportPath(QStringLiteral("/keep"));
    ASSERT_TRUE(record.loadFromString(
        "<VideoExport exportPath=\"\" baseName=\"clip.mp4\" makeNamesUnique=\"True\" useRecordingFilename=\"\"/>"));
    EXPECT_EQ(record.getExportPath(), "/keep");
    EXPECT_EQ(record.getBaseName(), "clip.mp4");
    EXPECT_FALSE(record.makeNamesUnique);
    EXPECT_TRUE(record.useRecordingFilename);
    EXPECT_TRUE(record.useRecordingFolder);

    std::string text;
    record.saveToString(text, false);
    const auto at = [&text](const char* name) { return text.find(name); };
    EXPECT_LT(at("exportPath="), at("baseName="));
    EXPECT_LT(at("baseName="), at("makeNamesUnique="));
    EXPECT_LT(at("makeNamesUnique="), at("useRecordingFilename="));
    EXPECT_LT(at("useRecordingFilename="), at("useRecordingFolder="));
    EXPECT_LT(at("useRecordingFolder="), at("resolution=")) << "the file-name part comes first: " << text;
}

} // namespace ExportFileNamesTests
