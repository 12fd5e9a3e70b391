#pragma once
// The selection the real program shows in Edit > Set Selection: the dialog is opened from the
// keyboard, its start and end fields are copied to the clipboard one after the other and read,
// and the dialog is closed again.
#include "ProgramRun.h"
#include "X11Clipboard.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QRegularExpression>
#include <QThread>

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

/// Edit > Set Selection of the main window `window` (its S mnemonic), the start and end fields
/// read; NaN times when the dialog did not open.
inline Times read(X11Windows& x, const ProgramRun& run, X11Keys& keys, X11Clipboard& clipboard, xcb_window_t window)
{
    Times shown;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> dialog;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        if (!keys.focus(window))
            continue;
        // As in ProgramTake::pressUntil: keys at once after the focus came back can be lost.
        QThread::msleep(300);
        XdoTool::keys({QStringLiteral("alt+e"), QStringLiteral("s")});
        ProgramRun::waitUntil([&] { return (dialog = x.findViewable(QStringLiteral("Set Selection"), owns)).has_value(); },
                              10000);
    }
    if (!dialog)
        return shown;
    const std::optional<QRect> rect = x.rectOf(*dialog);
    if (!rect)
        return shown;
    // Three rows of fields (start, end, length), the fields in the right part.
    auto copyField = [&](double row) {
        XdoTool::click(rect->topLeft() + QPoint(rect->width() * 73 / 100, int(rect->height() * row)));
        keys.focus(*dialog);
        XdoTool::keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        return parseTime(clipboard.text().value_or(QString()));
    };
    shown.start = copyField(0.2);
    shown.end = copyField(0.5);
    keys.focus(*dialog);
    XdoTool::keys({QStringLiteral("Escape")});
    ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Set Selection"), owns).has_value(); }, 5000);
    return shown;
}

} // namespace ShownSelection
