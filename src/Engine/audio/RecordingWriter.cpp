#include "Engine/audio/RecordingWriter.h"

#include "Engine/audio/RecordingWriteResult.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/StoreMutex.h"

#include <algorithm>
#include <chrono>

RecordingWriter::~RecordingWriter()
{
    finish();
}

void RecordingWriter::start(FileManager* store_, size_t capacityBytes, size_t bytesPerFrame,
                            std::function<void()> written)
{
    finish();
    store = store_;
    writtenCallback = std::move(written);
    frameBytes = std::max<size_t>(bytesPerFrame, 1);
    capacity = capacityBytes / frameBytes * frameBytes;
    incoming.clear();
    incoming.reserve(capacity);
    writing.clear();
    writing.reserve(capacity);
    converted.clear();
    converted.reserve(capacity / frameBytes);
    doneFloats.clear();
    doneFloats.reserve(capacity / frameBytes);
    incomingHeader = false;
    doneFileEnd = 0;
    doneFrameCount = store->getFrameCount();
    doneWrote = false;
    doneError.clear();
    busy = false;
    stopping = false;
    thread = std::thread([this] { run(); });
}

size_t RecordingWriter::room() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return (capacity - std::min(capacity, incoming.size())) / frameBytes * frameBytes;
}

void RecordingWriter::handOver(const char* bytes, size_t byteCount, bool updateHeader)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        const size_t fits = std::min(byteCount, capacity - std::min(capacity, incoming.size()));
        incoming.insert(incoming.end(), bytes, bytes + fits);
        incomingHeader = incomingHeader || updateHeader;
        if (fits == 0 && !updateHeader)
            return;
    }
    changed.notify_all();
}

void RecordingWriter::takeWritten(Written& out)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (out.floats)
        out.floats->swap(doneFloats);
    out.fileEnd = doneFileEnd;
    out.frameCount = doneFrameCount;
    out.wrote = doneWrote;
    out.error.swap(doneError);
    doneWrote = false;
}

bool RecordingWriter::waitUntilWritten(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [this] { return incoming.empty() && !incomingHeader && !busy; });
}

void RecordingWriter::finish()
{
    if (!thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void RecordingWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return !incoming.empty() || incomingHeader || stopping; });
        if (incoming.empty() && !incomingHeader)
            return; // stopping with nothing left
        writing.swap(incoming);
        const bool updateHeader = incomingHeader;
        incomingHeader = false;
        busy = true;
        lock.unlock();

        // The disk write: no lock of ours is held, so the main thread hands over and takes
        // results meanwhile. The file store guards itself.
        RecordingWriteResult result;
        store->writeRecordedBytes(writing.data(), static_cast<int>(writing.size()), &result, updateHeader);
        const int frames = std::max(result.framesWritten, 0);
        converted.resize(static_cast<size_t>(frames));
        if (frames > 0) {
            // The conversion uses the store's recording policy, which the store changes under this lock.
            std::lock_guard<StoreMutex> storeLock(*store->getMutex());
            store->convertToFloats(writing.data(), static_cast<int>(writing.size()), converted.data(), frames);
        }
        std::string error = store->takeRecordingWriteError();
        const int frameCount = store->getFrameCount();
        writing.clear();

        lock.lock();
        doneFloats.insert(doneFloats.end(), converted.begin(), converted.end());
        doneFileEnd = result.fileEnd;
        doneFrameCount = frameCount;
        doneWrote = true;
        if (doneError.empty())
            doneError = std::move(error);
        busy = false;
        changed.notify_all();
        if (writtenCallback) {
            lock.unlock();
            writtenCallback();
            lock.lock();
        }
    }
}
