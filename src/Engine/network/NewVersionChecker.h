#pragma once
// NewVersionChecker: the decision on the version service's reply. The reply carries the release
// version between "<version>" and "</version>"; versions are major.minor.patch.build, compared
// number by number in that order (99.0.0.9999 is newer than 6.0.1.10106). A reply that cannot be
// used is logged as a short excerpt.
//
// Threads: any; no state.
#include <QByteArray>

namespace NewVersionChecker {

enum Result { NewerAvailable = 0, UpToDate = 1, Problem = 2 };

/// The longest answer of the version service that is read (64 KiB): the answer is a short text;
/// a longer one is cut off and counts as a problem.
constexpr qint64 maxReplyBytes = 64 * 1024;

/// `reply` is replaced by the text between the tags when both are found; `releaseVersion`
/// receives that text. Logs a warning on a problem.
int handleResult(const QByteArray& runningVersion, QByteArray& reply, QByteArray& releaseVersion);

} // namespace NewVersionChecker
