// SoundFile over libsndfile's virtual I/O: a whole WAV file written to and read from memory.
#include "Engine/filestore/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace SoundFileVirtualTestHelpers {

struct MemoryFile
{
    std::vector<char> bytes;
    sf_count_t pos = 0;
};

sf_count_t memLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : memLength(user);
    m->pos = base + offset;
    return m->pos;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, memLength(user) - m->pos));
    std::memcpy(ptr, m->bytes.data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}

sf_count_t memWrite(const void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<MemoryFile*>(user);
    if (m->pos + count > memLength(user))
        m->bytes.resize(static_cast<size_t>(m->pos + count));
    std::memcpy(m->bytes.data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    return count;
}

sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

} // namespace SoundFileVirtualTestHelpers

TEST(SoundFileVirtual, WritesAndReadsThroughMemory)
{
    using namespace SoundFileVirtualTestHelpers;
    SF_VIRTUAL_IO io{&memLength, &memSeek, &memRead, &memWrite, &memTell};
    MemoryFile memory;
    const float samples[6] = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    {
        SoundFile f;
        f.info.samplerate = 48000;
        f.info.channels = 2;
        f.info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        ASSERT_TRUE(f.openVirtual(&io, SFM_WRITE, &memory));
        EXPECT_EQ(f.writef_float(samples, 3), 3);
        EXPECT_EQ(f.close(true), 0);
    }
    ASSERT_GT(memory.bytes.size(), sizeof(samples));
    EXPECT_EQ(std::memcmp(memory.bytes.data(), "RIFF", 4), 0);

    memory.pos = 0;
    SoundFile f;
    ASSERT_TRUE(f.openVirtual(&io, SFM_READ, &memory));
    EXPECT_EQ(f.info.frames, 3);
    EXPECT_EQ(f.info.channels, 2);
    float back[6] = {};
    EXPECT_EQ(f.readf_float(back, 3), 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back[i], samples[i]) << i;

    MemoryFile garbage;
    garbage.bytes.assign(200, 'x');
    EXPECT_FALSE(f.openVirtual(&io, SFM_READ, &garbage));
    EXPECT_EQ(f.handle, nullptr);
}
