#pragma once
// CrashedSessionRestore: brings back the documents of runs that ended without closing them, from
// their session records in the marker database (the main window runs it once, at its first show).
//
// A run that ends normally deletes its instance record; the records of a crashed run stay. An
// instance counts as crashed when it is not this run's and the process table shows no copy of it
// alive. For each crashed instance, from the highest id to the lowest, and for each of its sessions
// in ascending order:
//   - the session's file exists and it has no unsaved changes, or it already had a restore
//     attempt: the file is opened afresh ("Session %1 exceeded restore attempts; opening '%2' fresh
//     without session state" for a modified session, else "Reloading unmodified file '%1'");
//   - otherwise, without component files or after an attempt: it is skipped ("Skipping restoring
//     file '%1' (quarantined, or no reopenable component files).");
//   - otherwise: "Restoring crashed file '%1' with this xml: '%2'"; the attempt is counted before
//     anything else (a crash during the restore quarantines the session), a new document restores
//     itself from the record, and on success the count goes back to 0; a failed restore is logged
//     ("File could not be restored, closing.") and its document closed.
// Then the instance record goes, with whatever of it remains. Every line is logged at the message
// level.
//
// A session that is not restored into a document (opened fresh, skipped, dropped, or its restore
// failed) is closed for good: its temporary component files that lie in the store folders of
// `recordFolders` (the program's own: regular files of this user, not links) are removed, as a
// closing document removes them ("Removed '%1', a temporary file of a document that was not
// restored."), and the store folders this leaves empty go. A folder that still holds anything
// stays, and only crashed instances' records are handled, so nothing a living copy uses goes.
//
// Documents whose record the database did not take kept it as a file in their store folder
// (SessionRecordFile). The restore looks for those in `recordFolders` too: a record whose lock no
// living process holds is handled as a session row is (same decisions, same log lines; its
// attempt is counted in the file), after the database's rows, and removed with its lock. A
// database row that such a file took over from is passed over ("Session %1 of instance %2 was
// kept in a record file"). When this start cannot drop that row (the database is read-only or
// locked), the record file stays as a note of the row alone (no files, no state): later starts pass
// the row over as well, and the note goes once the row is gone. A record file that cannot be read
// is dropped with a log line.
//
// Several copies starting at once: each crashed instance is restored under its lock file
// ("restore-<id>.lock" in the data folder), and only while its record is still there, so two
// copies never restore the same session; a copy that finds the lock held skips that instance
// ("Instance %1 is being restored by another instance; skipped").
//
// The documents themselves are made by the caller (Documents), which owns the windows.
//
// Threads: main thread only.

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class FileSession;
class MarkerDB;
class WaveViewLoadListener;

class CrashedSessionRestore
{
public:
    /// What the restore asks of the window side.
    class Documents
    {
    public:
        virtual ~Documents() = default;
        /// Opens `path` as a new document; `position` counts the opens of this restore from 1.
        virtual bool openDocument(const std::string& path, int position) = 0;
        /// A new empty document to restore a record into; null when none can be made.
        virtual FileSession* newDocument(const std::string& path) = 0;
        /// A document was restored from the record of `path`.
        virtual void onDocumentOpened(FileSession* session, const std::string& path)
        {
            (void)session;
            (void)path;
        }
        /// Closes a document whose restore failed.
        virtual void closeDocument(FileSession* session) = 0;
        /// The sessions of one crashed instance were handled.
        virtual void onInstanceDone() {}
    };

    /// Over the run's database and this run's instance id; `recordFolders` are the folders whose
    /// store folders may hold record files (RecordingTempFolders::storeParentFolders).
    CrashedSessionRestore(MarkerDB& database, int64_t ownInstanceId, std::vector<std::string> recordFolders = {});

    /// Restores what the crashed instances left; true when at least one document was opened.
    /// `progress` is handed to every restore (may be null).
    bool run(Documents& documents, WaveViewLoadListener* progress);

private:
    struct FoundRecord;
    /// The database's rows; `passOver` holds the (instance, session) rows a record file replaced.
    bool restoreDatabaseRecords(Documents& documents, WaveViewLoadListener* progress, int& position,
                                const std::set<std::pair<int64_t, int64_t>>& passOver);
    /// The record files that no running document holds, claimed; unreadable ones are dropped.
    std::vector<FoundRecord> claimRecordFiles();
    bool restoreRecordFile(FoundRecord& found, Documents& documents, WaveViewLoadListener* progress, int& position);

    MarkerDB& database;
    int64_t ownInstanceId;
    std::vector<std::string> recordFolders;
};
