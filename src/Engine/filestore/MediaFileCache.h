#pragma once
// MediaFileCache: the folder of files derived from the media files the user opens (decoded WAV
// copies, peak files, pitch files), and its pruning against the cache-file registry (CacheFileDB).
//
// Cache folder: "tervane-hvk-Cache/" in the configured folder, or, when none is configured (or the
// configured one is the shared system temporary folder), in this user's private cache folder
// ($XDG_CACHE_HOME/lumarel/, see RecordingTempFolders::userBaseFolder). The folder in use is a
// real folder of this user with mode 0700: folder() creates it so, and when the name is taken by a
// link, a file or another user's folder, it is not used; the cache then lives in this user's own
// private folder for the run. Clearing goes through IO::removeFolder, which never follows a link
// and leaves another user's folder alone. Cache file names are plain file names
// inside that folder that end in the source's database id and the kind's suffix
// ("Take 3.k2Q9xb.42.wav", ".pf.bin", ".pc.bin"). A name that is not a plain file name (empty,
// holding a slash or backslash, or "..") never names a cache file, so nothing outside the folder is
// ever read or deleted through a name.
//
// Threads: no locks; operations run on the caller's thread (main thread).

#include <QString>

#include <cstdint>

class CacheFileDB;

namespace Options {
class SkarnelOptions;
}

class MediaFileCache
{
public:
    /// `options`: the options root whose numCachedConvertedFiles limits pruning (null: the
    /// process-wide root); `database`: the cache-file registry (may be null). Neither is owned.
    explicit MediaFileCache(Options::SkarnelOptions* options = nullptr, CacheFileDB* database = nullptr);

    /// Stores the configured folder (empty: this user's private cache folder) and recomputes the
    /// cache folder.
    void setFolder(const QString& configuredFolder);
    /// The cache folder in use (trailing slash), computed on first use and made sure to be a real
    /// folder of this user, mode 0700 (created when missing). When a link, a file or another
    /// user's folder holds the name, logs it and answers a private folder of this user instead.
    /// Empty when no private folder can be made.
    QString folder();
    /// The cache folder computed afresh from the configured folder (trailing slash); creates at
    /// most the private base folder. Empty when no base folder can be made.
    QString cacheFolder() const;
    /// The cache's temporary folder: folder() followed by "temp/"; empty when folder() is.
    QString tempFolder();

    /// Removes the cache folder with everything in it (never through a link, never another user's
    /// folder; a refusal is logged), then empties the registry's table of cache files.
    void clear();

    /// At engine shutdown: deletes every regular, non-hidden file of the cache folder that does not
    /// belong to one of the numCachedConvertedFiles most recently used sources. Deletes nothing
    /// without a database or when the registry cannot name those sources.
    void prune();
    /// Removes an existing file and logs the outcome; nothing happens when it does not exist.
    void deleteFile(const QString& path);

    /// The source id in a cache file name (the number right before ".wav", ".pf.bin" or
    /// ".pc.bin"), or -1.
    static int64_t fileIdFromName(const QString& name);
    /// Whether `name` can name a file inside the cache folder: not empty, no "/" or "\", no "..".
    static bool isPlainFileName(const QString& name);

    CacheFileDB* database() const { return m_database; }

private:
    Options::SkarnelOptions* m_options = nullptr;
    CacheFileDB* m_database = nullptr;
    QString m_configuredFolder;
    QString m_folder; ///< empty until computed
};
