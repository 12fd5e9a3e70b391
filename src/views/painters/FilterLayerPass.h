#pragma once
// FilterLayerPass: the filter step of the frequency painters. The session's frequency filters
// draw their band frames (and the strength marker of the band under the pointer) through a
// FilterDrawContextRhi into the painter's frame and line sinks; with the sliders visible the
// slider layer adds their handles to the GPU window's handle overlay. The painter registers the
// sinks itself, in its own drawing order.
//
// Threads: render thread, while the main thread is blocked in the synchronisation.
class DeviceContext;
class FileSession;
class GLPainterParent;
class LineSinkRhi;
class SliderLayerRhi;
class ThickFrameSinkRhi;

class FilterLayerPass
{
public:
    /// Clears `frames` and redraws the filters of the session (nothing without filters, session
    /// or drawing context); their lines are appended to `lines` (null: dropped). Answers whether
    /// frames were drawn.
    static bool draw(FileSession* session, DeviceContext* drawingContext, GLPainterParent* host,
                     SliderLayerRhi& sliderLayer, ThickFrameSinkRhi& frames, LineSinkRhi* lines);
};
