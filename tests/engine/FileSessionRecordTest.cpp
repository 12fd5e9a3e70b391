// The session record: what a document writes into the marker database while it is open (the
// SessionData XML at every change, its files), that a two-track document is recorded in full, and
// the restore from a record with the files it refuses: missing files, temporary files a running
// instance uses, and block lists that read released files; and that a record calling one of the
// user's files temporary never makes the restored document remove it.
#include "SessionTestSupport.h"

#include "MarkerDBOpenTestSupport.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/IO.h"
#include "core/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace SessionTestSupport;
using MarkerDBTestSupport::openRaw;
using MarkerDBTestSupport::rows;

namespace FileSessionRecordTests {

class SessionRecord : public SessionFixture
{
protected:
    void SetUp() override { startEngine(true); }

    /// The session row of a document: fullpath, xml, is_modified, loadedfilenum, recordedfilenum,
    /// recordedfilesize, restore_attempts.
    std::vector<std::string> sessionRow(int64_t id) const
    {
        auto raw = openRaw(databasePath);
        const auto found = rows(*raw, "SELECT fullpath, xml, is_modified, loadedfilenum, recordedfilenum, "
                                      "recordedfilesize, restore_attempts FROM app_sessions WHERE session_id=" +
                                          std::to_string(id));
        return found.empty() ? std::vector<std::string>{} : found.front();
    }

    /// The file rows of a document: filenumber, fullpath, writeable, is_temp.
    MarkerDBTestSupport::Rows fileRows(int64_t id) const
    {
        auto raw = openRaw(databasePath);
        return rows(*raw, "SELECT filenumber, fullpath, writeable, is_temp FROM app_files WHERE session_id=" +
                              std::to_string(id) + " ORDER BY filenumber");
    }

    /// An opened mono file with a take recorded behind it: the take's file is temporary.
    FileSession* recordedDocument(const std::string& file)
    {
        EXPECT_TRUE(writeWav(file, 1, 9600));
        FileSession* session = openDocument(file);
        EXPECT_TRUE(recordFrames(*session->getImplementation(), 9600, 4800));
        return session;
    }

    /// The temporary file of a document's recording.
    static std::string takeFile(FileSession* session)
    {
        FileManager* track = session->getImplementation()->getPrimaryTrack();
        return IO::absoluteFilePath(track->fileName(track->getRecordingFileKey()));
    }

    /// A session record of a run that crashed (an instance no process shows alive) with the
    /// state of `from`'s record and the listed files.
    int64_t crashedRecord(FileSession* from, const std::vector<MarkerDB::SessionFile>& files)
    {
        MarkerDB& database = *engine->getMarkerDB();
        const std::vector<std::string> row = sessionRow(from->getImplementation()->getSessionRecordId());
        const int64_t instance = database.openNewAppInstance();
        const int64_t session = database.openFileSession(instance);
        database.updateFileSession(session, true, row[0].c_str(), nullptr, 0, 0, 0);
        database.updateFileSession(session, true, nullptr, row[1].c_str(), std::stoi(row[3]), std::stoi(row[4]),
                                   std::stoi(row[5]));
        for (const MarkerDB::SessionFile& file : files)
            database.openAppFile(session, file.fileNumber, file.isTemp, file.isTemp, file.path.c_str());
        return session;
    }
};

TEST_F(SessionRecord, ANeverEditedDocumentIsRecordedWithItsFileAndAnEditIsRecordedAtOnce)
{
    const std::string file = path("take.wav");
    ASSERT_TRUE(writeWav(file, 1, 9600));
    FileSession* session = openDocument(file);
    FileSessionImplementation* doc = session->getImplementation();
    const int64_t id = doc->getSessionRecordId();
    ASSERT_GT(id, 0);

    std::vector<std::string> row = sessionRow(id);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0], file);
    EXPECT_EQ(row[2], "0");
    EXPECT_EQ(row[3], "0") << "the loaded file";
    EXPECT_EQ(fileRows(id), (MarkerDBTestSupport::Rows{{"0", file, "0", "0"}}));

    // The record's XML: the block list first, then the sliders.
    XmlDocument xml = XmlDocument::parse(row[1]);
    ASSERT_EQ(xml.root().name(), "SessionData");
    EXPECT_TRUE(xml.root().findAttribute("releaseVersion").isNull());
    ASSERT_GE(xml.root().childCount(), 2u);
    EXPECT_EQ(xml.root().childAt(0).toElement().name(), "Data");
    EXPECT_EQ(xml.root().childAt(1).toElement().name(), "SliderData");

    // One edit: the record says modified and holds the edited block list, which reads back.
    deleteFrames(*doc, FrameRange(1000, 3000));
    row = sessionRow(id);
    EXPECT_EQ(row[2], "1");
    DataManager readBack(nullptr);
    readBack.readXML(XmlDocument::parse(row[1]).root().findChild("Data"));
    EXPECT_EQ(readBack.getDocument(), doc->getPrimaryTrack()->getDataManager()->getDocument());
    EXPECT_EQ(readBack.getDocument().blocks.size(), 2u);
    EXPECT_EQ(readBack.getDocument().endFrame, 7600);
}

