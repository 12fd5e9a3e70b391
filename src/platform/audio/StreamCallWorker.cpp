#include "platform/audio/StreamCallWorker.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

struct StreamCallWorker::Shared
{
    mutable std::mutex mutex;
    std::condition_variable work;          // the worker waits for a call or the end
    mutable std::condition_variable idle;  // the owner waits for calls to return
    std::deque<std::function<void()>> queue;
    bool inCall = false;
    bool ending = false;
    uint64_t given = 0;    // calls queued so far
    uint64_t returned = 0; // calls returned so far (in the order given)

    bool busyLocked() const { return inCall || !queue.empty(); }

    void serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return ending || !queue.empty(); });
            if (queue.empty())
                return;
            std::function<void()> call = std::move(queue.front());
            queue.pop_front();
            inCall = true;
            lock.unlock();
            call();
            // What the call captured goes here, on this thread and without the lock: it may hold
            // the last reference to a library object, whose destruction closes its stream.
            call = nullptr;
            lock.lock();
            inCall = false;
            ++returned;
            idle.notify_all();
        }
    }
};

StreamCallWorker::StreamCallWorker()
    : m_shared(std::make_shared<Shared>())
{
    std::thread([shared = m_shared] { shared->serve(); }).detach();
}

StreamCallWorker::~StreamCallWorker()
{
    // The thread holds its own reference to the queue: it ends by itself once the queue is empty,
    // at once when idle, after the late call returns otherwise. Waiting for an idle thread to end
    // is not needed: it touches nothing but the shared state it holds.
    std::lock_guard guard(m_shared->mutex);
    m_shared->ending = true;
    m_shared->work.notify_one();
}

StreamCallWorker::Outcome StreamCallWorker::run(std::function<void()> call, std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->busyLocked())
        return Outcome::Busy;
    m_shared->queue.push_back(std::move(call));
    const uint64_t ticket = ++m_shared->given;
    m_shared->work.notify_one();
    return m_shared->idle.wait_for(lock, limit, [&] { return m_shared->returned >= ticket; }) ? Outcome::Returned
                                                                                              : Outcome::TimedOut;
}

void StreamCallWorker::post(std::function<void()> call)
{
    std::lock_guard guard(m_shared->mutex);
    m_shared->queue.push_back(std::move(call));
    ++m_shared->given;
    m_shared->work.notify_one();
}

bool StreamCallWorker::isBusy() const
{
    std::lock_guard guard(m_shared->mutex);
    return m_shared->busyLocked();
}

bool StreamCallWorker::waitUntilIdle(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->idle.wait_for(lock, limit, [&] { return !m_shared->busyLocked(); });
}
