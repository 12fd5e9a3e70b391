#pragma once
// The record and stop keys given to the real program's main window until its document says the
// take runs or is over (ProgramState: "recording: yes|no"), in place of a wait on log lines.
#include "ProgramState.h"
#include "X11Keys.h"

#include <QString>

#include <xcb/xcb.h>

namespace TakeKeys {

/// Whether a take records into the one document shown.
inline bool running(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 && s.documents.front().facts.text(QStringLiteral("recording")) == QStringLiteral("yes");
}

/// `key` given to `window` (with the focus, up to three times: a key lost on a loaded machine is
/// given again) until the one document's take is running (`run`) or over.
inline bool pressUntil(ProgramState& state, X11Keys& keys, xcb_window_t window, const QString& key, bool run)
{
    const auto reached = [&](const ProgramState::Snapshot& s) {
        return s.documents.size() == 1 && running(s) == run;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!keys.focus(window) || !keys.press(window, key))
            continue;
        if (state.waitFor(reached, 10000, QStringLiteral("take")))
            return true;
    }
    return false;
}

} // namespace TakeKeys
