#pragma once
// RhiNativeLayerDiagnostics: the native side of the GPU window: a dump of the Metal layer behind
// it, written to the log once per process at the renderer's first synchronisation, and the switch
// that lets the window's native view receive indirect (trackpad) touches.
//
// Only Cocoa windows have a native view with a layer tree and touch types. On the other
// platforms a window has none: the dump says so ("No NSView") and enableIndirectTouches does
// nothing.
//
// Threads: logMetalLayerProperties on the render thread during the first synchronisation;
// enableIndirectTouches on the main thread. The text functions are pure.
#include "rhi/RhiNativeLayer.h"

#include <QString>

class QWindow;

class RhiNativeLayerDiagnostics
{
public:
    /// The layer itself when it is a Metal layer, else the first Metal layer among its sublayers
    /// (in order, depth first); null when there is none.
    static const RhiNativeLayer* findMetalLayer(const RhiNativeLayer* layer);
    /// The dump, each line ended by a line feed. `hasNativeView` false: the window has no native
    /// view; otherwise `viewLayer` is the view's layer (null when it has none).
    static QString metalLayerPropertiesText(bool hasNativeView, const RhiNativeLayer* viewLayer);
    /// Writes the dump of the window's native layer to the log.
    static void logMetalLayerProperties(QWindow* window);
    /// Adds indirect touches to the allowed touch types of the window's native view, when the
    /// window is given and has one.
    static void enableIndirectTouches(QWindow* window);
};
