#pragma once
// NewVersionChecker: the decision on the version service's reply. The reply carries the release
// version between "<version>" and "</version>"; versions are major.minor.patch.build and only the
// build numbers are compared.
//
// Threads: any; no state.
#include <QByteArray>

namespace NewVersionChecker {

enum Result { NewerAvailable = 0, UpToDate = 1, Problem = 2 };

/// `reply` is replaced by the text between the tags when both are found; `releaseVersion`
/// receives that text. Logs a warning on a problem.
int handleResult(const QByteArray& runningVersion, QByteArray& reply, QByteArray& releaseVersion);

} // namespace NewVersionChecker
