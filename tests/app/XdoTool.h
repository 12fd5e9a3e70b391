#pragma once
// The real pointer and keyboard of the test display, through xdotool (the X server's test
// extension): presses, drags and keys reach the program as a user's hand makes them, routed by the
// X server to the window under the pointer or with the focus. Screen coordinates.
#include "common/MissingService.h"

#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

/// In a walk's body: skips the walk when the test display (`windows`, an X11Windows) does not
/// answer or xdotool is not installed.
#define SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(windows)                                                  \
    SKIP_OR_FAIL_WITHOUT_DISPLAY(windows);                                                             \
    if (!XdoTool::available())                                                                         \
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool is not installed (scripts/install-deps.sh)"

namespace XdoTool {

inline QString tool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

inline bool available()
{
    return !tool().isEmpty();
}

/// Runs one xdotool command line (several commands chained); true when it ran to the end.
inline bool run(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(tool(), arguments);
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

inline QStringList moveTo(QPoint p, const char* pause = "0.02")
{
    return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("sleep"),
            QString::fromLatin1(pause)};
}

/// A left click at `p`.
inline bool click(QPoint p)
{
    return run(moveTo(p, "0.2") + QStringList{QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"),
                                              QStringLiteral("0.2")});
}

/// The first half of a drag: the pointer to `from` and the left button pressed there; with `held`
/// ("shift", "alt") that key is pressed before the button.
inline QStringList dragPress(QPoint from, const QString& held = QString())
{
    QStringList args = moveTo(from, "0.2");
    if (!held.isEmpty())
        args << QStringLiteral("keydown") << held << QStringLiteral("sleep") << QStringLiteral("0.1");
    args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.1");
    return args;
}

/// The second half: from `from` in `steps` even steps to `to`, the button released there and then
/// `held`.
inline QStringList dragRelease(QPoint from, QPoint to, int steps = 24, const QString& held = QString())
{
    QStringList args;
    for (int i = 1; i <= steps; ++i)
        args << moveTo(from + (to - from) * i / steps);
    args << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1")
         << QStringLiteral("sleep") << QStringLiteral("0.2");
    if (!held.isEmpty())
        args << QStringLiteral("keyup") << held << QStringLiteral("sleep") << QStringLiteral("0.1");
    return args;
}

/// Presses the left button at `from`, moves in `steps` even steps to `to` and releases it there;
/// with `held` ("shift", "alt") that key is held from before the press until after the release.
inline bool drag(QPoint from, QPoint to, int steps = 24, const QString& held = QString())
{
    return run(dragPress(from, held) + dragRelease(from, to, steps, held));
}

/// Moves the pointer to `p` (out of the way of a screenshot).
inline bool park(QPoint p)
{
    return run(moveTo(p, "0.1"));
}

/// True for a key that moves within the focused window (focus, selection, caret) and never opens or
/// closes one. Qt handles such a key to its end before it reads the next event of the same
/// window, so the next stroke may follow at once.
inline bool movesWithinTheWindow(const QString& stroke)
{
    static const QStringList moves{QStringLiteral("Tab"),       QStringLiteral("shift+Tab"),
                                   QStringLiteral("ISO_Left_Tab"), QStringLiteral("Up"),
                                   QStringLiteral("Down"),      QStringLiteral("Left"),
                                   QStringLiteral("Right"),     QStringLiteral("Home"),
                                   QStringLiteral("End"),       QStringLiteral("Page_Up"),
                                   QStringLiteral("Page_Down"), QStringLiteral("BackSpace"),
                                   QStringLiteral("Delete")};
    return moves.contains(stroke);
}

/// Key strokes for the window with the keyboard focus ("alt+e", "ctrl+a", "Return", "t"). A stroke
/// that may open, close or act on another window (a letter can be a hotkey, Return a default button)
/// gets a pause before the next one, so that its window is there (or gone) for it; the last stroke
/// too, since callers look at its effect next.
inline bool keys(const QStringList& strokes)
{
    QStringList args;
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        const bool last = i + 1 == strokes.size();
        args << QStringLiteral("key") << strokes[i] << QStringLiteral("sleep")
             << (!last && movesWithinTheWindow(strokes[i]) ? QStringLiteral("0.02") : QStringLiteral("0.25"));
    }
    return run(args);
}

} // namespace XdoTool
