#pragma once
// MarkerDB: the per-user metadata database "hvMetaData.db" (SQLite) and every operation on it.
//
// One object per process: the application object creates and opens it at start-up and hands it
// to the engine, which owns it from then on (AppEngine::getMarkerDB). It keeps one connection for
// the lifetime of the process and holds
//   - the registry of sound files (table `files`, full-text paths in `file_desc`),
//   - their markers (`markers`, full-text descriptions in `marker_desc`) and, per connection, the
//     temporary tables of the files open in this run (`temp.tmp_*`),
//   - the session-restore records of running copies (`app_instances`, `app_sessions`, `app_files`),
//   - the media-cache registry (`cache_files`, through the CacheFileDB interface),
//   - statistics and clean-up of old entries.
// Schema version (table `meta`, key 'version'): 12. Older files are upgraded when opened; a file
// that is not a database, is corrupt or carries version 1 or less is renamed aside under the next
// numbered name (hvMetaData_1.db, hvMetaData_2.db, ...) and a fresh database is created. A file
// that another running copy merely has locked is waited for (busy timeout) and never renamed; the
// log says so when the wait begins. The database file is private to the user (mode 0600), and so
// are the journals SQLite creates beside it.
//
// Failure contract: every public operation catches the database's errors itself, logs them at the
// error level with its own text carrying SQLite's message, and returns its failure value (false, 0
// or -1). Without an open database every operation returns its failure value at once and the
// program runs on. Operations documented as "raises" run inside a caller's transaction and leave
// the SqliteError to the caller, whose transaction then rolls back.
//
// Ids: file, marker, session and instance ids are 64-bit; -1 means "no file". Temporary marker
// ids (below 0) come from TempIdProvider. Paths and texts are UTF-8.
// Every value from outside travels as a bound parameter; table and column names come only from
// fixed tables in the code.
//
// Threads: not synchronised; use from the main thread only. Several processes may use the same
// file at once: SQLite's file locks arbitrate, statements wait up to busyTimeoutMs for a lock.

#include "Engine/filestore/CacheFileDB.h"
#include "Engine/session/TempIdProvider.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FileMarker;
class FileMarkerData;
class MediaCacheEntry;
class QString;
class SqliteConnection;

class MarkerDB : public CacheFileDB, public TempIdProvider
{
public:
    /// The schema version this program writes and reads.
    static constexpr int currentVersion = 12;
    /// How long a statement waits for another process's lock before it fails (milliseconds).
    static constexpr int defaultBusyTimeoutMs = 10000;
    /// Colour code of the whole-file marker every registered file carries.
    static constexpr int wholeFileMarkerColor = -2;

    /// One component file of a file session (getFileSessionData).
    struct SessionFile {
        int32_t fileNumber = 0;  ///< number of the file in the session's file store
        std::string path;        ///< path of the file
        bool isTemp = false;     ///< a temporary (recording) file
    };

    /// Figures of getDatabaseStats; all 0 until filled.
    struct DatabaseStats {
        int64_t numFiles = 0;
        int64_t numAnnotatedFiles = 0;
        int64_t numMarkers = 0;
        int64_t sizeInBytes = 0;  ///< page count times page size
    };

    /// A session that lists a component file at some path (getAppFileOwners).
    struct AppFileOwner {
        int64_t sessionId = 0;
        int64_t instanceId = 0;
    };

    /// One registered file as listed by getAllFilePaths.
    struct FileEntry {
        int64_t fileId = 0;
        std::string path;
        bool annotated = false;  ///< more than one marker, or a marker with a non-blank description
    };

    /// The SQL condition for "file f is annotated", used by the clean-up queries.
    static const char* const fileIsAnnotated;

    /// No connection, temporary-id counter 0.
    MarkerDB();
    /// Closes the file.
    ~MarkerDB() override;
    MarkerDB(const MarkerDB&) = delete;
    MarkerDB& operator=(const MarkerDB&) = delete;

    // ---- File, opening and schema ------------------------------------------------------------

    /// Opens, creates or upgrades the database at `path` (UTF-8), creating its folder. A file that
    /// is not a database, is corrupt or is too old is renamed aside and a new one created (once).
    /// True when the database is open and current.
    bool openOrCreateFileMarkerDB(const char* path);
    /// Whether a connection exists.
    bool isOpen() const override;
    /// Whether the last openOrCreateFileMarkerDB failed because another process held a lock on the
    /// file for longer than the busy timeout.
    bool openFailedOnLock() const { return lastAttemptMetLock; }
    /// Busy timeout for the next open (milliseconds; default defaultBusyTimeoutMs).
    void setBusyTimeout(int milliseconds) { busyTimeoutMs = milliseconds; }
    /// Gives a newly registered file its whole-file marker (frames 0..numframes, colour -2, empty
    /// description). Raises on failure.
    void addWholeFileMarker(int64_t fileId);

