#pragma once
// Folders and files that hold the user's private records (the data folder with the log, the
// settings and the metadata database, crash report copies): closed to every other user.
//
// Folders are made mode 0700, files mode 0600. Only entries this user owns are changed; a link is
// never followed when a folder's mode is changed, and nothing here ever removes anything.
//
// Thread contract: no state; any thread may call.
#include <QString>

#include <string>

namespace PrivateFiles {

/// Creates `folder` and its missing parents with mode 0700. When the folder itself exists already
/// as a real folder (not a link) owned by this user, its mode becomes 0700. Existing parents are
/// left as they are. True when the folder exists afterwards. A trailing "/" is allowed.
bool makePrivateFolder(const QString& folder);

/// Creates the file empty with mode 0600 when it is missing; an existing regular file of this user
/// gets mode 0600. The file's content is never touched. True when the file exists as a regular file
/// with mode 0600 afterwards.
bool makePrivateFile(const std::string& path);
bool makePrivateFile(const QString& path);

/// Gives an existing regular file of this user mode 0600; creates nothing. True when the file
/// exists with mode 0600 afterwards.
bool restrictToOwner(const std::string& path);
bool restrictToOwner(const QString& path);

} // namespace PrivateFiles
