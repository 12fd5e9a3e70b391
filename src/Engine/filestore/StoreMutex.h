#pragma once
// StoreMutex: the lock of a file store, which guards its files, file keys, policies and block lists
// (see FileManager). Recursive: the store's operations call each other with it held.
//
// A standard mutex rather than QRecursiveMutex: Qt's recursive mutex locks inside libQt6Core, which
// is not built with ThreadSanitizer, so the tool would see none of the ordering this lock gives and
// would take every access it guards (the playback feed and the analysis threads reading while the
// main thread records and edits) for a race. Taken with QMutexLocker or std::lock_guard; the audio
// side only ever uses try_lock().

#include <mutex>

using StoreMutex = std::recursive_mutex;
