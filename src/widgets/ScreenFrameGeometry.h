#pragma once
// The rectangle to capture for a picture of a window together with the screen strip above its
// screen's available area (the menu bar of desktops that keep one at the top), and fitting a
// window's frame to a rectangle at its screen's origin.
//
// Threads: GUI thread only.
#include <QRect>

class QWidget;

/// The capture rectangle over three rectangles: the screen, its available area and the window's
/// frame. With includeTopStrip and an available area that starts below the screen's top, the
/// frame is moved up to the screen's top and made that much taller, and stripOut (when given)
/// gets the strip above the available area in the frame's width -- a null rectangle when the
/// frame does not start below the available top. Otherwise the frame, and a null strip.
QRect screenFrameGeometryOf(const QRect& screen, const QRect& available, const QRect& frame, bool includeTopStrip,
                            QRect* stripOut);
/// screenFrameGeometryOf for the window's screen (the primary screen when it has none) and its
/// frame geometry, which frameOut receives when given.
QRect screenFrameGeometry(QWidget* window, bool includeTopStrip, QRect* frameOut, QRect* stripOut);
/// Gives the window's frame the size of r at the top-left of its screen's available area.
void fitFrameAtScreenOrigin(QWidget* window, QRect r, bool allowForMenuBar);