    // ---- File registry and file identity ----------------------------------------------------

    /// The id of the file with the normalised `path`, registering it when needed; -1 on failure,
    /// for a path ending in a slash, or (with `requireExists`) for a missing file. `xml` receives
    /// the stored XML text of a registered file.
    int64_t registerFile(const std::string& path, int32_t samplingRate, int64_t numFrames,
                         std::string* xml, bool updateStamp, bool requireExists);
    /// registerFile with the path normalised first and `requireExists` true.
    int64_t registerFileAtPath(const char* path, int32_t samplingRate, int64_t numFrames,
                               std::string* xml, bool updateStamp);
    /// The id of the registered file with that path (normalised here), or -1.
    int64_t getFileID(const char* path);
    /// Moves the record to a new path; false when that path is already registered.
    bool changeFilePath(int64_t fileId, const char* newPath);
    /// Deletes the record, its path entry and its markers with their descriptions. Raises.
    void deleteFileEntries(int64_t fileId);
    /// deleteFileEntries in its own transaction.
    void deleteEntriesForFile(int64_t fileId);
    /// The stored XML text of the file (NULL as empty; unchanged when there is no row).
    bool getXml(int64_t fileId, std::string& xml);

    // ---- Marker storage and open-file tables ------------------------------------------------

    /// Registers the file at `path` (it must exist), stores its length, XML text and markers, and
    /// activates it; `fileId` receives the file's id. A file that was moved or renamed since
    /// `fileId` was handed out keeps its id and markers; its old path is no longer registered.
    void updateFileInfo(int64_t& fileId, const char* path, int32_t samplingRate, int64_t numFrames,
                        const std::string& xml, FileMarkerData& markers);
    /// updateFileInfo without the markers. Raises.
    void storeFileInfo(int64_t& fileId, const char* path, int32_t samplingRate, int64_t numFrames,
                       const std::string& xml);
    /// Makes the stored (or, with `temporary`, the open-file) markers of the file equal the list:
    /// removed markers are deleted, stored ones updated, new ones (and markers copied from another
    /// file) inserted; the list learns the new ids (setMarkerIds, idTranslation). Raises.
    void saveMarkers(int64_t fileId, FileMarkerData& markers, bool temporary);
    /// saveMarkers into the open-file tables, in its own transaction.
    void saveTempMarkers(int64_t fileId, FileMarkerData& markers);
    /// Replaces the list by the file's stored markers (at most 250, by start, longer ranges
    /// first, then id). Number of markers in the list afterwards (0 on failure).
    int getMarkers(int64_t fileId, FileMarkerData& markers);
    /// Adds the markers of files not open in this run (at most 250, the most recently used files
    /// first); `clearFirst` empties the list before. Number of markers in the list.
    int getMarkersOfOtherFiles(FileMarkerData& markers, bool clearFirst);
    /// Reads marker rows of `statement` into the list; binds `fileId` (when not -1) or the search
    /// text (once, or twice with `bindTwice`). Raises.
    void readMarkerRows(const char* statement, FileMarkerData& markers, const char* searchText,
                        bool bindTwice, int64_t fileId);
    bool deleteMarker(int64_t markerId);
    void activateFile(int64_t fileId);
    /// Raises.
    void removeActiveFileEntries(int64_t fileId);
    void deactivateFile(int64_t fileId);
    void updatePathForTempFile(int64_t fileId, const char* path);
    std::string listActiveFiles(bool echo);
    std::string listRecentFiles(bool echo);

    // ---- Marker search -------------------------------------------------------------------------

    /// Flags: 1 descriptions, 2 paths, 4 only active markers of file `filterValue`, 8 skip stored
    /// files. Returns the number of markers in `result` (0 on failure). `active` and `result` may
    /// be the same object.
    int searchMarkers(FileMarkerData& active, FileMarkerData& result, const std::string& searchText,
                      int flags, int64_t filterValue);

    // ---- Session-restore records ---------------------------------------------------------------

