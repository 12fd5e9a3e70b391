#pragma once
// Qt's System V shared-memory segments and semaphores, found through the key files Qt makes for
// them in the temporary folder (qipc_sharedmemory_<key>..., qipc_systemsem_<key>...; Qt keeps only
// the letters of a key in these names; the IPC key is ftok(file, 'Q')). The kernel keeps such an
// object until someone removes it, so a process killed while it held one leaves it behind; and
// when two processes create the same QSharedMemory, the semaphore belongs to the later one and
// outlives the other's handles if that one is killed. Tests record the objects of their own key
// files while those exist and remove the ones nobody uses any more.
//
// Thread contract: one thread. Uses no Qt, so a forked child may use it before it execs.
#include <string>
#include <sys/types.h>
#include <vector>

class SysvIpcObjects
{
public:
    /// Records the objects behind the Qt key files below `folder` (searched recursively, links not
    /// followed) whose file names contain `nameFragment` (all of them when it is empty). The key
    /// files must exist now; the objects may outlive them.
    void collect(const std::string& folder, const std::string& nameFragment = {});

    /// Removes the recorded objects that still exist under their recorded key: every segment (the
    /// kernel frees one still attached when its last process detaches, and none can attach by key
    /// any more), and every semaphore whose last user is `finished` or a process that has ended
    /// (a semaphore goes at once, so one in use stays). `finished` is the caller, whose own
    /// handles must be gone or about to go, or a process known to have ended. The key file of each
    /// removed object goes too. Answers how many objects it removed.
    int removeUnused(pid_t finished);

    /// How many recorded objects still exist under their recorded key.
    int countExisting() const;

private:
    struct Object {
        bool semaphore = false;
        int id = -1;
        key_t key = -1;
        std::string keyFile;
    };
    bool exists(const Object& object) const;

    std::vector<Object> m_objects;
};
