#pragma once
// RecordingWriter: writes a take's recorded bytes to the file store on a thread of its own, so
// that a slow or stalled disk holds neither the main thread nor the engine lock. Qt Quick's
// threaded render loop needs the main thread for every frame (polish and synchronisation), so a
// write there would stop the drawing, the window and everything else the main thread does.
//
// One writer (and one thread) per take: started when the take starts, drained and joined when
// it ends. The thread lives exactly as long as the store it writes to is the take's, and no write
// of one take can interleave with the next.
//
// The main thread hands bytes over with handOver (never waits for the disk: it swaps buffers
// under a mutex that the writer holds only to swap, never across a write). The writer writes
// them in the order handed over, converts the frames written to one float a frame, and keeps the
// floats, the store's frame count and the first write error for the main thread, which takes them
// with takeWritten. After each write it calls the `written` callback (from the writer thread; the
// owner posts it to the main thread).
//
// Units: bytes of the recording's device format; frames at the recording's rate.
//
// Threads: handOver, takeWritten, finish and the accessors on the owner's (main) thread; the
// writes on the writer thread. The buffers are sized at start: neither side allocates while
// steady, as long as the main thread takes what was written before the writer produced more
// than `capacityBytes` worth of frames.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FileManager;

class RecordingWriter
{
public:
    /// What takeWritten hands on.
    struct Written
    {
        std::vector<float>* floats = nullptr; ///< frames written since the last take, in order
        int fileEnd = 0;                      ///< the document's end after the last write
        int frameCount = 0;                   ///< the store's frame count after the last write
        bool wrote = false;                   ///< some write happened since the last take
        std::string error;                    ///< the first write error since the last take
    };

    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    /// Sizes the buffers for `capacityBytes` (whole frames of `bytesPerFrame`) and starts the thread
    /// writing to `store`; `written` is called after every write, on the writer thread.
    void start(FileManager* store, size_t capacityBytes, size_t bytesPerFrame, std::function<void()> written);
    /// Room left for handOver before the writer takes what waits (whole frames).
    size_t room() const;
    /// Appends `byteCount` bytes (at most room()) to what the writer writes next, with a header
    /// rewrite when `updateHeader`. Never waits for a write.
    void handOver(const char* bytes, size_t byteCount, bool updateHeader);
    /// Moves what the writer wrote since the last call into `out` (its floats swapped with
    /// `out.floats`, which must be empty). Never waits for a write.
    void takeWritten(Written& out);
    /// Waits until everything handed over was written, at most `timeoutMs`; answers whether it was.
    bool waitUntilWritten(int timeoutMs);
    /// Ends the thread once it wrote what it holds (waits for a write in progress) and joins it.
    void finish();
    bool isRunning() const { return thread.joinable(); }

private:
    void run();

    FileManager* store = nullptr;
    std::function<void()> writtenCallback;
    size_t capacity = 0;
    size_t frameBytes = 1;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> incoming;     // main thread appends, writer swaps out (mutex)
    bool incomingHeader = false;    // (mutex)
    std::vector<char> writing;      // writer thread only
    std::vector<float> converted;   // writer thread only
    std::vector<float> doneFloats;  // writer appends, main swaps out (mutex)
    int doneFileEnd = 0;            // (mutex)
    int doneFrameCount = 0;         // (mutex)
    bool doneWrote = false;         // (mutex)
    std::string doneError;          // (mutex)
    bool busy = false;              // the writer holds bytes not yet written (mutex)
    bool stopping = false;          // (mutex)
    std::thread thread;
};
