#pragma once
// Path text and single-path queries of the IO namespace.
//
// Every path handed out here uses forward slashes only; a backslash in any input counts as a
// separator and comes back as "/". Paths travel as QString, as std::string holding UTF-8, or as
// NUL-terminated UTF-8 C strings; conversions between the forms are always UTF-8.
//
// Thread contract: every function may be called from any thread; none keeps mutable state. The
// existence tests answer for the moment they run.

#include <QString>

#include <string>

namespace IO {

// The path with every backslash replaced by "/"; nothing else changes. Shares the input's storage
// when there is no backslash.
QString normalizeSlashes(const QString& path);

// "/" appended unless the path is empty or already ends in "/" or a backslash (empty stays empty).
QString withTrailingSlash(const QString& path);
// "/" appended unless the path already ends in "/"; an empty path becomes "/". A final backslash
// does not count as a slash in this form.
std::string withTrailingSlash(const std::string& path);

// Trailing slashes and backslashes removed, never below one character: "/" and "///" give "/".
std::string withoutTrailingSlash(const std::string& path);
QString withoutTrailingSlash(const QString& path);

// The absolute path of the entry (against the current working folder), cleaned of "." and ".."
// and doubled separators, links not resolved, forward slashes. An empty path stays empty.
QString absoluteFilePath(const QString& path);
std::string absoluteFilePath(const std::string& path);

// The absolute folder that holds the entry, forward slashes, no trailing slash (the root is "/").
QString absolutePath(const QString& path);
std::string absolutePath(const std::string& path);
// Writes the absolute folder of `path` into `folder` and, when `completeBaseName` is given, the
// file name without its last suffix ("a.tar" for "a.tar.gz").
void absolutePath(const char* path, std::string& folder, std::string* completeBaseName = nullptr);

// The canonical path (links resolved), forward slashes; empty when the entry does not exist.
std::string canonicalFilePath(const std::string& path);

// The canonical path of a folder (empty text: the current working folder), or its absolute path
// when it does not exist; forward slashes; one trailing "/" removed, so the root gives "".
QString canonicalFolderPath(const QString& folder);

// The target's path relative to the absolute folder of `baseFile`, forward slashes.
std::string relativeFilePath(const char* baseFile, const char* target);

bool isRelativePath(const std::string& path);

// Replaces both arguments by their absolute form without trailing slashes, then compares them byte
// for byte (case-sensitive, links not resolved). The caller sees the replaced forms afterwards.
bool isSamePath(std::string& a, std::string& b);

// The last path component.
QString fileName(const QString& path);

// The text after the last "." of the file name, without the dot; empty when there is none.
QString fileSuffix(const QString& path);
std::string fileSuffix(const char* path);

// The file name when `withSuffix` is set, else the file name without its last suffix.
std::string baseName(const char* path, bool withSuffix);

// drive: always empty; folder: the absolute folder with one "/" appended; baseName: the file name
// without its last suffix; suffix: the last suffix without its dot.
void splitPath(const char* path, std::string& drive, std::string& folder, std::string& baseName,
               std::string& suffix);

// The path with its last suffix replaced by `suffix` ("/d/take.1.wav" + "mp3" -> "/d/take.1.mp3").
// A bare file name keeps no folder; an empty suffix still leaves the dot.
QString withSuffix(const QString& path, const QString& suffix);
std::string withSuffix(const char* path, const char* suffix);

// For an existing regular file its absolute folder, otherwise the absolute path itself; forward
// slashes and a trailing "/".
QString folderOf(const QString& path);

// The next free numbered variant of a file name: the path unchanged when nothing exists there or
// when it has no extension; otherwise "<head>_<n><.ext>" with the first free n above the counter
// already in the name ("take_7.wav" -> "take_8.wav", "take.wav" -> "take_1.wav"). A date
// yyyy-mm-dd directly before the extension is never read as a counter.
QString nextNumberedFileName(const QString& path);
std::string nextNumberedFileName(const std::string& path);

} // namespace IO

// The path of a file shipped with the application, found without relying on the working folder:
// the executable's folder followed by the name, else "<exe folder>/../share/lumarel/<name>". When
// neither exists, the latter is returned. The ".." stays in the returned text.
QString resourceFilePath(const QString& name);
std::string resourceFilePath(const std::string& name);
