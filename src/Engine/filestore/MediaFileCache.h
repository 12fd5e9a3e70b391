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
// ever read or deleted through a name. New names are built only from the program's own parts: the
// source's base name goes in cleaned (cacheBaseName), never as it came.
//
// Decoding (prepareDecodedFile): FLAC through libFLAC, Ogg (and FLAC as a fall-back) through
// libsndfile, everything else through ffmpeg; a video whose audio cannot be decoded takes its audio
// from a companion file beside it. A failed or cancelled decode leaves no target file behind. An
// ffmpeg copy of a file of the MP4 family ends where the file declares its audio to end (see
// FFmpegProcessConverter::probeDeclaredAudioFrames), without the encoder's padding after it.
//
// Limit: besides the pruning at shutdown, every source that gets a new cache file (a decoded copy, a
// peak or pitch file) makes the cache drop the files of the sources beyond the
// numCachedConvertedFiles most recently used, so that a long run never holds more; the files of
// that source and of the sources open documents use (filesInUse) always stay.
//
// Threads: no locks; operations run on the caller's thread (main thread).

#include "Engine/filestore/CallerDecoder.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class CacheFileDB;
class CacheGeneratorBase;
class MediaCacheEntry;
class WaveViewLoadListener;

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
    /// cache folder. When that moves the cache while documents are open, their files in use
    /// (setFilesInUse) move along into the new folder, so their names still lead to them.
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
    /// The names of the cache files that open documents use, which enforcing the limit never
    /// deletes (see the class comment). Unset: none.
    void setFilesInUse(std::function<QStringList()> provider) { m_filesInUse = std::move(provider); }
    /// Deletes the files of the sources beyond the numCachedConvertedFiles most recently used,
    /// keeping those of `added` (the source that just got a cache file) and the files in use; logs
    /// how many went. Deletes nothing without a database or when the registry cannot name the
    /// sources to keep.
    void enforceLimit(const MediaCacheEntry& added);
    /// Removes an existing file and logs the outcome; nothing happens when it does not exist.
    void deleteFile(const QString& path);

    /// Makes sure a usable decoded WAV of the entry's source is in the cache; the file store then
    /// opens MediaCacheEntry::decodedFilePath. Probes the source with ffprobe first: duration in
    /// seconds (1 when unknown), video presence and size go to the outputs given (any may be null)
    /// when the probe succeeds. An earlier decoded copy of the unchanged source is reused as it is.
    /// `comment` receives the source's comment when the decoder reports one; `decoder` (may be
    /// null) is tried before the built-in decoders. `progress` may be null.
    bool prepareDecodedFile(MediaCacheEntry& entry, WaveViewLoadListener* progress, bool* hasVideo, int* width,
                            int* height, std::string* comment, double* duration, const CallerDecoder* decoder);
    /// Decodes the entry's source into `target` (see the class comment); `duration` (seconds) is
    /// the source's length for the progress of an ffmpeg run. False, and no target, on failure.
    bool decodeToCache(MediaCacheEntry& entry, WaveViewLoadListener* progress, std::string* comment,
                       double* durationOut, const CallerDecoder* decoder, double duration, const QString& target);
    /// Copies a file that libsndfile reads into a WAV file at `target`: 16-bit PCM from a 16-bit
    /// PCM source, float otherwise; the source's comment is copied along and handed out (`comment`
    /// may be null), its bits per sample too when known (`bits` may be null). Reports title 72 and
    /// percentages to `progress` (may be null; a false answer cancels).
    bool transcodeWithSndfile(const QString& source, const QString& target, WaveViewLoadListener* progress,
                              std::string* comment, int* bits);

    /// The peak or pitch file of the entry: loaded when a valid one is in the cache, else built
    /// (and saved, unless the generator saves later or the user cancelled). `progress` may be null.
    bool loadOrBuild(MediaCacheEntry& entry, CacheGeneratorBase& generator, WaveViewLoadListener* progress);
    /// Writes the generator's file for the entry (a generator that saved later); false when the
    /// entry gets no names.
    bool saveGenerated(MediaCacheEntry& entry, CacheGeneratorBase& generator);

    /// Makes a new unique name of `kind` (0..2) for the entry in the cache folder: the cleaned base
    /// name of the source, six random characters, the entry's file id (0 when not above 0) and the
    /// kind's suffix; records it in the database when the entry has one and an id. False when no
    /// name could be made.
    bool makeFileName(MediaCacheEntry& entry, int kind);
    /// ".wav", ".pf.bin", ".pc.bin"; empty for other kinds.
    static QString kindSuffix(int kind);
    /// The source's complete base name as it may appear in a cache file name: only the part after
    /// the last "/" or "\", ".." replaced by "_", leading and trailing dots dropped (cache files are
    /// never hidden), at most 150 bytes of UTF-8; "media" when nothing is left.
    static QString cacheBaseName(const QString& sourcePath);

    /// The source id in a cache file name (the number right before ".wav", ".pf.bin" or
    /// ".pc.bin"), or -1.
    static int64_t fileIdFromName(const QString& name);
    /// Whether `name` can name a file inside the cache folder: not empty, no "/" or "\", no "..".
    static bool isPlainFileName(const QString& name);

    CacheFileDB* database() const { return m_database; }

private:
    /// Moves the files in use from the folder used before into the current one.
    void takeFilesInUseFrom(const QString& before);

    Options::SkarnelOptions* m_options = nullptr;
    CacheFileDB* m_database = nullptr;
    QString m_configuredFolder;
    QString m_folder; ///< empty until computed
    std::function<QStringList()> m_filesInUse;
};