TEST_F(SessionRecord, ATakeIsRecordedWithItsTemporaryFileAndSize)
{
    FileSession* session = recordedDocument(path("take.wav"));
    const int64_t id = session->getImplementation()->getSessionRecordId();
    const std::vector<std::string> row = sessionRow(id);
    EXPECT_EQ(row[4], "1") << "the recording file";
    EXPECT_EQ(row[5], "4800");
    const auto files = fileRows(id);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], (std::vector<std::string>{"1", takeFile(session), "1", "1"}));
}

TEST_F(SessionRecord, TheSessionOfAnAutomaticRecordingIsNeverRecordedAsModified)
{
    FileSession* session = newDocument();
    FileSessionImplementation* doc = session->getImplementation();
    doc->setSuppressModified(true);
    ASSERT_TRUE(recordFrames(*doc, 0, 4800));
    EXPECT_EQ(sessionRow(doc->getSessionRecordId())[2], "0");
    EXPECT_FALSE(session->isModified());
}

TEST_F(SessionRecord, ATwoTrackDocumentIsRecordedInFull)
{
    const std::string primary = path("primary.wav");
    const std::string reference = path("reference.wav");
    ASSERT_TRUE(writeWav(primary, 1, 9600));
    ASSERT_TRUE(writeWav(reference, 1, 4800));
    FileSession* session = openDocument(primary);
    FileSessionImplementation* doc = session->getImplementation();
    ASSERT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr, nullptr));
    doc->setupReferenceTrack();
    doc->setSourcePaths(primary, reference);
    ASSERT_TRUE(session->moveTracks(2, 500));

    const int64_t id = doc->getSessionRecordId();
    const std::vector<std::string> row = sessionRow(id);
    XmlDocument xml = XmlDocument::parse(row[1]);
    XmlElement track = xml.root().findChild("ReferenceTrack");
    ASSERT_FALSE(track.isNull()) << row[1];
    std::string recordedPath;
    getXmlNonEmptyString(recordedPath, track, "path");
    EXPECT_EQ(recordedPath, reference);
    DataManager referenceData(nullptr);
    referenceData.readXML(track.findChild("Data"));
    EXPECT_EQ(referenceData.getDocument(), doc->getReferenceTrack()->getDataManager()->getDocument());
    XmlElement offset = xml.root().findChild("TrackOffsets").findChild("Offset");
    int role = 0, frames = 0;
    getXmlInt(role, offset, "role");
    getXmlInt(frames, offset, "frames");
    EXPECT_EQ(role, 2);
    EXPECT_EQ(frames, 500);
    // The reference track's files have rows of their own.
    const auto files = fileRows(id);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], (std::vector<std::string>{std::to_string(FileSessionImplementation::referenceFileNumberBase),
                                                  reference, "0", "0"}));
}

TEST_F(SessionRecord, ANormalEndLeavesNoSessionRows)
{
    recordedDocument(path("take.wav"));
    engine.reset();
    auto raw = openRaw(databasePath);
    EXPECT_EQ(raw->executeInt("SELECT COUNT(*) FROM app_sessions;"), 0);
    EXPECT_EQ(raw->executeInt("SELECT COUNT(*) FROM app_files;"), 0);
}

TEST_F(SessionRecord, ARestoreWhoseFilesWereDeletedFailsAndLeavesAnEmptyDocument)
{
    const std::string file = path("take.wav");
    FileSession* original = recordedDocument(file);
    const int64_t crashed = crashedRecord(original, {{0, file, false}, {1, path("gone.wav"), true}});

    FileSession* restored = newDocument();
    EXPECT_FALSE(restored->restoreSession(crashed, nullptr));
    EXPECT_TRUE(restored->getImplementation()->isEmptyDocument());
    EXPECT_EQ(restored->getImplementation()->getPrimaryTrack()->getFrameCount(), 0);
    EXPECT_FALSE(sessionRow(crashed).empty()) << "a failed restore leaves the record to the caller";
}

