#pragma once
// The lock file a killed program can leave beside its settings.
//
// QSettings locks its file with QLockFile while it writes. A lock that names a dead process is
// taken over at once, but a lock file left empty (the owner killed between creating it and writing
// its process id into it) only counts as stale once it is 30 s old: until then every settings write
// waits, and a program that writes its settings while it starts hangs that long, deaf to SIGTERM.
//
// A live owner holds an flock on its lock file from the moment it is created, and fills it within
// microseconds. So an empty lock file that no process holds locked, and that is older than a short
// settling time, belongs to nobody.
//
// Thread contract: no state; any thread may call.
#include <QString>

namespace StaleLockFile {

/// The settling time: an empty lock file younger than this is given the time to be filled first.
constexpr int settleMs = 200;

/// Removes `lockPath` when it is an empty regular file that no process holds locked and that has
/// been empty for at least settleMs (waits for that when it is younger). Leaves every other file
/// alone: a lock file with content is QLockFile's own to judge. True when the file was removed.
bool removeIfEmptyAndUnheld(const QString& lockPath);

} // namespace StaleLockFile
