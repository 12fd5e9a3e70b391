// The waveform summary level record: its editing operations and the byte form of a level block,
// including blocks that claim more than the stream holds.
#include "Engine/analysis/RemainingStreamBytes.h"
#include "Engine/generator/WaveSummaryLevel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace WaveSummaryLevelTest {

// Bucket i holds max i + 0.5, min -i, rms i / 4, sumSquares i * i.
WaveSummaryLevel numbered(int n)
{
    WaveSummaryLevel level;
    level.resize(n);
    for (int i = 0; i < n; ++i) {
        level.max[static_cast<size_t>(i)] = i + 0.5f;
        level.min[static_cast<size_t>(i)] = -float(i);
        level.rms[static_cast<size_t>(i)] = i / 4.0f;
        level.sumSquares[static_cast<size_t>(i)] = float(int64_t(i) * i);
    }
    return level;
}

std::string countBytes(uint32_t n)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return bytes;
}

float floatAt(const std::string& bytes, size_t offset)
{
    float value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A stream that cannot seek (a pipe, say): its remaining size is unknown. Records the largest
// single read the reader asked for.
class PipeBuffer : public std::streambuf
{
public:
    explicit PipeBuffer(std::string bytes) : data(std::move(bytes))
    {
        setg(data.data(), data.data(), data.data() + data.size());
    }
    std::streamsize largestRequest = 0;

protected:
    std::streamsize xsgetn(char* out, std::streamsize n) override
    {
        largestRequest = std::max(largestRequest, n);
        return std::streambuf::xsgetn(out, n);
    }
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }

private:
    std::string data;
};

