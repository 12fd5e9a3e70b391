#pragma once
// What a message box of the program says, read as a user reads it: selected with the mouse.
#include "X11Clipboard.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <optional>

// The text of the message box `box` as the user can select it with the mouse (its label is
// selectable): dragged from the first letter past the end, and read from the X selection. The
// text is the light ink (the program's dark scheme) right of the box's icon, above its buttons.
inline std::optional<QString> messageBoxText(X11Windows& x, xcb_window_t box)
{
    const QImage shot = x.grab(box);
    const std::optional<QRect> place = x.rectOf(box);
    if (shot.isNull() || !place)
        return std::nullopt;
    const auto ink = [&](int px, int py) {
        const QRgb c = shot.pixel(px, py);
        const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
        const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
        return high >= 150 && high - low < 40;
    };
    const auto coloured = [&](int px, int py) {
        const QRgb c = shot.pixel(px, py);
        return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) >= 80;
    };
    int iconRight = 0;
    for (int py = 0; py < shot.height(); ++py)
        for (int px = 0; px < shot.width() / 5; ++px)
            if (coloured(px, py))
                iconRight = std::max(iconRight, px);
    QPoint first(shot.width(), shot.height());
    for (int py = 0; py < shot.height() * 3 / 4 && first.y() == shot.height(); ++py)
        for (int px = iconRight + 4; px < shot.width(); ++px)
            if (ink(px, py)) {
                first = QPoint(px, py);
                break;
            }
    if (first.x() >= shot.width())
        return std::nullopt;
    // The line's first letter may be lower than the first ink (a capital beside an ascender).
    for (int py = first.y(); py < first.y() + 8 && py < shot.height(); ++py)
        for (int px = iconRight + 4; px < first.x(); ++px)
            if (ink(px, py))
                first.setX(px);
    const QPoint origin = place->topLeft();
    // Pressed on the first line at the left end of its first letter, released at the
    // box's bottom-right corner: the label keeps the pointer and selects to its end.
    if (!XdoTool::drag(origin + QPoint(first.x() + 1, first.y() + 3), origin + QPoint(shot.width() - 3, shot.height() - 3)))
        return std::nullopt;
    X11Clipboard selection;
    return selection.text(3000, "PRIMARY");
}
