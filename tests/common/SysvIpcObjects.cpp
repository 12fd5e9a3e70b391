#include "SysvIpcObjects.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const segmentPrefix = "qipc_sharedmemory_";
const char* const semaphorePrefix = "qipc_systemsem_";

// semctl's fourth argument; the program defines it (see semctl(2)).
union SemArgument {
    int value;
    semid_ds* buffer;
    unsigned short* values;
};

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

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

} // namespace

void SysvIpcObjects::collect(const std::string& folder, const std::string& nameFragment)
{
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (it->symlink_status(ec).type() != fs::file_type::regular)
            continue;
        const std::string name = it->path().filename().string();
        const bool semaphore = startsWith(name, semaphorePrefix);
        if ((!semaphore && !startsWith(name, segmentPrefix)) || name.find(nameFragment) == std::string::npos)
            continue;
        Object object;
        object.semaphore = semaphore;
        object.keyFile = it->path().string();
        object.key = ::ftok(object.keyFile.c_str(), 'Q');
        if (object.key == -1)
            continue;
        object.id = semaphore ? ::semget(object.key, 0, 0) : ::shmget(object.key, 0, 0);
        if (object.id >= 0)
            m_objects.push_back(object);
    }
}

bool SysvIpcObjects::exists(const Object& object) const
{
    // The id alone could name a newer object once the recorded one is gone: compare the key too.
    if (object.semaphore) {
        semid_ds state{};
        SemArgument argument{};
        argument.buffer = &state;
        return ::semctl(object.id, 0, IPC_STAT, argument) == 0 && state.sem_perm.__key == object.key;
    }
    shmid_ds state{};
    return ::shmctl(object.id, IPC_STAT, &state) == 0 && state.shm_perm.__key == object.key;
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
        if (done) {
            ++removed;
            std::error_code ec;
            fs::remove(object.keyFile, ec);
        }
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
