#pragma once
// Removal of a test process's private folder (its root), shared by the test main (on a normal end)
// and the watcher program (after a kill or crash). Uses no Qt.
#include <string>
#include <sys/types.h>

namespace TestRoot {

/// Where a root writes down the System V objects its process made.
std::string sysvObjectsRecord(const std::string& root);

/// Removes the System V objects written down in the root that nobody uses any more, then the root,
/// opening up folders a test made unreadable or unwritable. `finished`: the process whose IPC
/// handles are known to be gone (the owner).
void remove(const std::string& root, pid_t finished);

} // namespace TestRoot
