#pragma once
// AtomicFileReplace: writes a file's new content under a temporary name beside the target and puts
// it in the target's place only when the writer says it is complete.
//
// Every encoder and writer that replaces a user's file goes through it, so that a failed, cancelled
// or interrupted write (an error, a full disk, a crash, a kill) leaves the previous file exactly as
// it was. The new content only ever appears under the target's name whole, in one rename(2).
//
// Usage:
//   AtomicFileReplace out(path);
//   if (!out.open()) fail;                        // the temporary file exists now, empty
//   write through out.handle(), out.openStream("w+b") or by opening out.tempPath() by name
//   (close every stream or library handle on it first)
//   ok ? out.commit() : out.discard();            // the destructor discards what was not committed
//
// The temporary file lies in the target's folder (so the rename stays on one volume) under the
// hidden name "." + target name + "." + 6 random letters and digits; it is created exclusively
// (O_EXCL), so no existing file or planted link is ever written through. A new file gets the usual
// mode (0666 less the umask); a replaced file keeps its permission bits. A target that is a link
// to a file stays a link: the file it leads to is replaced. After a kill the hidden
// temporary file may stay behind (the target is never touched); it is noted while it is written
// (PartialCopyRecord), so the next start, or the next replace in that folder, removes it.
//
// Thread contract: one object is used by one thread; separate objects may run on any threads.

#include "core/PartialCopyRecord.h"

#include <QString>

#include <cstdio>
#include <cstddef>
#include <string>

class AtomicFileReplace
{
public:
    /// `targetPath`: the file to create or replace (QString: Unicode; std::string: UTF-8). A
    /// relative path is taken relative to the current folder at construction.
    explicit AtomicFileReplace(const QString& targetPath);
    explicit AtomicFileReplace(const std::string& targetPath);
    /// Discards the temporary file unless commit succeeded.
    ~AtomicFileReplace();
    AtomicFileReplace(const AtomicFileReplace&) = delete;
    AtomicFileReplace& operator=(const AtomicFileReplace&) = delete;

    /// Creates the empty temporary file. False when the target's folder does not exist or is not
    /// writable, or when the target is a folder; nothing is created then. A second call while open
    /// answers true and does nothing.
    bool open();
    bool isOpen() const { return fd >= 0; }

    /// The absolute target path and the temporary file's path (empty before open).
    const QString& targetPath() const { return target; }
    const QString& tempPath() const { return temp; }
    /// The same paths in the file-system encoding (UTF-8), for C libraries.
    std::string targetPathStd() const;
    std::string tempPathStd() const;

    /// The read-write descriptor of the temporary file, owned by this object; -1 when not open.
    int handle() const { return fd; }
    /// A stdio stream on a duplicate of handle() with the fdopen mode (for example "w+b"), positioned
    /// at the start. The caller, or the library it is handed to, closes it; null on failure.
    FILE* openStream(const char* mode) const;

    /// Makes the written content the target: syncs it to disk, gives it the replaced file's
    /// permission bits, renames it over the target and syncs the folder. True when the target now
    /// holds the new content. False when any step failed: the target is unchanged and the
    /// temporary file is removed and errno tells why. Every stream and library handle on the file
    /// must be closed first.
    bool commit();
    /// Removes the temporary file; the target stays as it was. Safe to call more than once.
    void discard();
    /// With `keep`, neither a failed commit() nor discard() (nor the destructor) removes the
    /// temporary file: a caller that still reads the new content through a read-only handle keeps
    /// it under tempPath() (read that before committing) and removes it itself.
    void setKeepTempFile(bool keep) { keepTemp = keep; }

    /// Replaces the file at `targetPath` with the bytes as a whole (open, write, commit). False
    /// (errno set) when any step failed; the target is then unchanged.
    static bool writeWhole(const std::string& targetPath, const void* bytes, std::size_t size);

    /// Pushes a file's data to the disk (fsync, repeated when interrupted). True also where the
    /// file system cannot sync at all (EINVAL): there is nothing more to give. False (errno set)
    /// on any other error (EIO, ENOSPC on a delayed allocation): the data may not be there.
    static bool syncData(int descriptor);

private:
    QString target;
    QString temp;
    int fd = -1;
    bool keepTemp = false;
    PartialCopyRecord record;
};
