#pragma once
// Names nobody else uses: the system temporary folder, unique temporary file names from a template,
// new uniquely named folders, random letter-and-digit strings, UUIDs and the current time in ms.
//
// Templates follow QTemporaryFile: the last run of six or more "X" in the file-name part is
// replaced by random characters; a template without such a run gets ".XXXXXX" appended; a relative
// template is taken relative to the current working folder. Paths use forward slashes.
//
// Safety of temporary names: a name is always claimed by creating its file exclusively (O_EXCL,
// mode 0600), so no existing file or planted link is ever reused.
// - In a folder that only the current user can write to (owned by the user, not writable by group
//   or others), the file is removed again at once and the caller gets a free name under which it
//   creates its own file; nobody else can take the name in between.
// - In a folder that others may write to (for example the shared system temporary folder itself),
//   the empty file is left in place, so the name stays claimed by the caller, who then opens and
//   truncates it (or replaces it).
// Without a template the name lies in the per-user private folder privateTempPath() (mode 0700),
// so it is always a free name.
//
// Thread contract: any thread may call; no shared state apart from the seed counter.

#include <QString>

#include <cstdint>
#include <string>

namespace IO {

// The system temporary folder (QDir::tempPath), forward slashes, without trailing slash.
QString tempPath();
// The same folder with a trailing slash.
std::string tempPathStd();

// This user's private temporary folder below the system temporary folder ("lumarel-<uid>"),
// created with mode 0700 when missing. When that name is taken by something this user does not own
// or that is not a private folder, a fresh private folder ("lumarel-<uid>-XXXXXX") is used for the
// rest of the process instead. Forward slashes, no trailing slash; empty when none can be made.
QString privateTempPath();

// A unique path from the template (see the safety note above). When `fileName` is given it
// receives the file-name part of the path. Empty (and `fileName` empty) when no file can be
// created there, for example because the template's folder does not exist.
QString makeTempFile(const QString& templateName, QString* fileName = nullptr);

// A unique absolute path from the template (UTF-8). A null template gives a hidden name
// ".XXXXXX" in privateTempPath(). Empty when no file can be created.
std::string makeTempFileName(const char* templateName);
// A free hidden name ".XXXXXX" in privateTempPath(); empty when none can be made.
QString makeTempFileName();

// Creates a new folder with a random 10-character name inside `parentFolder` (created with its
// missing parents when needed) and returns its path with a trailing slash. The folder is created
// exclusively: an existing entry of that name (file, folder or link) is never taken over.
// A failing creation is not reported (the path is returned all the same).
std::string makeUniqueFolder(const char* parentFolder);

// `length` random characters from "A-Z a-z 0-9" (62 characters); empty for length <= 0.
std::string randomString(int length);

// The current time in milliseconds since 1970-01-01 00:00 UTC.
int64_t currentTimeMs();

} // namespace IO

// A new random (version 4) UUID as text: braces, lowercase hex, 38 characters,
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
std::string uuidString();
// Writes a new random UUID as 16 bytes in the order of its text (the first field as 4 bytes, the
// next two as 2 bytes each, most significant byte first, then the remaining 8 bytes).
void uuidBytes(unsigned char out[16]);
// The text of the UUID given as 16 bytes in that order.
std::string uuidStringFromBytes(const unsigned char bytes[16]);
