#pragma once
// Edit > Undo and Edit > Redo in the real program, from the keyboard, waited on through the
// document's history as the program tells it (ProgramState: "undo steps", "undo", "redo"), and the
// wait for an edit to arrive there.
#include "ProgramState.h"
#include "X11Keys.h"
#include "XdoTool.h"

#include <QString>

#include <xcb/xcb.h>

namespace DocumentHistory {

/// The one document's facts; empty while the program shows none or more than one.
inline ProgramState::Facts facts(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? s.documents.front().facts : ProgramState::Facts();
}

inline int undoSteps(const ProgramState::Snapshot& s)
{
    const double steps = facts(s).number(QStringLiteral("undo steps"));
    return steps == steps ? int(steps) : -1;
}

/// Whether `text`, an edit as the history names it ("undo", "redo"), is the edit `edit` as Edit >
/// Undo shows it: that name alone, or followed by what the edit acted on ("Normalize 0:01.000 -
/// 0:02.000", "Record take 1").
inline bool names(const QString& text, const QString& edit)
{
    return text == edit || text.startsWith(edit + QLatin1Char(' '));
}

/// Until the document holds one edit more than `stepsBefore`, the newest named `text`.
inline bool waitForEdit(ProgramState& state, int stepsBefore, const QString& text, int ms = 20000)
{
    return state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            return undoSteps(s) == stepsBefore + 1 && facts(s).text(QStringLiteral("undo")) == text;
        },
        ms, QStringLiteral("edit"));
}

/// Edit > Undo ("u") or Edit > Redo ("r") from the keyboard, tried up to three times (a key lost
/// on a loaded machine), until the document has taken the step: one undo step fewer (more) than
/// before, the edit named `text` now Redo's (Undo's).
inline bool step(ProgramState& state, X11Keys& keys, xcb_window_t window, const QString& mnemonic, const QString& text)
{
    const bool undo = mnemonic == QStringLiteral("u");
    if (!state.waitFor([](const ProgramState::Snapshot& s) { return undoSteps(s) >= 0; }, 10000))
        return false;
    const int before = undoSteps(state.last());
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!keys.focus(window))
            continue;
        XdoTool::keys({QStringLiteral("alt+e"), mnemonic});
        if (state.waitFor(
                [&](const ProgramState::Snapshot& s) {
                    return undoSteps(s) == before + (undo ? -1 : 1) &&
                           facts(s).text(undo ? QStringLiteral("redo") : QStringLiteral("undo")) == text;
                },
                10000, QStringLiteral("history")))
            return true;
        XdoTool::keys({QStringLiteral("Escape")});
    }
    return false;
}

} // namespace DocumentHistory
