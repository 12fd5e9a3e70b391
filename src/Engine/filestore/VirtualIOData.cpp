#include "Engine/filestore/VirtualIOData.h"

#include "core/Logger.h"

#include <cstdio>
#include <cstring>

sf_count_t VirtualIOData::vfget_filelen(void* user)
{
    return static_cast<VirtualIOData*>(user)->length;
}

sf_count_t VirtualIOData::vfseek(sf_count_t offset, int whence, void* user)
{
    auto* d = static_cast<VirtualIOData*>(user);
    switch (whence) {
    case SEEK_SET:
        d->position = offset;
        break;
    case SEEK_CUR:
        d->position += offset;
        break;
    case SEEK_END:
        d->position = d->length + offset;
        break;
    default:
        break;
    }
    return d->position;
}

sf_count_t VirtualIOData::vfread(void* destination, sf_count_t count, void* user)
{
    auto* d = static_cast<VirtualIOData*>(user);
    if (count <= 0 || d->position < 0 || d->position >= d->length || !d->bytes)
        return 0;
    const sf_count_t n = count < d->length - d->position ? count : d->length - d->position;
    std::memcpy(destination, d->bytes + d->position, static_cast<size_t>(n));
    d->position += n;
    return n;
}

sf_count_t VirtualIOData::vfwrite(const void* source, sf_count_t count, void* user)
{
    auto* d = static_cast<VirtualIOData*>(user);
    if (count <= 0 || d->position < 0 || d->position >= d->capacity || !d->bytes)
        return 0;
    if (count > d->capacity - d->position) {
        logWarning("ClipboardManager write exceeded buffer length");
        count = d->capacity - d->position;
    }
    std::memcpy(d->bytes + d->position, source, static_cast<size_t>(count));
    d->position += count;
    if (d->length < d->position)
        d->length = d->position;
    return count;
}

sf_count_t VirtualIOData::vftell(void* user)
{
    return static_cast<VirtualIOData*>(user)->position;
}

SF_VIRTUAL_IO VirtualIOData::callbacks()
{
    SF_VIRTUAL_IO io{};
    io.get_filelen = &VirtualIOData::vfget_filelen;
    io.seek = &VirtualIOData::vfseek;
    io.read = &VirtualIOData::vfread;
    io.write = &VirtualIOData::vfwrite;
    io.tell = &VirtualIOData::vftell;
    return io;
}
