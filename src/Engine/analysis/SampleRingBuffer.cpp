#include "Engine/analysis/SampleRingBuffer.h"

#include "platform/vector/VectorOps.h"

#include <algorithm>

SampleRingBuffer::SampleRingBuffer(int capacity_)
{
    resize(capacity_);
}

void SampleRingBuffer::resize(int capacity_)
{
    capacity = std::max(capacity_, 0);
    data.assign(static_cast<size_t>(capacity), 0.0f);
    reset();
}

void SampleRingBuffer::reset()
{
    writeIndex = 0;
    wrapped = false;
    firstFrame = 0;
    endFrame = 0;
}

void SampleRingBuffer::write(const float* samples, int n)
{
    const int c = capacity;
    if (c <= 0 || n <= 0 || !samples)
        return;
    if (n >= c) {
        vec::copy(samples + (n - c), data.data(), c);
        writeIndex = 0;
        wrapped = true;
        return;
    }
    const int first = std::min(n, c - writeIndex);
    vec::copy(samples, data.data() + writeIndex, first);
    vec::copy(samples + first, data.data(), n - first);
    writeIndex += n;
    if (writeIndex >= c) {
        writeIndex -= c;
        wrapped = true;
    }
}

void SampleRingBuffer::write(const float* samples, int n, int end)
{
    write(samples, n);
    if (end < 0)
        end = endFrame + std::max(n, 0);
    endFrame = end;
    firstFrame = end - getKeptCount();
}

void SampleRingBuffer::copyOut(float* destination, int start, int count) const
{
    const int first = std::min(count, capacity - start);
    vec::copy(data.data() + start, destination, first);
    vec::copy(data.data(), destination + first, count - first);
}

bool SampleRingBuffer::readLatest(float* destination, int n) const
{
    return readBack(destination, n, n);
}

bool SampleRingBuffer::readBack(float* destination, int back, int count) const
{
    // A read of more samples than lie between its start and the newest sample would hand out the
    // oldest kept samples as if they came after the newest ones.
    if (back < 0 || count < 0 || count > back || back > getKeptCount())
        return false;
    if (count == 0)
        return true;
    int start = writeIndex - back;
    if (start < 0)
        start += capacity;
    copyOut(destination, start, count);
    return true;
}

bool SampleRingBuffer::readRange(float* destination, const FrameRange& range) const
{
    if (range.start < firstFrame || range.end > endFrame || range.start > range.end)
        return false;
    return readBack(destination, endFrame - range.start, range.end - range.start);
}
