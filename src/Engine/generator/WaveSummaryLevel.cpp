#include "Engine/generator/WaveSummaryLevel.h"

#include "Engine/analysis/RemainingStreamBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>

static_assert(std::endian::native == std::endian::little,
              "level blocks are stored little-endian; this platform needs byte swapping in read and write");

namespace WaveSummaryLevelDetail {

// Arrays whose byte count is unknown grow in steps of this many buckets as their bytes arrive, so
// a count read from a damaged or hostile stream never allocates more than the stream holds.
constexpr std::size_t growthStep = 1 << 16;

bool readFloats(std::istream& in, aligned_vector<float>& values, std::size_t n, bool sizeKnown)
{
    std::size_t done = 0;
    while (done < n) {
        const std::size_t step = sizeKnown ? n - done : std::min(growthStep, n - done);
        values.resize(done + step);
        in.read(reinterpret_cast<char*>(values.data() + done), static_cast<std::streamsize>(step * sizeof(float)));
        if (!in || in.gcount() != static_cast<std::streamsize>(step * sizeof(float)))
            return false;
        done += step;
    }
    return true;
}

} // namespace WaveSummaryLevelDetail

void WaveSummaryLevel::resize(int n)
{
    const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
    for (aligned_vector<float>* a : {&max, &min, &rms, &sumSquares})
        a->resize(size, 0.0f);
}

void WaveSummaryLevel::clear()
{
    for (aligned_vector<float>* a : {&max, &min, &rms, &sumSquares})
        a->clear();
}

void WaveSummaryLevel::eraseRange(int first, int last)
{
    const int length = size();
    last = std::min(last, length);
    if (first < 0 || first >= last || first >= length)
        return;
    for (aligned_vector<float>* a : {&max, &min, &rms, &sumSquares})
        a->erase(a->begin() + first, a->begin() + last);
}

void WaveSummaryLevel::insertZeros(int index, unsigned count)
{
    const int length = size();
    if (index < 0)
        return;
    if (index > length) {
        const unsigned distance = static_cast<unsigned>(index - length);
        if (distance > count)
            return;
        count -= distance;
        index = length;
    }
    if (count == 0)
        return;
    for (aligned_vector<float>* a : {&max, &min, &rms, &sumSquares})
        a->insert(a->begin() + index, count, 0.0f);
}

void WaveSummaryLevel::write(std::ostream& out) const
{
    const uint32_t n = static_cast<uint32_t>(max.size());
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    if (n == 0)
        return;
    const std::streamsize bytes = static_cast<std::streamsize>(n) * static_cast<std::streamsize>(sizeof(float));
    for (const aligned_vector<float>* a : {&max, &min, &rms, &sumSquares})
        out.write(reinterpret_cast<const char*>(a->data()), bytes);
}

bool WaveSummaryLevel::read(std::istream& in, unsigned version)
{
    int32_t n = 0;
    in.read(reinterpret_cast<char*>(&n), sizeof n);
    if (!in || n < 0)
        return false;
    const int arrays = version >= 2 ? 4 : 3;
    // 64-bit arithmetic: a count near 2^31 must not wrap into a small byte count.
    const int64_t blockBytes = static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(float)) * arrays;
    const int64_t left = remainingStreamBytes(in);
    if (left >= 0 && left < blockBytes)
        return false;
    if (n == 0) {
        resize(0);
        return true;
    }

    // Read into fresh arrays and take them over only when the whole block arrived, so a block cut
    // short never leaves a record of the new length holding half-read values.
    std::array<aligned_vector<float>, 4> fresh;
    try {
        const std::size_t count = static_cast<std::size_t>(n);
        for (int i = 0; i < arrays; ++i)
            if (!WaveSummaryLevelDetail::readFloats(in, fresh[static_cast<std::size_t>(i)], count, left >= 0))
                return false;
        if (arrays == 3) {
            fresh[3] = sumSquares;
            fresh[3].resize(static_cast<std::size_t>(n), 0.0f);
        }
    } catch (const std::exception&) {
        // The aligned heap refuses arrays beyond 2 GiB: such a level is not one this program wrote.
        return false;
    }
    max.swap(fresh[0]);
    min.swap(fresh[1]);
    rms.swap(fresh[2]);
    sumSquares.swap(fresh[3]);
    return true;
}
