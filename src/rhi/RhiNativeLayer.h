#pragma once
// RhiNativeLayer: what the native layer diagnostics need to know of one layer of a window's
// native view and of its sublayers (the layer tree behind the GPU window on Cocoa: a Metal layer
// somewhere below the view's own layer).
#include <QString>

#include <vector>

struct RhiNativeLayer
{
    bool isMetalLayer = false;
    // Properties of a Metal layer.
    bool opaque = false;
    long pixelFormat = 0;
    bool framebufferOnly = false;
    bool wantsExtendedDynamicRange = false;
    double contentsScale = 1.0;
    bool hasColorSpace = false;
    QString colorSpaceName; ///< empty when the name cannot be obtained
    std::vector<RhiNativeLayer> sublayers;
};
