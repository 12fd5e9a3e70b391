#pragma once
// RhiReleaseQueue: graphics resources released on a thread other than the one their QRhi renders
// on, kept until that thread takes them.
//
// A QRhi is not thread-safe, and releasing a resource changes the QRhi's own lists: the frame's
// deferred deletions and the backend's queue of native objects to free. The render thread changes
// the same lists in its frame (the OpenGL backend grows its release queue while the frame ends).
// A pane deleted on the main thread while the render thread presented a frame had both threads
// reallocate one list, and the second freed the array again.
//
// release(resource): on the thread of the resource's QRhi (or for a resource without one) it is
// released at once, the frame's way (QRhiResource::deleteLater: after the frame being recorded,
// at once outside a frame). On any other thread it is queued for its QRhi. releaseQueued(rhi),
// on that QRhi's thread, releases the queue the same way; from its first call on, destroying the
// QRhi also releases what is queued for it then. The renderer calls it at each synchronisation.
//
// Threads: release on any thread; releaseQueued on the QRhi's thread; the queues are guarded by
// a mutex that is not held while resources are released.
class QRhi;
class QRhiResource;

class RhiReleaseQueue
{
public:
    /// Releases `resource` (null: nothing) on its QRhi's thread, now or at that thread's next
    /// releaseQueued.
    static void release(QRhiResource* resource);
    /// The QRhi's thread: releases what other threads handed over for `rhi`.
    static void releaseQueued(QRhi* rhi);
    /// The resources waiting for `rhi`'s thread (tests).
    static int queuedCount(QRhi* rhi);
};
