#pragma once
// RhiShaderCache: the shaders of the sinks, by number.
//
// 49 slots (numbers 0 to 48) of QShader, created empty on first use. A slot is filled from the
// shader registry, a process-wide table from shader number to one serialised Qt shader package
// (QShader::serialize format). The registry is filled on first use from the packages that the
// build bakes from res/shaders (GLSL 440 sources through qsb: SPIR-V for Vulkan, GLSL 330/150 and
// GLSL ES 300 for OpenGL); each package is stored under its number below. Vertex shaders are
// baked per target: the SPIR-V one mirrors y, because Vulkan's normalised device coordinates
// point down while the sinks compute them pointing up (as OpenGL and Metal do).
//
//   number  package                      used by
//   0       color.frag                   LineSinkRhi, ThickFrameSinkRhi (fragment)
//   2       polygon_texture.frag         TexturedPolygonSinkRhi, colour by height
//   3       texturedrect_opaque.frag     TexturedRectSinkRhi, family true, blend mode not 1
//   5       particle.vert                ParticleSinkRhi (vertex)
//   7, 18   polygon_color.frag           MonochromePolygonSinkRhi (fragment)
//   9       polygon_texture.frag (curve) TexturedPolygonSinkRhi, shaderVariant
//   10, 44  polygon.vert                 polygon sinks (vertex)
//   15, 20  texturedrect_premul.frag     TexturedRectSinkRhi, family false
//   16      linenormal.vert              LineNormalSinkContinuous (vertex)
//   27      texturedrect.vert            TexturedRectSinkRhi (vertex)
//   29      linenormal.frag (texture)    line sinks with a colour texture
//   30      linenormal.vert (breaks)     LineNormalSinkWithBreaks (vertex)
//   31      particle.frag                ParticleSinkRhi (fragment)
//   33      wavesummary.vert (decibels)  WaveViewAggregateSink, decibel axis
//   36      color.frag                   WaveViewAggregateSink (fragment)
//   39      linenormal.frag              line sinks, antialiased
//   40      thickframe.vert              ThickFrameSinkRhi (vertex)
//   43      wavesummary.vert             WaveViewAggregateSink, linear axis
//   45      linerect.vert                LineSinkRhi (vertex)
//   46      texturedrect_straight.frag   TexturedRectSinkRhi, family true, blend mode 1
//   47      linenormal.frag (hard edge)  line sinks, fragmentVariant
//
// Threads: the one-time creation of the slots and of the registry is thread-safe; a slot is
// loaded only on the render thread (and in tests on the main thread while no frame runs).
#include "rhi/RhiPrivateApi.h"

class RhiShaderCache
{
public:
    static constexpr int slotCount = 49;

    /// The cached shader of a number (0 .. slotCount - 1), loaded on first use. When it cannot be
    /// loaded, Qt's warning "Failed to load shader <number> from server resources" is emitted, the
    /// slot stays invalid and the next request tries again.
    static const QShader& cachedShader(int number);
    /// A copy of the cached shader; when it is not valid, sets rhiInitializationFailed.
    static QShader shader(int number);
};