TEST(WaveSummaryLevel, WritesTheLevelBlockAndReadsItBack)
{
    std::stringstream stream;
    numbered(3).write(stream);
    const std::string bytes = stream.str();
    ASSERT_EQ(bytes.size(), 52u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    for (int i = 0; i < 3; ++i) {
        const size_t at = static_cast<size_t>(i) * 4;
        EXPECT_EQ(floatAt(bytes, 4 + at), i + 0.5f);
        EXPECT_EQ(floatAt(bytes, 16 + at), -float(i));
        EXPECT_EQ(floatAt(bytes, 28 + at), i / 4.0f);
        EXPECT_EQ(floatAt(bytes, 40 + at), float(i * i));
    }

    WaveSummaryLevel back;
    ASSERT_TRUE(back.read(stream, 2));
    EXPECT_EQ(back.max, numbered(3).max);
    EXPECT_EQ(back.min, numbered(3).min);
    EXPECT_EQ(back.rms, numbered(3).rms);
    EXPECT_EQ(back.sumSquares, numbered(3).sumSquares);
}

TEST(WaveSummaryLevel, EmptyRecordIsFourZeroBytesAndNothingMoreIsRead)
{
    std::stringstream stream;
    WaveSummaryLevel().write(stream);
    EXPECT_EQ(stream.str(), std::string(4, '\0'));
    stream.str(std::string(4, '\0') + "tail");
    WaveSummaryLevel level = numbered(2);
    ASSERT_TRUE(level.read(stream, 2));
    EXPECT_EQ(level.size(), 0);
    EXPECT_EQ(stream.tellg(), std::streampos(4));
}

TEST(WaveSummaryLevel, VersionOneBlocksHaveNoSumOfSquares)
{
    // Three arrays of two buckets, then a marker that must still be unread.
    std::string bytes = countBytes(2);
    for (float v : {1.f, 2.f, -1.f, -2.f, 0.5f, 0.25f})
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    bytes += "next";
    std::istringstream stream(bytes);
    WaveSummaryLevel level = numbered(3); // its sums of squares 0, 1, 4 stay, cut to 2
    ASSERT_TRUE(level.read(stream, 1));
    EXPECT_EQ(stream.tellg(), std::streampos(4 + 24));
    EXPECT_EQ(level.max, (aligned_vector<float>{1.f, 2.f}));
    EXPECT_EQ(level.rms, (aligned_vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(level.sumSquares, (aligned_vector<float>{0.f, 1.f}));
}

// A count the rest of the stream cannot hold is refused before anything is resized or read, and
// a block cut short leaves the record as it was.
TEST(WaveSummaryLevel, RefusesBlocksLargerThanTheStream)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"negative count", std::string("\x00\x00\x00\x80", 4) + std::string(64, '\0')},
        {"count of 2^31 - 1 (8 GiB per array)", countBytes(0x7FFFFFFFu) + std::string(64, '\0')},
        {"1000 buckets, 100 bytes", countBytes(1000) + std::string(100, '\0')},
        {"25 buckets, 100 bytes", countBytes(25) + std::string(100, '\0')},
        {"count cut short", std::string("\x05\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream stream(c.bytes);
        WaveSummaryLevel level = numbered(4);
        EXPECT_FALSE(level.read(stream, 2));
        EXPECT_EQ(level.size(), 4);
        EXPECT_EQ(level.max, numbered(4).max);
    }
}

// Where the rest of the stream cannot be measured, a hostile count makes the arrays grow only as
// their bytes arrive: the reads stay small and the block is refused when the data runs out.
TEST(WaveSummaryLevel, UnmeasurableStreamsNeverAllocateForAHostileCount)
{
    PipeBuffer pipe(countBytes(0x7FFFFFFFu) + std::string(4096, '\x01'));
    std::istream stream(&pipe);
    EXPECT_EQ(remainingStreamBytes(stream), -1);
    WaveSummaryLevel level = numbered(2);
    EXPECT_FALSE(level.read(stream, 2));
    EXPECT_EQ(level.size(), 2);
    EXPECT_LE(pipe.largestRequest, std::streamsize(1 << 18)) << "one step of 65,536 buckets at most";

    // A genuine block on such a stream still reads.
    std::stringstream written;
    numbered(70000).write(written);
    PipeBuffer good(written.str());
    std::istream goodStream(&good);
    WaveSummaryLevel back;
    ASSERT_TRUE(back.read(goodStream, 2));
    EXPECT_EQ(back.sumSquares, numbered(70000).sumSquares);
}

TEST(WaveSummaryLevel, EraseRangeAndInsertZeros)
{
    struct EraseCase
    {
        int first, last;
        std::vector<float> maxima;
    };
    const EraseCase erases[] = {
        {2, 10, {0.5f, 1.5f}},
        {3, 3, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f}},
        {5, 8, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f}},
        {1, 3, {0.5f, 3.5f, 4.5f}},
    };
    for (const EraseCase& c : erases) {
        WaveSummaryLevel level = numbered(5);
        level.eraseRange(c.first, c.last);
        EXPECT_EQ(std::vector<float>(level.max.begin(), level.max.end()), c.maxima) << c.first << ".." << c.last;
        EXPECT_EQ(level.sumSquares.size(), c.maxima.size());
    }

    struct InsertCase
    {
        int index;
        unsigned count;
        std::vector<float> maxima;
    };
    const InsertCase inserts[] = {
        {2, 3, {0.5f, 1.5f, 0, 0, 0, 2.5f, 3.5f}},
        {6, 5, {0.5f, 1.5f, 2.5f, 3.5f, 0, 0, 0}},
        {9, 3, {0.5f, 1.5f, 2.5f, 3.5f}},
        {0, 1, {0, 0.5f, 1.5f, 2.5f, 3.5f}},
    };
    for (const InsertCase& c : inserts) {
        WaveSummaryLevel level = numbered(4);
        level.insertZeros(c.index, c.count);
        EXPECT_EQ(std::vector<float>(level.max.begin(), level.max.end()), c.maxima) << c.index << "+" << c.count;
        for (const aligned_vector<float>* a : {&level.min, &level.rms, &level.sumSquares})
            EXPECT_EQ(a->size(), c.maxima.size());
    }
    WaveSummaryLevel level = numbered(4);
    level.insertZeros(2, 3);
    EXPECT_EQ(level.sumSquares[5], 4.0f) << "old bucket 2 moved to 5";
    EXPECT_EQ(level.min[3], 0.0f);
}

} // namespace WaveSummaryLevelTest
