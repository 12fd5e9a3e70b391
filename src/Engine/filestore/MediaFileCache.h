#pragma once
// MediaFileCache: the folder of files derived from the media files the user opens (decoded WAV
// copies, peak files, pitch files), and its pruning against the cache-file registry (CacheFileDB).
//
// Cache folder: the configured folder, or the system temporary folder when none is configured,
// with a trailing slash, followed by "tervane-hvk-Cache/". Cache file names are plain file names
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

    /// Stores the configured folder (empty: the system temporary folder) and recomputes the cache
    /// folder.
    void setFolder(const QString& configuredFolder);
    /// The cache folder (trailing slash), computed on first use.
    QString folder();
    /// The cache folder computed afresh from the configured folder.
    QString cacheFolder() const;
    /// The cache's temporary folder: the cache folder followed by "temp/".
    QString tempFolder() { return folder() + QStringLiteral("temp/"); }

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
