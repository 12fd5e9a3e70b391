#pragma once
// File and folder operations of the IO namespace: existence, removal, creation, copying, moving,
// sizes, output-folder checks, showing a file in the file manager and starting a program.
//
// Path forms and slash rules are those of IOPaths.h (QString, UTF-8 std::string, UTF-8 C string).
// Failures come back as false (or are dropped where there is no result); nothing throws or shows
// anything. Only IO::moveFile logs.
//
// Replacing an existing file (copyFile/copyIntoFolder/copyFolder with overwrite, renameFile with
// removeTarget) never removes the old file before the new content is complete: the new content is
// written beside the target and renamed over it, so a failed copy leaves the old file as it was.
//
// Thread contract: no shared state and no locks; any thread may call. The tree walks,
// revealInFinder and runProgram with wait block the calling thread until they are done.
// Symbolic links to folders are never followed by the tree walks, so a cycle of links cannot make a
// walk endless and clearing or removing never deletes anything outside the given folder: removal
// removes the link itself, folderSize counts no link, copyFolder leaves links to folders out.
// removeFolder and clearFolder look at the given path itself without following a link (trailing
// slashes do not make a link count as its target) and empty it only when it is a real folder owned
// by the effective user; below it they never step through a link, also one swapped in meanwhile.

#include <QString>

#include <cstdint>
#include <string>

namespace IO {

// Whether a file or folder exists at the path.
bool fileExists(const QString& path);
bool fileExists(const char* path);
bool fileExists(const std::string& path);
/// Whether `path` names a regular file (a link is followed). Only the file's status is read:
/// a named pipe, socket or device is never opened, so the answer never waits.
bool isRegularFile(const QString& path);
bool isRegularFile(const std::string& path);

// Removes the file; true on success.
bool removeFile(const QString& path);
bool removeFile(const char* path);
bool removeFile(const std::string& path);

// Removes the folder with everything in it; true when it is gone afterwards (also when it did not
// exist). Goes on after a failing entry and then answers false. A link at the path ("link" or
// "link/") is removed as the link; a regular file, or a folder owned by another user, at the path is
// left alone (false).
bool removeFolder(const QString& path);
bool removeFolder(const char* path);
bool removeFolder(const std::string& path);
// Older name of removeFolder kept for callers that use it.
inline bool removeFolderRecursively(const QString& path) { return removeFolder(path); }
inline bool removeFolderRecursively(const std::string& path) { return removeFolder(path); }

// Removes everything inside the folder (hidden entries too) and keeps the folder. False when the
// folder does not exist, is a link, is owned by another user, or any removal failed (it goes on
// after a failure).
bool clearFolder(const QString& folder);

// Removes empty subfolders depth first; the folder itself is never removed.
void removeEmptySubfolders(const QString& folder);

// Creates the folder part of the file's absolute path with all missing parents (a path ending in
// "/" names the folder itself). True when the folder exists afterwards; with `checkWritable` the
// answer is instead whether it is writable (false when creation failed).
bool createParentFolder(const char* filePath);
bool createParentFolder(const QString& filePath, bool checkWritable = false);

// Creates the folder with all missing parents; true when it exists afterwards.
bool makePath(const QString& folder);

// Copies a file; without `overwrite` an existing target makes the copy fail. With it, an existing
// file target is replaced only once the copy is complete. True when the copy succeeded.
bool copyFile(const std::string& from, const std::string& to, bool overwrite);
bool copyFile(const QString& from, const QString& to, bool overwrite);

// Renames (moves) a file; without `removeTarget` an existing target makes it fail. With it, an
// existing file target is replaced (atomically on one volume). True on success.
bool renameFile(const std::string& from, const std::string& to, bool removeTarget);

// Copies the file into the folder (created when missing) under its own name, unless a file of that
// name is there and `overwrite` is not set. Failures are not reported.
void copyIntoFolder(const QString& file, const QString& folder, bool overwrite);

// Copies the tree below `from` (hidden entries not included) into the existing folder `to`.
// Existing target files are kept without `overwrite` and replaced with it. Stops at the first
// failure; true when all was copied. False at once when `to` is `from` or lies inside it.
bool copyFolder(const QString& from, const QString& to, bool overwrite);

// Renames, or copies and removes the source. Never replaces an existing target. On failure logs
// "IO::moveFile '<from>' to '<to>' failed." at error level and leaves no copy behind.
bool moveFile(const QString& from, const QString& to);

// Total size in bytes of all regular files in the folder tree (hidden ones included); 0 when the
// folder is missing.
int64_t folderSize(const QString& folder);

// Bytes available to the user on the volume that holds the path. False (and 0) when the path does
// not lie on a valid volume.
bool freeSpace(const char* path, uint64_t& bytesAvailable);
// Older name of freeSpace kept for callers that use it.
inline bool freeDiskSpace(const char* path, uint64_t& bytesAvailable) { return freeSpace(path, bytesAvailable); }

// A short size text with units "B", "KB", "MB", "GB" (at most GB), no decimals, no blank:
// 1023 -> "1023B", 1536 -> "2KB", 1048576 -> "1MB". Negative counts stay in bytes.
QString formatByteSize(int64_t bytes);

// Whether the folder may receive the application's output: not empty, not protected, and the
// nearest existing folder on its path is writable.
bool isUsableFolder(const QString& folder);

// Whether the path is, or lies inside, the applications folder or the application's own folder.
bool isProtectedFolder(const QString& path);

// Whether `path` equals `base` or lies inside it: canonical forms, compared without regard to case,
// on whole path components ("/Applications2" is not inside "/Applications").
bool isSameOrInside(const QString& base, const QString& path);
// The name some callers use for isSameOrInside.
inline bool isInsideFolder(const QString& folder, const QString& path) { return isSameOrInside(folder, path); }

// Whether the nearest existing folder on the path is writable.
bool isWritableLocation(const QString& path);

// Why no file can be created in `folder`, in the system's words ("Read-only file system",
// "Permission denied", "No such file or directory"); empty when files can be created there.
QString whyNotWritable(const QString& folder);

// Shows the file or folder selected in the desktop's file manager (falling back to opening the
// folder that holds it). Does nothing when nothing exists at the path. Blocks until the file manager
// has answered.
void revealInFinder(const QString& path);
void revealInFinder(const char* path);
void revealInFinder(const std::string& path);

// Runs the program at the path with no arguments (the text is never split into words). With `wait`:
// its exit code, -2 when it cannot be started, -1 when it crashed. Without: starts it detached and
// answers 1 when it started, else 0.
int runProgram(const std::string& program, bool wait);

} // namespace IO
