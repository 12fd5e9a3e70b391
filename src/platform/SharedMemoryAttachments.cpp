#include "platform/SharedMemoryAttachments.h"

#include <QFile>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace SharedMemoryAttachments {

int count(const QString& nativeKey)
{
    const key_t key = ::ftok(QFile::encodeName(nativeKey).constData(), 'Q');
    if (key == -1)
        return -1;
    const int id = ::shmget(key, 0, 0);
    if (id == -1)
        return -1;
    shmid_ds info{};
    if (::shmctl(id, IPC_STAT, &info) != 0)
        return -1;
    return static_cast<int>(info.shm_nattch);
}

} // namespace SharedMemoryAttachments
