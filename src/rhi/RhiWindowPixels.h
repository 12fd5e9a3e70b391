#pragma once
// The GPU window's size in device pixels, computed one way everywhere.
//
// Every width and height in device pixels (the window's framebuffer, the pane layout's client
// rectangle, the height that flips viewports to a bottom-left origin) comes from here: the logical
// size times the device pixel ratio, each rounded to the nearest integer (halves away from zero)
// and clamped to the int range. That is also how Qt sizes the window's native surface and swap
// chain, so at fractional display scales (1.25, 1.5) the panes meet the framebuffer's edges and
// a layout never disagrees with the frame it is drawn in.
//
// Threads: any thread that may read the window's geometry (the main thread, or the render thread
// during the synchronisation while the main thread is blocked).
#include <QRect>
#include <QSize>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

/// Rounded half away from zero and clamped to the int range.
inline int rhiRoundToInt(double value)
{
    return static_cast<int>(std::clamp(std::round(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

/// One logical length times a ratio, rounded half away from zero, clamped to the int range.
inline int rhiScaledLength(int logical, double ratio)
{
    return rhiRoundToInt(double(logical) * ratio);
}

inline QSize rhiWindowPixelSize(const QWindow* window)
{
    if (window == nullptr)
        return QSize(0, 0);
    const double ratio = window->devicePixelRatio();
    const QRect geometry = window->geometry();
    return QSize(rhiScaledLength(geometry.width(), ratio), rhiScaledLength(geometry.height(), ratio));
}
