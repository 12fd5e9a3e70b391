#pragma once
// VirtualIOData: one in-memory file that libsndfile reads or writes through its virtual I/O
// interface (the clipboard's WAV data). position, length and capacity are byte counts: length is
// the end of what was written or of the data read in; capacity is the size of the buffer, which
// never grows. The five static callbacks take the VirtualIOData as their user data.
//
// Reads and writes never touch bytes outside [0, capacity): a position before 0 or at or beyond
// the end reads and writes nothing, whatever a seek made of it.
//
// Threads: a plain value used by one thread at a time.

#include <sndfile.h>

#include <cstdint>

struct VirtualIOData
{
    int64_t position = 0;
    int64_t length = 0;
    int64_t capacity = 0;
    char* bytes = nullptr; ///< not owned

    static sf_count_t vfget_filelen(void* user);
    static sf_count_t vfseek(sf_count_t offset, int whence, void* user);
    static sf_count_t vfread(void* destination, sf_count_t count, void* user);
    static sf_count_t vfwrite(const void* source, sf_count_t count, void* user);
    static sf_count_t vftell(void* user);
    /// The callback record, in libsndfile's order.
    static SF_VIRTUAL_IO callbacks();
};
