#pragma once
// The System V shared-memory segments and semaphores that a test process makes (through Qt's
// QSharedMemory, say). The kernel keeps such an object until someone removes it, so a process
// killed while it held one leaves it behind. Every object this process (or a copy it forks) creates
// is written down as it is made, in a file that outlives the process, and the test launcher removes
// the ones nobody uses any more once the process has ended. Objects that the process only opened,
// made by another one, are not its to remove: Qt derives a System V key from the low bits of its
// key file's inode, so keys of unrelated processes meet.
//
// Thread contract: the recording may happen on any thread; a SysvIpcObjects object is used by one
// thread. Uses no Qt, so a forked child may use it before it execs.
#include <string>
#include <sys/types.h>
#include <vector>

class SysvIpcObjects
{
public:
    /// From now on every segment and semaphore that this process creates (shmget and semget with
    /// IPC_CREAT, the C library's own calls caught on their way) is appended to `file`.
    static void recordCreatedIn(const std::string& file);

    /// Reads the objects written down in `file` (by this process or another one).
    void load(const std::string& file);

    /// Removes the loaded objects that still exist as made: every segment (the kernel frees one
    /// still attached when its last process detaches, and none can attach by key any more), and
    /// every semaphore whose last user is `finished` or a process that has ended (a semaphore goes
    /// at once, so one in use stays). `finished` is the caller, whose own handles must be gone or
    /// about to go, or a process known to have ended. Answers how many objects it removed.
    int removeUnused(pid_t finished);

    /// How many loaded objects still exist as made.
    int countExisting() const;

private:
    struct Object {
        bool semaphore = false;
        int id = -1;
        key_t key = -1;
        pid_t creator = 0;
    };
    bool exists(const Object& object) const;

    std::vector<Object> m_objects;
};
