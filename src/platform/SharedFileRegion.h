#pragma once
// SharedFileRegion: a few bytes of memory that every process opening the same file shares. The file
// is mapped into each handle, and a lock on it keeps every other handle out, in this process or
// another, for one access at a time. Each open handle also keeps a shared lock that marks it as a
// holder; the kernel drops it when the handle closes or its process ends, however it ends. So a
// handle that opens the region while no other handle holds it knows that the bytes there were left
// by holders that are gone (killed ones included), and it starts from zeros. The last handle to
// close removes the file; one that was killed leaves it until the next handle opens and closes it.
//
// Both locks are Linux open-file-description locks: two handles in one process exclude each other
// as two processes do, and the file is opened close-on-exec, so no program started later holds
// them. Only files of this user are opened.
//
// Thread contract: one thread per handle.
#include <QString>

class SharedFileRegion
{
public:
    SharedFileRegion() = default;
    ~SharedFileRegion();

    SharedFileRegion(const SharedFileRegion&) = delete;
    SharedFileRegion& operator=(const SharedFileRegion&) = delete;

    // Opens the region of `bytes` bytes in the file at `path`, making the file (mode 0600) when
    // there is none. False on failure, with errorString() telling why; the handle then stays closed.
    bool open(const QString& path, int bytes);
    // Leaves the region; removes the file when no other handle holds it. Also done by the destructor.
    void close();

    bool isOpen() const { return m_data != nullptr; }
    void* data() { return m_data; }
    const void* constData() const { return m_data; }
    // Whether the last open() found bytes other than zero that no holder owned any more.
    bool clearedLeftovers() const { return m_clearedLeftovers; }
    QString errorString() const { return m_error; }

    // Waits until no other handle holds the lock, then takes it; false when the handle is closed or
    // the lock cannot be taken.
    bool lock();
    void unlock();

private:
    bool failOpen(const QString& what, int error);
    // Drops every lock of the handle and closes its file.
    void closeFile();
    // fcntl open-file-description lock on one byte past the data; `wait`: block until it is free.
    bool setLock(short type, int byte, bool wait);

    QString m_path;
    int m_fd = -1;
    int m_bytes = 0;
    void* m_data = nullptr;
    bool m_clearedLeftovers = false;
    QString m_error;
};