TEST_F(SessionRecord, ARestoreNeverTakesATemporaryFileThatARunningInstanceUses)
{
    const std::string file = path("take.wav");
    FileSession* running = recordedDocument(file);
    const std::string take = takeFile(running);
    const std::vector<short> before = trackSamples(*running->getImplementation()->getPrimaryTrack());
    const std::vector<MarkerDB::SessionFile> files = {{0, file, false}, {1, take, true}};

    // A record of a crashed run that lists this run's take: restoring it would let the restored
    // document delete the take when it closes.
    FileSession* restored = newDocument();
    EXPECT_FALSE(restored->restoreSession(crashedRecord(running, files), nullptr));
    EXPECT_FALSE(messages().filter(QStringLiteral("belongs to a running instance")).isEmpty());
    engine->closeFileSession(restored);

    // The same from another run, while this run is alive in the process table.
    const int64_t crashed = crashedRecord(running, files);
    {
        ProcessTable alive(engine->getAppInstanceId(), false, true);
        std::unique_ptr<AppEngine> other = nextRun();
        FileSession* attempt = other->createFileSession(true, nullptr, nullptr);
        EXPECT_FALSE(attempt->restoreSession(crashed, nullptr));
        other.reset(); // closing the failed document must not touch the take
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(take)));
    EXPECT_EQ(trackSamples(*running->getImplementation()->getPrimaryTrack()), before);
}

TEST_F(SessionRecord, ARestoreRefusesBlockListsThatReadReleasedFiles)
{
    const std::string file = path("take.wav");
    FileSession* original = recordedDocument(file);
    // The record's block list reads the take (file 1), but the take is no longer listed.
    const int64_t crashed = crashedRecord(original, {{0, file, false}});
    FileSession* restored = newDocument();
    EXPECT_FALSE(restored->restoreSession(crashed, nullptr));
    EXPECT_FALSE(messages().filter(QStringLiteral("which was released")).isEmpty());
    EXPECT_TRUE(restored->getImplementation()->isEmptyDocument());
}

TEST_F(SessionRecord, AnAbandonedTwoTrackDocumentComesBackWithBothTracksAndTheirOffsets)
{
    const std::string primary = path("primary.wav");
    const std::string reference = path("reference.wav");
    ASSERT_TRUE(writeWav(primary, 1, 9600));
    ASSERT_TRUE(writeWav(reference, 1, 4800, [](int f, int c) { return short(testSample(f, c) / 2); }));
    FileSession* session = openDocument(primary);
    FileSessionImplementation* doc = session->getImplementation();
    ASSERT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr, nullptr));
    doc->setupReferenceTrack();
    ASSERT_TRUE(session->moveTracks(2, -700)); // the primary track moves 700 frames later
    deleteFrames(*doc, FrameRange(2000, 2100));
    const std::vector<short> primaryBefore = trackSamples(*doc->getPrimaryTrack());
    const std::vector<short> referenceBefore = trackSamples(*doc->getReferenceTrack());
    const int64_t record = doc->getSessionRecordId();

    // The run ends without closing anything (its objects are abandoned, as in a crash).
    (void)engine.release();
    std::unique_ptr<AppEngine> next = nextRun();
    FileSession* restored = next->createFileSession(true, nullptr, nullptr);
    ASSERT_TRUE(restored->restoreSession(record, nullptr));
    FileSessionImplementation* back = restored->getImplementation();
    ASSERT_EQ(back->getTrackCount(), 2);
    EXPECT_EQ(back->getTrackOffset(2), -700);
    EXPECT_EQ(back->getPrimaryTrack()->getDataManager()->getLeadIn(), 700);
    EXPECT_EQ(trackSamples(*back->getPrimaryTrack()), primaryBefore);
    EXPECT_EQ(trackSamples(*back->getReferenceTrack()), referenceBefore);
    EXPECT_TRUE(back->isModified());
    EXPECT_TRUE(sessionRow(record).empty()) << "the old record is gone";
    EXPECT_EQ(sessionRow(back->getSessionRecordId())[6], "0") << "the restore finished";
    next.reset();
}

TEST_F(SessionRecord, ACancelledRestoreKeepsTheCrashedTake)
{
    FileSession* crashedDocument = recordedDocument(path("take.wav"));
    const std::string take = takeFile(crashedDocument);
    const int64_t record = crashedDocument->getImplementation()->getSessionRecordId();
    (void)engine.release(); // the run ends without closing anything

    class Cancel : public WaveViewLoadListener
    {
    public:
        bool isLoadCanceled() override { return true; }
        bool onLoadProgress(double) override { return false; }
    } cancel;
    std::unique_ptr<AppEngine> next = nextRun();
    FileSession* restored = next->createFileSession(true, nullptr, nullptr);
    EXPECT_FALSE(restored->restoreSession(record, &cancel));
    next->closeFileSession(restored);
    next.reset();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(take))) << "the user's take survives a cancelled restore";
}

