#pragma once
// RhiRenderingSuspender: a scope guard around long blocking work on the main thread (exports,
// progress dialogs of file tools). It counts the work as a file operation of the engine, and while
// it lives the GPU window does not render (update requests are dropped and the synchronisation
// stops before it lays anything out), so a progress dialog's event loop never draws half-changed
// documents. At its end rendering is switched on again, when it was on, with one frame.
//
// Threads: main thread.
class RhiRenderingSuspender
{
public:
    RhiRenderingSuspender();
    ~RhiRenderingSuspender();
    RhiRenderingSuspender(const RhiRenderingSuspender&) = delete;
    RhiRenderingSuspender& operator=(const RhiRenderingSuspender&) = delete;

    /// Whether the GPU window was rendering when the guard began.
    bool wasRendering() const { return m_wasRendering; }

private:
    bool m_wasRendering = false;
};
