#pragma once
// The start the walks through the real program share: the program started on the test display
// with its state read on a private bus (ProgramRun::state), its main window found once it shows
// the document the walk works on, and that document settled (its analysis done and drawn,
// ProgramState::settle), so that the first drag or key of the walk meets a program at rest.
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Windows.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace ProgramWalk {

/// Starts the program with `arguments` and waits until its main window shows the document named
/// `document` (empty: whatever document it shows, the new recording it starts with) and, with
/// `settled`, that document has settled (else only until the GPU window shows it); `window` is
/// then the main window. A failure names what did not come, with the program's windows, its
/// state and its diagnostics.
inline ::testing::AssertionResult startShowing(X11Windows& x, ProgramRun& run, const QStringList& arguments,
                                               const QString& document, xcb_window_t& window, bool settled = true)
{
    ProgramState& state = run.state();
    if (!run.stateBusStarted())
        return ::testing::AssertionFailure() << "the private bus the program's state is read on did not start";
    run.start(arguments, true);
    const std::optional<xcb_window_t> found = waitForTitle(x, run, [&](const QString& t) {
        return t.endsWith(QStringLiteral(" - Lumarel")) && (document.isEmpty() || t.startsWith(document));
    }, 90000);
    if (!found)
        return ::testing::AssertionFailure() << "no main window showing \"" << document.toStdString() << "\"\n"
                                             << titles(x, run) << "\n" << run.diagnostics();
    window = *found;
    const bool shown = settled ? state.settle(60000, document)
                               : state.waitFor(
                                     [&](const ProgramState::Snapshot& s) {
                                         return document.isEmpty() ? !s.documents.empty() : s.document(document) != nullptr;
                                     },
                                     60000, QStringLiteral("document shown"));
    if (!shown)
        return ::testing::AssertionFailure() << (settled ? "the document never settled: " : "the document never showed: ") << state.report() << "\n"
                                             << run.diagnostics();
    return ::testing::AssertionSuccess();
}

} // namespace ProgramWalk
