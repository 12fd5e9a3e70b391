#pragma once
// The selection the real program shows in Edit > Set Selection: the dialog is opened from the
// keyboard, its start and end fields are read through the program's accessibility tree (the
// program started on the bus of ProgramRun::accessible()), and the dialog is closed again.
// Copying the fields to the clipboard instead raced the program: the clipboard was asked at once
// after the keys were sent, and a program that had not handled Ctrl+C yet answered with nothing,
// or with the field copied before.
#include "AccessibleTexts.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace ShownSelection {

/// "01s.016", "02m03s.500", "01h00m00s.000": seconds; NaN for another text.
inline double parseTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:(\\d+)h)?(?:(\\d+)m)?(?:(\\d+)s)?\\.(\\d+)$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nan("");
    const QString fraction = m.captured(4);
    return m.captured(1).toDouble() * 3600.0 + m.captured(2).toDouble() * 60.0 + m.captured(3).toDouble() +
           fraction.toDouble() / std::pow(10.0, fraction.size());
}

struct Times
{
    double start = std::nan("");
    double end = std::nan("");
};

/// The time fields of the shown Set Selection dialog (start, end, length: its spin boxes, in the
/// order the dialog made them); empty while the dialog is not in the program's tree.
inline QList<AccessibleTexts::Ref> timeFields(AccessibleTexts& a11y)
{
    QList<AccessibleTexts::Ref> fields;
    QList<AccessibleTexts::Ref> level;
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root))
            if (a11y.nameOf(top) == QLatin1String("Set Selection"))
                level.append(top);
    for (int depth = 0; depth < 3 && !level.isEmpty() && fields.isEmpty(); ++depth) {
        QList<AccessibleTexts::Ref> next;
        for (const AccessibleTexts::Ref& ref : level)
            for (const AccessibleTexts::Ref& child : a11y.children(ref)) {
                if (a11y.roleOf(child) == QLatin1String("spin box"))
                    fields.append(child);
                else
                    next.append(child);
            }
        level = next;
    }
    return fields;
}

/// Edit > Set Selection of the main window `window` (its S mnemonic), the start and end fields
/// read; NaN times when the dialog did not open or its fields never showed two times.
inline Times read(X11Windows& x, ProgramRun& run, X11Keys& keys, xcb_window_t window)
{
    Times shown;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    // The entry is typed once the Edit menu shows: an S typed while the window has not taken the
    // Alt key yet would reach the window.
    const std::optional<xcb_window_t> dialog =
        ProgramWalk::menuDialog(x, run, keys, window, "alt+e", {QStringLiteral("s")}, QStringLiteral("Set Selection"));
    if (!dialog)
        return shown;
    AccessibleTexts& a11y = run.accessible();
    ProgramRun::waitUntil([&] {
        const QList<AccessibleTexts::Ref> fields = timeFields(a11y);
        if (fields.size() < 2)
            return false;
        shown.start = parseTime(a11y.textOf(fields[0]).value_or(QString()));
        shown.end = parseTime(a11y.textOf(fields[1]).value_or(QString()));
        return !std::isnan(shown.start) && !std::isnan(shown.end);
    }, 10000);
    keys.focus(*dialog);
    XdoTool::keys({QStringLiteral("Escape")});
    ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Set Selection"), owns).has_value(); }, 5000);
    return shown;
}

} // namespace ShownSelection
