#pragma once
// BubblewrapSandbox: confines one outside program with bubblewrap (bwrap). Builds the bwrap
// argument list from a few folder rules and knows where bwrap is.
//
// The confinement, in mount order (a later mount covers an earlier one on the same path):
// the whole file system read-only, fresh /dev and /proc, a private /tmp, the users' home folders
// (/home, /root and the given home) replaced by empty ones, then the home's .cache read-write, the
// read-only folders, the read-write folders, and last the folders that must stay read-only even
// inside a read-write one. Every namespace but the network is unshared; bwrap and its child die
// with the process that started them. System folders ("/", /usr, /etc, ...) are never made
// writable, whatever the rules ask.
//
// Threads: any; nothing is shared except the tool path, which tests may change before any run.

#include <QString>
#include <QStringList>

namespace BubblewrapSandbox {

struct Rules
{
    QString home;               ///< the user's home folder: hidden except its .cache
    QString workingDirectory;   ///< the child's working folder (read-write)
    QStringList readWrite;      ///< further read-write folders
    QStringList readOnly;       ///< folders made read-only (before the read-write ones)
    QStringList readOnlyOnTop;  ///< folders that stay read-only even below a read-write folder
};

/// "/usr/bin/bwrap", or what setToolPath set.
QString toolPath();
/// Replaces the bwrap path (tests: a missing or broken bwrap). An empty text restores the default.
void setToolPath(const QString& path);
/// True when bwrap exists and is executable.
bool isToolUsable();

/// The canonical form of a path: links resolved when it exists, else the absolute path; trailing
/// "/" removed (the root stays "/").
QString canonicalPath(const QString& path);
/// True for the root and the system's own folders (/usr, /etc, /bin, /lib..., /boot, /opt, /dev,
/// /proc, /sys) and everything below them. `path` is canonical.
bool isSystemFolder(const QString& path);

/// The bwrap arguments that run `program` with `arguments` under the rules; the program and the
/// folders are used as given (callers pass canonical paths).
QStringList arguments(const Rules& rules, const QString& program, const QStringList& arguments);

/// The argument list as one line of shell words, for the log.
QString commandLine(const QString& tool, const QStringList& arguments);

} // namespace BubblewrapSandbox
