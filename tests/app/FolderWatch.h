#pragma once
// Waits on what happens in a folder as the kernel reports it (inotify): a file made, written,
// renamed into it or removed there wakes the wait, which then asks its question again, instead of
// asking it every few milliseconds.
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

class FolderWatch
{
public:
    /// Watches `folder` for files made, written, closed, renamed or removed in it.
    explicit FolderWatch(const QString& folder)
        : m_fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        if (m_fd >= 0)
            m_watching = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                             IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM |
                                                 IN_DELETE) >= 0;
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    /// Whether the folder is watched (it was there, and the kernel took the watch).
    bool watching() const { return m_watching; }

    /// Asks `holds` now and after every change in the folder until it answers true or `ms` pass;
    /// its last answer. Without a watch it is asked once.
    template <typename Holds>
    bool waitUntil(Holds holds, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!holds()) {
            const qint64 left = ms - clock.elapsed();
            if (!m_watching || left <= 0)
                return false;
            pollfd event{m_fd, POLLIN, 0};
            if (::poll(&event, 1, int(left)) < 0 && errno != EINTR)
                return holds();
            char drained[4096];
            while (::read(m_fd, drained, sizeof drained) > 0) {
            }
        }
        return true;
    }

private:
    int m_fd = -1;
    bool m_watching = false;
};
