#pragma once
// File identity in the metadata database's file registry (MarkerDB::registerFile and friends).
//
// A registered file is identified by its normalised path, compared as exact text: the absolute
// path (against the current working folder, "." and ".." removed, symbolic links NOT resolved)
// with every backslash turned into "/". A path that ends in a slash keeps it, so that it names no
// file (its file name is empty) and is refused by the registry.
// The file stamp is what tells whether a registered file changed: its size and its modification
// time in milliseconds since 1970-01-01 UTC.
//
// Threads: any thread; the answers hold for the moment of the call.

#include <cstdint>
#include <string>

/// The normalised form of `path` (UTF-8; null or empty gives empty text). When `fileName` is
/// given it receives the last path component (empty for a path ending in a slash).
std::string normalizedFilePath(const char* path, std::string* fileName = nullptr);
std::string normalizedFilePath(const std::string& path, std::string* fileName = nullptr);

/// Whether a file (or folder) exists at `path`; `size` (bytes) and `lastChange` (ms since the
/// epoch) are 0 for a missing one. `fileName`, when given, receives the last path component of
/// the text.
bool getFileStamp(const std::string& path, int64_t& size, int64_t& lastChange,
                  std::string* fileName = nullptr);