namespace {

QByteArray fileBytes(const std::string& file)
{
    QFile in(QString::fromStdString(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

/// A record of a crashed run without SessionData that lists `listed` as its temporary file 0, the
/// document's path being that file: the restore reads the whole file as the document.
int64_t recordListingTemporary(MarkerDB& database, const std::string& listed)
{
    const int64_t session = database.openFileSession(database.openNewAppInstance());
    database.updateFileSession(session, true, listed.c_str(), nullptr, 0, 0, 0);
    database.openAppFile(session, 0, true, true, listed.c_str());
    return session;
}

} // namespace

// Rows of a damaged or foreign record that call one of the user's files temporary, directly or
// through a link, a linked folder or a "../" path, or that name another user's file: the restored
// document reads the file and leaves it as it was when it closes. A real temporary file of the
// program's own folder still goes.
TEST_F(SessionRecord, ARestoredDocumentRemovesOnlyTheProgramsOwnTemporaryFiles)
{
    FileSession* crashedDocument = recordedDocument(path("take.wav"));
    const std::string take = takeFile(crashedDocument);
    const QString store = QFileInfo(QString::fromStdString(take)).absolutePath();
    const QString temporary = QFileInfo(store).absolutePath(); // the recording temp folder itself
    (void)engine.release(); // the run ends without closing anything

    const QString music = QDir::homePath() + QStringLiteral("/Music");
    ASSERT_TRUE(QDir().mkpath(music));
    const std::string song = (music + QStringLiteral("/song.wav")).toStdString();
    ASSERT_TRUE(QFile::link(QString::fromStdString(song), temporary + QStringLiteral("/link.wav")));
    ASSERT_TRUE(QFile::link(music, temporary + QStringLiteral("/music")));
    // From the temp folder up to the root, then down to the song.
    QString up;
    for (int i = QDir::cleanPath(temporary).count(QLatin1Char('/')); i > 0; --i)
        up += QStringLiteral("../");
    const std::string dotted = (store + QStringLiteral("/../") + up).toStdString() + song.substr(1);

    struct Row
    {
        const char* what;
        std::string listed;
        std::string target;
        bool removed;
    };
    std::vector<Row> table = {
        {"a file in the user's home", song, song, false},
        {"a link in the temp folder to it", (temporary + QStringLiteral("/link.wav")).toStdString(), song, false},
        {"a path through a linked folder", (temporary + QStringLiteral("/music/song.wav")).toStdString(), song, false},
        {"a ../ path out of the temp folder", dotted, song, false},
        {"the crashed take in the temp folder", take, take, true},
    };
    // Another user's file, in a folder of theirs inside the temp folder and in one outside.
    std::vector<std::string> foreignFolders;
    if (TestEnv::runningAsRoot()) {
        for (const QString& folder : {temporary + QStringLiteral("/theirs"), QDir::homePath() + QStringLiteral("/../theirs")}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            foreignFolders.push_back(QDir::cleanPath(folder).toStdString());
            const std::string file = foreignFolders.back() + "/theirs.wav";
            table.push_back({"another user's file", file, file, false});
        }
    }

    std::unique_ptr<AppEngine> next = nextRun();
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.what) + ": " + row.listed);
        if (row.target != take) {
            ASSERT_TRUE(writeWav(row.target, 1, 4800));
            for (const std::string& folder : foreignFolders) {
                ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
                ::chown((folder + "/theirs.wav").c_str(), 65534, 65534);
            }
        }
        const QByteArray before = fileBytes(row.target);
        ASSERT_FALSE(before.isEmpty());

        FileSession* restored = next->createFileSession(true, nullptr, nullptr);
        ASSERT_TRUE(restored->restoreSession(recordListingTemporary(*next->getMarkerDB(), row.listed), nullptr));
        EXPECT_GT(restored->getImplementation()->getPrimaryTrack()->getFrameCount(), 0);
        next->closeFileSession(restored);

        if (row.removed) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(row.target)));
        } else {
            EXPECT_EQ(fileBytes(row.target), before) << "the file must be intact after the document closed";
        }
    }
    next.reset();
}

} // namespace FileSessionRecordTests
