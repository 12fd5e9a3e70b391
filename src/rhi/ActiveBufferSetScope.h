#pragma once
// ActiveBufferSetScope: the way painters select the buffer set of a multi-buffer sink for one
// batch. Construction takes the sink's next buffer set of this frame (Sink::beginBufferSet: a line
// sink's later buffer sets start as copies of buffer set 0's screen uniforms); between
// construction and destruction the painter calls the setters and appends instances; destruction
// grows the set's instance buffer (ensureVertexBuffer).
//
//   sink.clear();
//   { ActiveBufferSetScope scope(sink); sink.setUniformColor(c); sink.addFirstValue(v0); ... }
//   sink.registerWith(renderer);
//
// Threads: render thread, like the sink.
template <typename Sink>
class ActiveBufferSetScope
{
public:
    explicit ActiveBufferSetScope(Sink& sink)
        : m_sink(sink)
    {
        m_sink.beginBufferSet();
    }
    ~ActiveBufferSetScope() { m_sink.ensureVertexBuffer(); }

    ActiveBufferSetScope(const ActiveBufferSetScope&) = delete;
    ActiveBufferSetScope& operator=(const ActiveBufferSetScope&) = delete;

private:
    Sink& m_sink;
};
