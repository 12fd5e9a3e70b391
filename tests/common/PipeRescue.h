#pragma once
// A named pipe for tests of code that must never wait on one. Nobody writes to the pipe, so an
// open() of it for reading waits for good. So that such a fault fails the test instead of hanging
// the suite, a watcher opens the pipe for writing once `graceMs` have passed without finish():
// the waiting open then returns, and rescued() tells the test that it had waited. The grace is
// only the point at which a hang is given up on, never a measured time: code that checks the file
// type first does not come near it.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class PipeRescue
{
public:
    explicit PipeRescue(const QString& path, int graceMs = 20000) : m_path(QFile::encodeName(path).toStdString())
    {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        m_watcher = std::thread([this, graceMs] { watch(graceMs); });
    }
    ~PipeRescue() { finish(); }
    PipeRescue(const PipeRescue&) = delete;
    PipeRescue& operator=(const PipeRescue&) = delete;

    bool made() const { return m_made; }
    /// The code under test has returned: the watcher stops.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_all();
        if (m_watcher.joinable())
            m_watcher.join();
    }
    /// Whether a reader waited in the pipe's open until the watcher let it go.
    bool rescued() const { return m_rescued.load(); }

private:
    void watch(int graceMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(graceMs), [this] { return m_finished; }))
            return;
        // A non-blocking open for writing succeeds only while a reader has the pipe open (or
        // waits in its open); it is tried until the test thread gets that far or finishes.
        while (!m_finished) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_rescued = true;
                ::close(fd); // the reader sees the end of the data at once
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_finished; });
        }
    }

    std::string m_path;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    std::atomic<bool> m_rescued{false};
    std::thread m_watcher;
};
