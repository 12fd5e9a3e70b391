#include "SysvIpcObjects.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

// Where created objects are written down; set once before the process starts threads.
char g_recordFile[4096];
std::atomic<bool> g_recording{false};

// semctl's fourth argument; the program defines it (see semctl(2)).
union SemArgument {
    int value;
    semid_ds* buffer;
    unsigned short* values;
};

// Gone: no such process, or one that has ended and waits to be reaped.
bool hasEnded(pid_t pid)
{
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH))
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t close = line.rfind(')'); // the command name may hold blanks and parentheses
    return close != std::string::npos && close + 2 < line.size()
        && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

// One line per object, "<m|s> <id> <key> <creator pid>", written in one call so that copies of the
// process writing at once do not mix their lines. Safe in a forked child: no allocation, no lock.
void record(char kind, int id, key_t key)
{
    if (!g_recording.load())
        return;
    const int saved = errno;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%c %d %d %d\n", kind, id, static_cast<int>(key),
                                     static_cast<int>(::getpid()));
    const int fd = ::open(g_recordFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (::write(fd, line, static_cast<size_t>(length)) != length) {
            // Nothing to do about it: the object is then left for the system's administrator.
        }
        ::close(fd);
    }
    errno = saved;
}

// Calls `make(flags)` the C library's way and writes the object down when this call created it. A
// call that may open an existing object (IPC_CREAT without IPC_EXCL) is first tried as a creation.
template <typename Make>
int makeAndRecord(char kind, key_t key, int flags, Make make)
{
    if ((flags & IPC_CREAT) == 0)
        return make(flags);
    if (key != IPC_PRIVATE && (flags & IPC_EXCL) == 0) {
        const int created = make(flags | IPC_EXCL);
        if (created >= 0) {
            record(kind, created, key);
            return created;
        }
        if (errno != EEXIST)
            return -1;
        return make(flags); // another one made it: opened, not created here
    }
    const int id = make(flags);
    if (id >= 0)
        record(kind, id, key);
    return id;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Defined in the test executable, these stand before the C library's functions for every library
// the executable loads (Qt's shared memory among them).
extern "C" int shmget(key_t key, size_t size, int flags) noexcept
{
    using Function = int (*)(key_t, size_t, int);
    static const Function real = next<Function>("shmget");
    return makeAndRecord('m', key, flags, [&](int f) { return real(key, size, f); });
}

extern "C" int semget(key_t key, int count, int flags) noexcept
{
    using Function = int (*)(key_t, int, int);
    static const Function real = next<Function>("semget");
    return makeAndRecord('s', key, flags, [&](int f) { return real(key, count, f); });
}

void SysvIpcObjects::recordCreatedIn(const std::string& file)
{
    if (file.size() >= sizeof g_recordFile)
        return;
    std::memcpy(g_recordFile, file.c_str(), file.size() + 1);
    g_recording.store(true);
}

void SysvIpcObjects::load(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        char kind = 0;
        int id = -1;
        int key = -1;
        int creator = 0;
        if (std::sscanf(line.c_str(), "%c %d %d %d", &kind, &id, &key, &creator) != 4 || (kind != 'm' && kind != 's'))
            continue;
        Object object;
        object.semaphore = kind == 's';
        object.id = id;
        object.key = static_cast<key_t>(key);
        object.creator = static_cast<pid_t>(creator);
        m_objects.push_back(object);
    }
}

bool SysvIpcObjects::exists(const Object& object) const
{
    // The id alone could name a newer object once the recorded one is gone: compare the key (and
    // for a segment its maker) too.
    if (object.semaphore) {
        semid_ds state{};
        SemArgument argument{};
        argument.buffer = &state;
        return ::semctl(object.id, 0, IPC_STAT, argument) == 0 && state.sem_perm.__key == object.key;
    }
    shmid_ds state{};
    return ::shmctl(object.id, IPC_STAT, &state) == 0 && state.shm_perm.__key == object.key
        && state.shm_cpid == object.creator;
}

int SysvIpcObjects::removeUnused(pid_t finished)
{
    int removed = 0;
    for (const Object& object : m_objects) {
        if (!exists(object))
            continue;
        bool done = false;
        if (object.semaphore) {
            const pid_t last = ::semctl(object.id, 0, GETPID);
            done = (last == finished || hasEnded(last)) && ::semctl(object.id, 0, IPC_RMID) == 0;
        } else {
            done = ::shmctl(object.id, IPC_RMID, nullptr) == 0;
        }
        removed += done ? 1 : 0;
    }
    return removed;
}

int SysvIpcObjects::countExisting() const
{
    int count = 0;
    for (const Object& object : m_objects)
        count += exists(object) ? 1 : 0;
    return count;
}
