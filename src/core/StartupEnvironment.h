#pragma once
// StartupEnvironment: the environment variables that decide where the program keeps its files,
// checked before anything is written.
//
// The XDG base-directory variables hold absolute paths; a relative value is invalid and ignored
// (as the XDG rules say), so that the settings, the log and the caches never land in whatever
// folder the program was started from. A relative HOME cannot be ignored (every default folder
// derives from it): the program refuses to start with it.
//
// Threads: changes the process environment; call at the very start of main, before any other
// thread exists.

#include <string>

namespace StartupEnvironment {

/// Unsets XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and XDG_RUNTIME_DIR
/// when they hold a relative path, and drops the relative entries of XDG_CONFIG_DIRS and
/// XDG_DATA_DIRS (unsetting a list left empty). Then answers the text that explains the refusal
/// when HOME is set to a relative path, or an empty text when the program may start.
std::string prepare();

} // namespace StartupEnvironment
