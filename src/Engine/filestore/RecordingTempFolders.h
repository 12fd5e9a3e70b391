#pragma once
// RecordingTempFolders: where recordings, edit pieces and decoded media copies are kept while a
// document is open, and the private base folder that the media cache shares.
//
// Every store gets a folder of its own, "<base>tervane-hvk-Temp/<10 letters and digits>/". The
// base is never a fixed name in the shared system temporary folder (anyone could plant a folder
// or link there first and read or replace the recordings): it is the configured folder when the
// user chose one, else the per-user cache folder ($XDG_CACHE_HOME/lumarel/, mode 0700). The
// folders are created with mode 0700; an existing "tervane-hvk-Temp" is used only when it is a
// real folder (not a link) owned by this user, and a store folder is always created new
// (exclusively), never taken over.
//
// Paths are UTF-8 with forward slashes and a trailing slash. Threads: any.

#include <string>
#include <vector>

namespace RecordingTempFolders {

/// The folder name under the base.
inline constexpr const char* tempFolderName = "tervane-hvk-Temp/";

/// This user's private base folder: $XDG_CACHE_HOME/lumarel/ (QStandardPaths' generic cache
/// location), created 0700; when that cannot be used, the private temp folder
/// (IO::privateTempPath). Empty when neither can be made.
std::string userBaseFolder();

/// The base folder for a configured one, with a trailing slash: the configured folder when it is
/// set and is not the shared system temporary folder itself, else userBaseFolder(). The recording
/// temp folder and the media cache folder lie below it. Empty when none can be made.
std::string baseFolder(const std::string& configuredBase);

/// The recording temp folder ("<base>tervane-hvk-Temp/") for a configured base folder, the base
/// as baseFolder() gives it. Creates nothing.
std::string recordingTempFolder(const std::string& configuredBase);

/// The recording temp folder to use for base, a folder ending in tempFolderName as the device
/// settings give it: base itself unless its parent is empty or the shared system temporary
/// folder, in which case the same name under userBaseFolder(). Creates nothing.
std::string safeTempFolder(const std::string& base);

/// The folders that may hold store folders for the device settings' folder `base` (as
/// safeTempFolder takes it): safeTempFolder(base) and this user's own fall-back, without repeats
/// or empty entries. Creates nothing.
std::vector<std::string> storeParentFolders(const std::string& base);

/// Makes sure path is a folder owned by this user and closed to others: created with mode 0700
/// (parents as needed) when missing; an existing entry must be a real folder (not a link) owned
/// by the effective user, and is then set to 0700. False otherwise.
bool ensurePrivateFolder(const std::string& path);

/// Creates a new folder with a random 10-character name (A-Z, a-z, 0-9) inside parent, mode
/// 0700, exclusively (drawing again while the name exists). Answers its path with a trailing
/// slash, or empty when none could be created.
std::string createStoreFolder(const std::string& parent);

/// Whether `path` may be treated as one of the program's own temporary files, to be removed when
/// the document that holds it closes: a regular file of this user (not a link) whose canonical
/// path lies inside the canonical form of one of `folders` (the program's temporary and cache
/// folders). A path that leaves them through "..", a link or a linked folder is not one.
bool isOwnTemporaryFile(const std::string& path, const std::vector<std::string>& folders);

} // namespace RecordingTempFolders
