#pragma once
// RegularFile: opening and reading the files a user or a document names (settings, layouts,
// project.xml, MIDI and sound files) so that only regular files are ever read.
//
// Such a name may lead, also through a link, to a named pipe (whose open for reading waits for a
// writer for good), a device (/dev/zero never ends and reports no size), a socket or a folder.
// The name is looked at first (stat, which opens nothing), and the file is then opened without
// blocking and looked at again through the open handle (fstat): a pipe swapped in between the two
// is still refused, never waited on. Only then is the handle switched back to blocking reads.
//
// Whole-file reads take a byte limit from the caller and count it while they read: neither the
// size the file reports before (0 for many special files, and a file may grow meanwhile) nor a
// size that only the end of the read shows lets more than the limit plus one piece into memory.
//
// Errors come back as a Status with the system's errno; the callers turn them into their own
// texts. Nothing here logs or throws.
//
// Thread contract: no shared state; any thread may call.

#include <cstddef>
#include <string>

class RegularFile
{
public:
    enum class Status {
        Ok,
        Missing,    ///< nothing at the path (or a folder on its way is missing)
        NotRegular, ///< a folder, pipe, socket or device (links followed)
        Refused,    ///< there, but it cannot be opened (errno tells why: permission, ...)
        TooLarge,   ///< more bytes than the caller's limit
        ReadFailed, ///< an error while reading (errno tells why)
    };

    /// What the path names, found with stat only: nothing is opened, so the answer never waits.
    /// Ok for a regular file that this user may read. `error` (may be null) gets errno.
    static Status check(const char* path, int* error = nullptr);

    /// Opens a regular file for reading as described above: a descriptor in blocking mode with
    /// close-on-exec, which the caller closes; -1 with `status` (and errno in `error`) otherwise.
    static int openForReading(const char* path, Status& status, int& error);

    /// Reads the whole regular file into `bytes` when it holds at most `maxBytes` bytes. Any other
    /// answer than Ok leaves `bytes` empty; a file over the limit is refused by the size it reports
    /// when it can be, so a large file costs no reading, and otherwise as soon as the read passes it.
    static Status read(const char* path, std::size_t maxBytes, std::string& bytes, int& error);
};
