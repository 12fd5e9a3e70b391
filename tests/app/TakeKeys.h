#pragma once
// The record and stop keys given to the real program's main window until its document says the
// take runs or is over (ProgramState: "recording: yes|no"), in place of a wait on log lines.
#include "ProgramState.h"
#include "X11Keys.h"

#include <QString>

#include <xcb/xcb.h>

namespace TakeKeys {

/// Whether a take records into a document shown.
inline bool running(const ProgramState::Snapshot& s)
{
    for (const ProgramState::Document& d : s.documents)
        if (d.facts.text(QStringLiteral("recording")) == QStringLiteral("yes"))
            return true;
    return false;
}

/// `key` given to `window` (with the focus, up to three times: a key lost on a loaded machine is
/// given again once the state has not followed within ten seconds) until a take is running
/// (`run`) or none is: the record key and the stop key, seen by what the program does.
inline bool pressUntil(ProgramState& state, X11Keys& keys, xcb_window_t window, const QString& key, bool run)
{
    const auto reached = [&](const ProgramState::Snapshot& s) { return running(s) == run; };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!keys.focus(window) || !keys.press(window, key))
            continue;
        if (state.waitFor(reached, 10000, run ? QStringLiteral("take recording") : QStringLiteral("take ended")))
            return true;
    }
    return false;
}

} // namespace TakeKeys
