#pragma once
// Lock files (QLockFile) that a killed program left empty.
//
// QLockFile takes over a lock file that names a dead process at once. A lock file left empty (its
// owner killed between creating it and writing its process id into it) names nobody: QLockFile
// takes it for stale only once it is older than the stale time (30 s by default, so QSettings
// writes, and a program that writes its settings while it starts, wait that long), and with a
// stale time of 0 never.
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
