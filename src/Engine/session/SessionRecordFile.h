#pragma once
// SessionRecordFile: the restore record of one document kept as a file, for when the metadata
// database cannot hold it (another program holds it locked, it is read-only or its disk is full).
//
// The record lies beside the document's own files, in its file store's private folder (0700, see
// RecordingTempFolders): "<store folder>/session-record.xml", and while the document is open it
// holds "session-record.lock" there (QLockFile). Each write replaces the file whole
// (AtomicFileReplace): a crash leaves the last complete record, never a torn one. Closing the
// document removes both. The next start finds the records of documents whose lock no living
// process holds (find, claim) and restores them as it restores the database's rows.
//
// File format (XML, root "SessionRecord"): attributes "path", "modified", "loadedfilenum",
// "recordedfilenum", "recordedfilesize", "restoreattempts", "instance", "session"; one "File"
// child per component file ("number", "path", "temp"); one "State" child whose text is the
// document's SessionData XML. A record larger than maxBytes is not read.
//
// Threads: main thread.

#include "Engine/session/SessionRecord.h"

#include <memory>
#include <string>
#include <vector>

class QLockFile;

class SessionRecordFile
{
public:
    static constexpr const char* recordName = "session-record.xml";
    static constexpr const char* lockName = "session-record.lock";
    /// The largest record file that is read, in bytes.
    static constexpr long long maxBytes = 64LL * 1024 * 1024;

    /// The record of a document whose store folder is `folder` (trailing slash). Nothing is
    /// written before write().
    explicit SessionRecordFile(std::string folder);
    /// Removes the record and its lock (the document closed).
    ~SessionRecordFile();
    SessionRecordFile(const SessionRecordFile&) = delete;
    SessionRecordFile& operator=(const SessionRecordFile&) = delete;

    /// Takes the folder's lock when not yet held, then replaces the record with `record`. False
    /// (logged) when the lock or the file cannot be written; the last complete record stays.
    bool write(const SessionRecord& record);
    /// Whether the last write reached the disk.
    bool isWritten() const { return written; }
    std::string path() const { return folder + recordName; }

    /// Writes `record` to `path` in one piece (for a record taken over at a restore).
    static bool writeFile(const std::string& path, const SessionRecord& record);
    /// Reads the record file at `path` (a regular file, not a link, at most maxBytes). False, with
    /// the reason in `error`, when it cannot be read or is not a record.
    static bool readFile(const std::string& path, SessionRecord& record, std::string& error);
    /// The record files in the store folders of `tempFolders` (recording temp folders, trailing
    /// slash), sorted by path; whether a running document holds one is for the caller's lock.
    static std::vector<std::string> find(const std::vector<std::string>& tempFolders);
    /// The lock of the record at `recordPath`, taken when no living process holds it (a stale one
    /// is cleared); null, and `held` true, when a running document (or one of another computer)
    /// holds it. A lock that nothing holds and that still cannot be taken (a folder, a read-only
    /// folder) is answered untaken: the record is handled without it. Keep the lock while
    /// handling the record; remove() the record before releasing it.
    static std::unique_ptr<QLockFile> claim(const std::string& recordPath, bool& held);
    /// Removes the record file at `recordPath`.
    static void remove(const std::string& recordPath);

private:
    std::string folder;
    std::unique_ptr<QLockFile> lock;
    bool written = false;
};
