#pragma once
// UserSettingsFile: reads the user's settings file over the defaults already in the process-wide
// profile, and decides where this session saves them at exit.
//
// A file this program cannot use is never saved over:
//   - written by a newer version (its root's "releaseVersion" or "build" above this program's):
//     the file stays as it is and this session saves nowhere. A newer build in the format this
//     program reads is still read, so the user keeps their values for the session.
//   - any other file that cannot be used (malformed, empty, unreadable, over the size limit, or a
//     record refuses its element): it is moved aside in its folder under a dated name,
//     "<name>.unreadable-2026-12-13-153000" (then "...-153000-2", "-3", ...: an earlier copy is never
//     replaced). The session runs on the defaults and saves them to a fresh file under the old
//     name. When the file cannot be moved, it stays and this session saves nowhere.
//
// Threads: main thread (start-up).
#include <QDateTime>
#include <QString>

class Profile;

class UserSettingsFile
{
public:
    enum class Outcome {
        Missing,      ///< no file: the defaults stay, the exit writes a new file
        Read,         ///< read and applied
        NewerVersion, ///< written by a newer version: left as it is, nothing saved this session
        SetAside,     ///< could not be used: moved to keptPath, the exit writes a new file
        LeftInPlace,  ///< could not be used nor moved: left as it is, nothing saved this session
    };

    struct Result
    {
        Outcome outcome = Outcome::Missing;
        QString savePath; ///< where this session saves; empty: nowhere
        QString keptPath; ///< the moved-aside file (SetAside)
        QString problem;  ///< why the file could not be used; empty when it was
    };

    /// Reads `path` into `profile` (whose records are registered) and lets the records the file
    /// holds read their elements. `now` names a moved-aside copy.
    static Result load(const QString& path, Profile& profile, const QDateTime& now);

    /// The first name beside `path` that is free for a copy set aside at `now` (local time).
    static QString asideName(const QString& path, const QDateTime& now);

    /// What the user is told about a result (shown after "Error opening '<path>':"); empty for
    /// Missing and Read.
    static QString explanation(const Result& result);
};
