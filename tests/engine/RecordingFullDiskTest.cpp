// A take that fills the disk: the engine leaves the recording state at once, says why in the log
// (and to the user), and keeps what reached the disk as the take, sample for sample. With room
// again, a run that ends abruptly afterwards leaves that take restorable by the next start. The
// disk is a 1 MiB tmpfs over the program's recording folder, mounted in a private mount namespace
// of a child process (skipped where mounting is not allowed).
#include "HandRecording.h"
#include "SessionTestSupport.h"
#include "common/ChildRun.h"
#include "common/ZeroFill.h"

#include "Engine/session/CrashedSessionRestore.h"
#include "common/ChildEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

using namespace SessionTestSupport;

namespace RecordingFullDiskTests {

const char* const childVariable = "LUMAREL_RECORDING_FULL_DISK_CHILD";

class EngineDocuments : public CrashedSessionRestore::Documents
{
public:
    explicit EngineDocuments(AppEngine& engine) : engine(engine) {}
    bool openDocument(const std::string&, int) override { return false; }
    FileSession* newDocument(const std::string&) override { return engine.createFileSession(true, nullptr, nullptr); }
    void onDocumentOpened(FileSession* session, const std::string&) override { opened.push_back(session); }
    void closeDocument(FileSession* session) override { engine.closeFileSession(session); }
    AppEngine& engine;
    std::vector<FileSession*> opened;
};

class RecordingOnAFullDisk : public SessionFixture
{
protected:
    void SetUp() override {}
};

TEST_F(RecordingOnAFullDisk, StopsTheTakeAndKeepsWhatReachedTheDisk)
{
    const ChildRun run = ChildRun::runCase(ChildEntry::filter("RecordingOnAFullDisk", "ChildProcess"),
                                           {{QString::fromLatin1(childVariable), QStringLiteral("1")}}, 240000);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no tmpfs can be mounted here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY_F(RecordingOnAFullDisk, ChildProcess)
{
    if (qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP() << "runs only as the child of another test of this file";
    // The recording folder's base (the per-user cache folder) on a small disk of this process's own.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lumarel");
    ASSERT_TRUE(QDir().mkpath(base));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lumarel-test", QFile::encodeName(base).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);

    startEngine(true);
    HandRecording hand(*engine);
    AppEngineImplementation* impl = hand.impl;
    engine->startRecording();
    AppEngineStates::Recording* state = hand.state();
    ASSERT_TRUE(hand.recording());
    FileSession* session = state->getSession();
    FileManager* track = session->getFileManager();
    const std::string takePath = track->fileName(track->getRecordingFileKey());
    ASSERT_TRUE(QString::fromStdString(takePath).startsWith(base)) << takePath;

    // A quarter of a second fits; then the disk is full, and the device goes on delivering.
    while (hand.fed < 12000)
        hand.feed();
    const QString filler = base + QStringLiteral("/filler");
    ASSERT_GT(ZeroFill::fill(filler, -1), 0);
    while (hand.fed < 48000 && impl->currentState == state)
        hand.feed();
    const int fed = hand.fed;

    QCoreApplication::processEvents(); // the message waits for the tick to be over
    EXPECT_NE(impl->currentState, state) << "the engine left the recording state";
    EXPECT_FALSE(hand.recorder->running) << "the device was stopped";
    const int kept = track->getFrameCount();
    EXPECT_GE(kept, 12000) << "what was written before the disk filled is the take";
    EXPECT_LT(kept, fed);
    EXPECT_TRUE(trackSamples(*track) == expectedSamples(1, kept)) << "the take is what was recorded, in order";
    const QStringList stopped = messages().filter(QStringLiteral("Recording stopped: the take could not be written to '%1' (No space left on device); %2 frames of it are kept.")
                                                       .arg(QString::fromStdString(takePath))
                                                       .arg(kept));
    EXPECT_EQ(stopped.size(), 1) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages().filter(QStringLiteral("Recording stopped because the recording could not be written to disk (No space left on device).")).size(), 1)
        << "the user is told";

    // With room again, a run that ends without closing anything leaves the take to the next start.
    ASSERT_TRUE(QFile::remove(filler));
    std::unique_ptr<AppEngine> next = nextRun();
    (void)engine.release();
    EngineDocuments documents(*next);
    EXPECT_TRUE(CrashedSessionRestore(*next->getMarkerDB(), next->getAppInstanceId()).run(documents, nullptr));
    ASSERT_EQ(documents.opened.size(), 1u) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(trackSamples(*documents.opened.front()->getImplementation()->getPrimaryTrack()) == expectedSamples(1, kept));
    next.reset();
}

} // namespace RecordingFullDiskTests
