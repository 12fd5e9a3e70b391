#pragma once
// FilePair: one sound file of a file store held through two libsndfile handles.
//
// `file` is the main handle (reading, writing, editing); `playbackFile` is a second, read-only
// handle on the same path so that playback can read while the main thread writes and rewrites
// headers. The pair knows whether its file is one the user opened (kept: read-only, never
// rewritten by edits), a temp file to remove from disk when it closes (deleteOnClose), or a
// decoded copy of a media file (converted), and tells its listener of every open and close.
//
// Every handle the pair opens has libsndfile's clipping switched on.
//
// Thread contract: pairs are changed only under their store's mutex. The playback path reads
// `playbackFile` without that mutex; sync() closes and reopens it and is called only while
// playback is stopped. Not copyable or movable (the handles are owned; stores keep pairs in place).

#include "Engine/filestore/SoundFile.h"

#include <QString>

#include <cstdint>
#include <string>

class FilePairListener;

class FilePair
{
public:
    std::string path;            ///< path of the file (UTF-8); empty while closed
    SoundFile file;              ///< main handle and its info
    SoundFile playbackFile;      ///< read-only handle on `path` for playback reads
    bool kept = false;           ///< opened read-only as the user's file: never rewritten by edits
    bool deleteOnClose = false;  ///< a temp file: removed from disk when the pair closes
    bool converted = false;      ///< the file is a decoded copy of a media file
    FilePairListener* listener;  ///< told of every open and close; not owned, never null
    int key;                     ///< file key in its store; -1 for the static empty pairs
    int64_t databaseId = -1;     ///< row in the document's file table; -1 until the listener sets it

    /// Empty path, both handles closed, all flags false, databaseId -1. `listener` must outlive
    /// the pair (the destructor closes through it).
    FilePair(int key, FilePairListener* listener);
    /// Closes the pair (see close()).
    ~FilePair();
    FilePair(const FilePair&) = delete;
    FilePair& operator=(const FilePair&) = delete;

    /// Closes the pair, then opens the main handle on `path` in libsndfile `mode` (SFM_READ,
    /// SFM_WRITE or SFM_RDWR) with a copy of `info` (or an empty info when null; libsndfile fills
    /// it for reading). kept becomes whether the mode is read-only, deleteOnClose the flag,
    /// converted false. On success switches clipping on, stores `path` and tells the listener.
    bool open(const std::string& path, int mode, const SF_INFO* info, bool deleteOnClose);

    /// Tells the listener first (always), closes both handles, removes a temp file that had been
    /// open from disk, then clears path, deleteOnClose and converted (kept stays) and databaseId
    /// (the row is gone, so a later close never reports the same row again).
    void close();

    /// Closes the playback handle when `closePlayback`; when the main handle is open, rewrites
    /// the header and flushes it to disk unless the file is kept, then, with `reopenPlayback`,
    /// reopens the playback handle read-only on `path`. A failed reopen is logged
    /// ("Could not sync playbackfile:") and leaves the pair without a playback handle.
    void sync(bool reopenPlayback, bool closePlayback);

    /// Makes the main handle of a kept file writable before a save writes into it; true when
    /// nothing needs doing (not kept, or not open). False, with the main handle still open
    /// read-only, when the file cannot be opened for writing ("Could not open file for writing:")
    /// or when libsndfile reports a header chunk it does not know, which rewriting the header
    /// would drop ("Found unknown header: '...'. Opening file as read-only."). kept stays set.
    bool reopenForWriting();

    /// The line of libsndfile's log text that reports a header chunk libsndfile does not know
    /// ("*** abcd : 12 (unknown marker)"), or an empty text when there is none.
    static QString unknownHeaderLine(const std::string& logText);
    /// Switches clipping on for an open handle.
    static void enableClipping(SoundFile& handle);
};