    int64_t openNewAppInstance();
    bool hasOpenAppInstance(int64_t instanceId, std::string& createTime);
    void closeAppInstance(int64_t instanceId);
    bool getOpenAppInstanceIDs(std::vector<int64_t>& instanceIds);
    bool getSessionsForInstance(int64_t instanceId, std::vector<int64_t>& sessionIds);
    /// New session id, 0 on failure.
    int64_t openFileSession(int64_t instanceId);
    int getSessionRestoreAttempts(int64_t sessionId);
    void incrementSessionRestoreAttempts(int64_t sessionId);
    void resetSessionRestoreAttempts(int64_t sessionId);
    /// `path` and `xml` are optional (null); with `xml` the path is ignored. False when the row
    /// could not be written (no connection, a locked, read-only or full database).
    bool updateFileSession(int64_t sessionId, bool modified, const char* path, const char* xml,
                           int32_t loadedFileNum, int32_t recordedFileNum, int32_t recordedFileSize);
    bool getFileSessionData(int64_t sessionId, bool& modified, std::string& path, std::string& xml,
                            std::vector<SessionFile>& files, int32_t& loadedFileNum,
                            int32_t& recordedFileNum, int32_t& recordedFileSize);
    void closeFileSession(int64_t sessionId);
    /// New component-file id, 0 on failure.
    int64_t openAppFile(int64_t sessionId, int32_t fileNumber, bool writeable, bool temporary,
                        const char* path);
    void closeAppFile(int64_t appFileId);
    /// The sessions, with their instances, that list a component file at exactly `path` (ascending
    /// session ids). Answers whether any do; false also on failure.
    bool getAppFileOwners(const char* path, std::vector<AppFileOwner>& owners);

    // ---- Cache-file registry (CacheFileDB) -----------------------------------------------------

    bool getCacheFiles(MediaCacheEntry& entry) override;
    bool setCacheFileName(int64_t fileId, const QString& name, int kind) override;
    bool updateFileStamp(int64_t fileId) override;
    bool getMostRecentFiles(uint32_t n, std::set<int64_t>& fileIds) override;
    bool updateCacheFileSize(int64_t fileId, int kind, int64_t size) override;
    bool clearCacheFilesTable() override;
    void resetCachedFileSizes(int64_t fileId);

    // ---- Statistics and clean-up ---------------------------------------------------------------

    bool getDatabaseStats(DatabaseStats& stats);
    bool getAllFilePaths(std::vector<FileEntry>& entries);
    bool getFilesNotAccessedInDays(int32_t days, bool keepAnnotated, std::vector<int64_t>& fileIds);
    /// Number of files deleted (0 on failure: all or nothing). Files open in this run are skipped.
    int deleteFiles(const std::vector<int64_t>& fileIds);
    void vacuum();
    /// Whether the file is open in this run (temp.tmp_active_files). Raises.
    bool isFileActive(int64_t fileId);

private:
    friend class MarkerDBTestAccess; // tests reach the connection to inspect the schema

    // Opening and schema (MarkerDB.cpp, MarkerDBSchema.cpp, MarkerDBUpgrade.cpp).
    /// One attempt to open `path` and bring its schema to currentVersion.
    bool createOrUpgradeSchema(const char* path);
    /// The schema steps of one attempt on the open connection (raise); false when the stored
    /// version is 1 or less.
    bool createOrUpgradeTables();
    void addMissingFileDescriptions();
    void addMissingWholeFileMarkers();

    // File registry helper (raises): gives the record the normalised `path`; false when the path
    // names no file, is registered already, or the record does not exist.
    bool moveFileRecord(int64_t fileId, const std::string& path, const std::string& fileName);
    // Marker storage helpers (raise).
    /// When the file `fileId` was moved to `path` (its old path holds no file, or another file
    /// than the one registered), its record follows it so that its markers stay with it.
    void followMovedFile(int64_t fileId, const std::string& path);
    void deleteRemovedMarkers(int64_t fileId, FileMarkerData& markers, bool temporary);
    void insertMarker(int64_t fileId, FileMarkerData& markers, FileMarker& marker);
    void updateMarker(const FileMarker& marker);
    void saveTempMarker(int64_t fileId, const FileMarker& marker);
    // Marker search helpers (raise): the first stored matches in result order (at most 250 ids)
    // of `query` (a full-text query, or a LIKE pattern when `like`), exactly as the flat
    // statements order and limit them.
    /// Markers whose descriptions match; with `pathRequired` only those of files with a path entry.
    std::vector<int64_t> firstDescriptionMatches(const std::string& query, bool like, bool pathRequired);
    /// The same, found by testing the markers of the most recently used files first. False
    /// (nothing in `ids`) when the matches are too few or too scattered for that to pay.
    bool newestDescriptionMatches(const std::string& query, bool like, bool pathRequired,
                                  std::vector<int64_t>& ids);
    /// Markers (with a description entry) of the files whose paths match.
    std::vector<int64_t> firstPathMatches(const std::string& query, bool like);

    /// The connection; null while no database is open.
    std::unique_ptr<SqliteConnection> connection;
    int busyTimeoutMs = defaultBusyTimeoutMs;
    /// Set by a failed createOrUpgradeSchema when the file itself is unusable (not a database,
    /// corrupt, or version 1 or less): only such a file is renamed aside.
    bool lastAttemptFoundUnusableFile = false;
    /// Set by a failed createOrUpgradeSchema when another process's lock outlasted the wait.
    bool lastAttemptMetLock = false;
};
