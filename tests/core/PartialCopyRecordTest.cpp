// The partial copies a killed save leaves beside the user's files: a sweep removes exactly the
// copies of writers that are gone, and never a copy still being written, a file the notes did not
// make, or a file that took a noted name later.
#include "common/FileBytes.h"
#include "core/AtomicFileReplace.h"
#include "core/PartialCopyRecord.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace PartialCopyRecordTest_detail {

using FileBytes::entries;
using FileBytes::readAll;
using FileBytes::writeAll;

class PartialCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = TestEnv::makeTempDir("partial");
        notes = root + "/notes";
        PartialCopyRecord::setFolder(notes);
        ASSERT_EQ(PartialCopyRecord::folder(), notes);
        ASSERT_EQ(QFileInfo(notes).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
    void TearDown() override
    {
        PartialCopyRecord::setFolder(QString());
        PartialCopyRecord::setNameSourceForTesting({});
    }

    /// A folder below the test's root holding `take.wav` ("the user's take").
    QString userFolder(const char* name, const char* below = nullptr)
    {
        const QString dir = root + "/" + name + (below ? QStringLiteral("/") + below : QString());
        EXPECT_TRUE(QDir().mkpath(dir));
        writeAll(dir + "/take.wav", "the user's take");
        return dir;
    }

    /// A child process starts replacing `target`, writes part of the new content and is killed
    /// with SIGKILL in the middle. Answers the path of the partial copy it left.
    static QString killedWhileWriting(const QString& target)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            AtomicFileReplace out(target);
            if (out.open() && ::write(out.handle(), "half of the new", 15) == 15) {
                const QByteArray path = QFile::encodeName(out.tempPath());
                (void)!::write(fds[1], path.constData(), size_t(path.size()));
                ::close(fds[1]);
                for (;;)
                    ::pause();
            }
            ::_exit(3);
        }
        ::close(fds[1]);
        QByteArray path;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            path.append(buffer, got);
        ::close(fds[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return QFile::decodeName(path);
    }

    QString root;
    QString notes;
};

} // namespace PartialCopyRecordTest_detail

using namespace PartialCopyRecordTest_detail;

// At start: the killed save's copy goes, with its note; a save still running in this process, a
// file of the user's with a name of the same pattern and the user's own file stay.
TEST_F(PartialCopies, TheSweepRemovesOnlyTheCopiesOfKilledSaves)
{
    const QString dir = userFolder("music");
    const QString target = dir + "/take.wav";
    AtomicFileReplace running(target);
    ASSERT_TRUE(running.open());
    ASSERT_EQ(::write(running.handle(), "new", 3), 3);
    const QString stale = killedWhileWriting(target);
    ASSERT_FALSE(stale.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(stale)) << "the kill leaves the partial copy";
    ASSERT_TRUE(PartialCopyRecord::matchesPattern(QFileInfo(stale).fileName(), "take.wav"));
    ASSERT_EQ(entries(notes).size(), 2) << entries(notes).join(' ').toStdString();
    const QString users = dir + "/.take.wav.Ab12Cd"; // the pattern, but no note made it
    writeAll(users, "the user's own hidden file");

    EXPECT_EQ(PartialCopyRecord::sweep(), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(running.tempPath())) << "a copy still being written stays";
    EXPECT_EQ(readAll(users), "the user's own hidden file");
    EXPECT_EQ(readAll(target), "the user's take");
    EXPECT_EQ(entries(notes).size(), 1) << "only the running save's note is left";

    ASSERT_TRUE(running.commit());
    EXPECT_EQ(readAll(target), "new");
    EXPECT_TRUE(entries(notes).isEmpty()) << "a finished save leaves no note";
    EXPECT_EQ(entries(dir), QStringList({".take.wav.Ab12Cd", "take.wav"}));
}

// A save to a folder sweeps that folder's stale copies only; the start's sweep takes the rest. Also
// when the two writers drew the same note name: copies forked from one process repeat its draws.
TEST_F(PartialCopies, ASaveSweepsItsOwnFolderAndTheStartSweepsAll)
{
    struct Case
    {
        const char* what;
        std::function<QString()> names; // empty: random names
    };
    const Case cases[] = {
        {"random names", {}},
        {"the same names in each writer", [drawn = 0]() mutable { return QStringLiteral("drawn%1").arg(drawn++); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartialCopyRecord::setNameSourceForTesting(c.names);
        const QString first = userFolder(c.what, "first");
        const QString second = userFolder(c.what, "second");
        const QString staleFirst = killedWhileWriting(first + "/take.wav");
        const QString staleSecond = killedWhileWriting(second + "/take.wav");
        ASSERT_TRUE(QFileInfo::exists(staleFirst) && QFileInfo::exists(staleSecond));
        EXPECT_EQ(entries(notes).size(), 2) << "each writer keeps a note of its own";

        AtomicFileReplace save(first + "/other.wav");
        ASSERT_TRUE(save.open());
        save.discard();
        EXPECT_FALSE(QFileInfo::exists(staleFirst));
        EXPECT_TRUE(QFileInfo::exists(staleSecond));

        EXPECT_EQ(PartialCopyRecord::sweep(), 1);
        EXPECT_FALSE(QFileInfo::exists(staleSecond));
        EXPECT_TRUE(entries(notes).isEmpty());
        EXPECT_EQ(entries(first), QStringList({"take.wav"}));
        EXPECT_EQ(entries(second), QStringList({"take.wav"}));
    }
}

// A stale note whose copy's name now holds something else -- a new file, a link to the user's
// file, the user's file itself named in a changed note -- loses its note; the file stays.
TEST_F(PartialCopies, ANoteNeverRemovesAFileItDidNotMake)
{
    struct Case
    {
        const char* what;
        std::function<void(const QString& stale, const QString& target)> change;
        // The file to find intact afterwards and its content.
        bool targetNamed;
    };
    const Case cases[] = {
        {"a new file under the copy's name",
         [](const QString& stale, const QString&) {
             // Moved aside first, so the new file cannot get the freed inode number.
             ASSERT_TRUE(QFile::rename(stale, stale + ".moved"));
             writeAll(stale, "a new file");
         },
         false},
        {"a link under the copy's name",
         [](const QString& stale, const QString& target) {
             QFile::remove(stale);
             ASSERT_TRUE(QFile::link(target, stale));
         },
         false},
        {"a note changed to name the user's file",
         [this](const QString& stale, const QString& target) {
             const QString note = notes + "/" + entries(notes).value(0);
             QByteArray text = readAll(note);
             text.replace(QFile::encodeName(stale).toBase64(), QFile::encodeName(target).toBase64());
             writeAll(note, text);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = userFolder(c.what);
        const QString target = dir + "/take.wav";
        const QString stale = killedWhileWriting(target);
        ASSERT_TRUE(QFileInfo::exists(stale));
        c.change(stale, target);
        const QByteArray before = readAll(c.targetNamed ? target : stale);

        EXPECT_EQ(PartialCopyRecord::sweep(), 0);
        EXPECT_TRUE(QFileInfo::exists(c.targetNamed ? target : stale) || QFileInfo(stale).isSymLink());
        EXPECT_EQ(readAll(c.targetNamed ? target : stale), before);
        EXPECT_EQ(readAll(target), "the user's take");
        EXPECT_TRUE(entries(notes).isEmpty()) << "the note is dropped";
        QFile::remove(stale);
    }
}
