#pragma once
// Drags made with the real pointer of the test display, for widget tests that run on the xcb
// platform (DisplayChild): xdotool moves the X server's pointer and presses its button, so Qt
// sees the same events as from a user's hand and its drag-and-drop machinery (the drag's own
// event loop, the drop-target search) runs as it does for one. Synthetic QTest drags start no
// drop at all.
// Usage: in the parent, skip without PointerDrag::available(); in the child, PointerDrag::drag
// with screen coordinates (QWidget::mapToGlobal).
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

namespace PointerDrag {

inline QString tool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

inline bool available()
{
    return !tool().isEmpty();
}

/// Presses the left button at `from`, moves the pointer in small and then larger steps to `to`,
/// rests there and releases the button. Qt's events are processed meanwhile (a started drag runs
/// its own loop inside them). False when xdotool is missing or failed.
inline bool drag(QPoint from, QPoint to)
{
    if (!available())
        return false;
    QStringList args;
    auto moveTo = [&args](QPoint p, const char* pause) {
        args << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
             << QStringLiteral("sleep") << QString::fromLatin1(pause);
    };
    moveTo(from, "0.15");
    args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.1");
    // Past the platform's drag distance while still near the pressed item, then on to the target.
    for (int dx : {4, 8, 16})
        moveTo(from + QPoint(dx, 0), "0.05");
    const QPoint start = from + QPoint(16, 0);
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i)
        moveTo(start + (to - start) * i / steps, "0.05");
    // The target's drop indicator follows the last move; a second one at the spot settles it.
    moveTo(to + QPoint(1, 0), "0.2");
    moveTo(to, "0.3");
    args << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.2");

    QProcess xdotool;
    xdotool.start(tool(), args);
    if (!xdotool.waitForStarted(5000))
        return false;
    const bool finished = QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000);
    QTest::qWait(100);
    return finished && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace PointerDrag
