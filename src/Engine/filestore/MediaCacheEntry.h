#pragma once
// MediaCacheEntry: one source media file and its cache files in the media file cache.
//
// It holds the source path (UTF-8; the database lookup rewrites it in normalised form), the
// source's database id (-1 while unknown), whether the database's recorded stamp of the source
// matches the file (so that recorded cache files belong to this version of the source), and per
// cache-file kind (0 decoded audio, 1 peak file, 2 pitch file) a name inside the cache folder and
// a present flag. The database lookup (CacheFileDB::getCacheFiles) fills it through setFileId,
// clearNames and setCachedName.
//
// An entry moves from unknown (id -1, no names) through looked up (id, matched flag, recorded names
// checked against the files) to prepared (decoded file present, matched set). Without a cache no
// path is ever made; without a database nothing is remembered between sessions.
//
// Threads: belongs to its owner (file store or session); no locking.

#include <QString>

#include <array>
#include <cstdint>
#include <string>

class CacheFileDB;
class CacheGeneratorBase;
class MediaFileCache;

class MediaCacheEntry
{
public:
    static constexpr int numKinds = 3;

    /// The source path (UTF-8) and the two references (either may be null, neither is owned);
    /// everything else empty, -1 or false.
    MediaCacheEntry(const char* sourcePath, MediaFileCache* cache, CacheFileDB* database);
    MediaCacheEntry(const std::string& sourcePath, MediaFileCache* cache, CacheFileDB* database);
    MediaCacheEntry(const QString& sourcePath, MediaFileCache* cache, CacheFileDB* database);

    /// Resets the entry for another source; keeps the two references.
    void setSourcePath(const char* sourcePath);
    void setSourcePath(const QString& sourcePath);

    /// Stores the id and the matched flag; empties the three names and present flags first.
    void setFileId(int64_t id, bool isMatched);
    /// Empties the three names and present flags.
    void clearNames();
    /// The database's record of one cache file: takes the name and clears the kind's present
    /// flag; when that file exists in the cache folder it is present if the entry is matched and
    /// `recordedSize` equals its size (or the entry accepts existing files), and is deleted
    /// otherwise, being stale. A name that is not a plain file name is taken as none, so a
    /// record can never lead outside the cache folder. A kind outside 0..2 is ignored.
    void setCachedName(int kind, const QString& name, int64_t recordedSize);

    /// Asks the database for the entry's cache files, then makes a name for every kind still
    /// without one (MediaFileCache::makeFileName). False, with nothing done, without a cache or
    /// with an empty source path.
    bool assignNames();
    /// assignNames; answers whether the decoded file has a name now.
    bool lookUpNames();

    /// The cache folder followed by the kind's name; empty without a cache or a name.
    QString filePath(int kind) const;
    QString decodedFilePath() const { return filePath(0); }
    QString peakFilePath() const { return filePath(1); }
    QString pitchFilePath() const { return filePath(2); }

    /// True only when the file id is at least 0, the entry is matched, the kind is marked present,
    /// it has a name and that file exists in the cache folder.
    bool hasFile(int kind) const;
    bool hasDecodedFile() const { return hasFile(0); }
    bool hasPeakFile() const { return hasFile(1); }
    bool hasPitchFile() const { return hasFile(2); }

    /// Makes a new decoded name (always, replacing any old one) and answers its path; empty when
    /// no name could be made.
    QString newDecodedFilePath();
    /// After a decoded copy was written for the entry: looks the source up again (accepting the
    /// recorded files that exist), takes over its id, records the decoded name when the database
    /// had none and the source's stamp when it had changed, and marks the entry matched with the
    /// decoded file present when it is not empty. Nothing without a cache, a database or an
    /// existing source.
    void registerDecodedFile();
    /// Marks the decoded file present when `size` (bytes) is above 0 and records the size.
    void setDecodedFileSize(int64_t size);
    /// Clears the matched flag, looks the entry up again and answers hasDecodedFile().
    bool refresh();
    /// Lets the generator write its file at `path` (folder created), records the file's size
    /// under the generator's kind and marks it present when not empty.
    void saveGeneratedFile(CacheGeneratorBase& generator, const QString& path);

    std::string sourcePath;
    std::string companionAudioPath;
    int64_t fileId = -1;
    bool matched = false;
    bool acceptExisting = false;
    std::array<QString, numKinds> names;
    std::array<bool, numKinds> present{};
    int bitsPerSample = 0;
    MediaFileCache* cache = nullptr;
    CacheFileDB* database = nullptr;
};
