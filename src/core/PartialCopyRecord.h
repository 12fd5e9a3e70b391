#pragma once
// PartialCopyRecord: the program's own note that it is writing a partial copy -- the hidden file
// that AtomicFileReplace fills beside a user's file before it takes the file's place -- so that a
// copy which a killed run left behind is recognised as the program's and removed, and nothing
// else ever is.
//
// A note is a small file in the notes folder (set once at start-up; without a folder nothing is
// noted and nothing is swept). It names the target, the partial copy, and the copy's device and
// inode, and its writer holds it under an exclusive flock(2) while the copy is being written. The
// lock ends with the process, however the process ends, so a note whose lock can be taken is the
// note of a save that never finished. A sweep removes the partial copy of such a note only when
// the entry under the copy's name is still that very file (same device and inode, a regular file
// of this user, not a link) and its name has the writer's pattern ("." + target name + "." + six
// letters or digits) in the target's folder; then the note goes. A note that names anything else
// is dropped with a log line and its file left alone.
//
// The program sweeps all notes at start and the notes of a folder before each new partial copy in
// that folder.
//
// Thread contract: setFolder before other threads use the class (it is guarded all the same); a
// note object is used by one thread; sweeps may run on any thread, also in several processes at
// once (the locks keep them apart).

#include <QString>

#include <functional>

#include <sys/types.h>

class PartialCopyRecord
{
public:
    /// The notes folder (created with mode 0700 when missing). Empty turns noting off.
    static void setFolder(const QString& folder);
    static QString folder();

    PartialCopyRecord() = default;
    /// Drops the note (release()).
    ~PartialCopyRecord();
    PartialCopyRecord(const PartialCopyRecord&) = delete;
    PartialCopyRecord& operator=(const PartialCopyRecord&) = delete;

    /// Notes `tempPath`, just created and open as `descriptor`, as the partial copy of
    /// `targetPath` (absolute paths). False when nothing could be noted (no folder, a full disk):
    /// the caller writes on all the same; only the clean-up after a kill is lost.
    bool note(const QString& targetPath, const QString& tempPath, int descriptor);
    /// Drops the note: the copy took the target's place, was removed, or was handed to a caller
    /// who removes it itself. Safe to call more than once.
    void release();
    bool isNoted() const { return fd >= 0; }

    /// Removes the partial copies of the notes that no running writer holds, and those notes.
    /// With `inFolder`, only the notes of partial copies in that folder. Answers the number of
    /// partial copies removed; each removal is logged.
    static int sweep(const QString& inFolder = QString());

    /// Whether `tempName` is a name the writer gives a partial copy of a file named `targetName`.
    static bool matchesPattern(const QString& tempName, const QString& targetName);

    /// Tests: notes draw their names (letters and digits) from `source` instead of at random; an
    /// empty source restores random names.
    static void setNameSourceForTesting(std::function<QString()> source);

private:
    QString notePath;
    int fd = -1;
};
