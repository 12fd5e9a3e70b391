#pragma once
// NewRecordingName: the names of new recordings, "hv" + the date "yyyy-MM-dd" + "_" + the running
// number of that day with at least two digits (hv2024-05-01_01, ..., hv2024-05-01_100). The number
// and its date live in QSettings group "Settings" ("FileNum", "LastDate"), shared by every running
// instance; a lock file beside the settings file, held around reading and writing them, keeps two
// instances from ever handing out the same number. A lock that cannot be taken within a bounded
// wait (StaleLockFile) is logged, and the name is counted on without it.
//
// Threads: main thread (QSettings of the default organisation); waits at most
// StaleLockFile::mainThreadWaitMs while another instance holds the lock.
#include <QString>

class QDate;

class NewRecordingName
{
public:
    /// The next name for a recording made on `today`.
    static QString next(const QDate& today);
};
