#include "core/FrameRangeList.h"

#include <algorithm>

namespace FrameRangeListImpl {

inline bool sharesFrame(const FrameRange& a, const FrameRange& b)
{
    return std::max(a.start, b.start) < std::min(a.end, b.end);
}

inline void appendPiece(std::vector<FrameRange>& list, int32_t s, int32_t e)
{
    if (s < e)
        list.emplace_back(s, e);
}

// Merges a sorted array in place and returns the number of ranges kept, packed at the front.
// With clearTail the slots behind them become (0, 0). One pass for a sorted array: every range
// is absorbed at most once, by the nearest range before it that reaches it.
int mergeSorted(FrameRange* ranges, int count, bool clearTail)
{
    for (int i = 0; i < count; ++i) {
        FrameRange& p = ranges[i];
        if (p.isEmpty())
            continue;
        for (int j = i + 1; j < count; ++j) {
            FrameRange& q = ranges[j];
            if (q.isEmpty())
                continue;
            if (q.start > p.end)
                break;
            if (q.start >= p.start) {
                p.end = std::max(p.end, q.end);
                q = FrameRange();
            } else if (q.end >= p.start) {
                p.start = q.start;
                p.end = std::max(p.end, q.end);
                q = FrameRange();
            }
        }
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (!ranges[i].isEmpty())
            ranges[kept++] = ranges[i];
    }
    if (clearTail)
        std::fill(ranges + kept, ranges + count, FrameRange());
    return kept;
}

} // namespace FrameRangeListImpl

void FrameRangeList::normalize(std::vector<FrameRange>& list)
{
    std::erase_if(list, [](const FrameRange& r) { return r.isEmpty(); });
    std::sort(list.begin(), list.end());
    list.resize(static_cast<size_t>(
        FrameRangeListImpl::mergeSorted(list.data(), static_cast<int>(list.size()), false)));
}

int FrameRangeList::normalizePacked(FrameRange* ranges, int count)
{
    if (!ranges || count <= 0)
        return 0;
    FrameRange* const last = std::remove_if(ranges, ranges + count,
                                            [](const FrameRange& r) { return r.isEmpty(); });
    std::sort(ranges, last);
    return FrameRangeListImpl::mergeSorted(ranges, static_cast<int>(last - ranges), false);
}

void FrameRangeList::normalize(FrameRange* ranges, int count)
{
    const int kept = normalizePacked(ranges, count);
    if (ranges && count > kept)
        std::fill(ranges + kept, ranges + count, FrameRange());
}

void FrameRangeList::merge(std::vector<FrameRange>& list)
{
    list.resize(static_cast<size_t>(
        FrameRangeListImpl::mergeSorted(list.data(), static_cast<int>(list.size()), false)));
}

bool FrameRangeList::contains(const std::vector<FrameRange>& list, const FrameRange& range,
                              bool* overlaps, FrameRange* container)
{
    if (overlaps)
        *overlaps = false;
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    if (n == 0)
        return false;
    const auto it = std::lower_bound(list.begin(), list.end(), range.start,
                                     [](const FrameRange& r, int32_t s) { return r.start < s; });
    std::ptrdiff_t cand = it - list.begin();
    if (cand == n || list[static_cast<size_t>(cand)].start != range.start)
        --cand;
    if (cand >= 0) {
        const FrameRange& c = list[static_cast<size_t>(cand)];
        if (c.start <= range.start && c.end >= range.end) {
            if (container)
                *container = c;
            return true;
        }
    }
    if (overlaps) {
        *overlaps = (cand >= 0 && FrameRangeListImpl::sharesFrame(range, list[static_cast<size_t>(cand)]))
                    || (cand + 1 < n && FrameRangeListImpl::sharesFrame(range, list[static_cast<size_t>(cand + 1)]));
    }
    return false;
}

void FrameRangeList::split(const std::vector<FrameRange>& a, const std::vector<FrameRange>& b,
                           std::vector<FrameRange>& covered, std::vector<FrameRange>& uncovered,
                           bool mergeCovered)
{
    // The outputs grow while the inputs are walked: work on copies when a caller passes one list
    // in both roles.
    if (&a == &covered || &a == &uncovered || &b == &covered || &b == &uncovered) {
        const std::vector<FrameRange> aCopy = a;
        const std::vector<FrameRange> bCopy = b;
        split(aCopy, bCopy, covered, uncovered, mergeCovered);
        return;
    }
    size_t ia = 0;
    size_t ib = 0;
    for (; ib < b.size(); ++ib) {
        const FrameRange& q = b[ib];
        if (q.isEmpty())
            break;
        int32_t cur = q.start;
        while (ia < a.size() && a[ia].end <= cur)
            ++ia;
        while (cur < q.end && ia < a.size()) {
            const FrameRange& r = a[ia];
            if (r.start >= q.end)
                break;
            if (r.start > cur) {
                uncovered.emplace_back(cur, r.start);
                cur = r.start;
            }
            const int32_t pieceEnd = std::min(r.end, q.end);
            FrameRangeListImpl::appendPiece(covered, cur, pieceEnd);
            cur = std::max(cur, pieceEnd);
            if (r.end <= q.end)
                ++ia;
            else
                break;
        }
        FrameRangeListImpl::appendPiece(uncovered, cur, q.end);
    }
    // An empty range stops the walk; it and everything after it are left uncovered.
    for (; ib < b.size(); ++ib)
        uncovered.push_back(b[ib]);

    if (mergeCovered)
        merge(covered);
    normalize(uncovered);
}

bool FrameRangeList::clipOverlaps(const std::vector<FrameRange>& list, std::vector<FrameRange>& out)
{
    if (&out == &list) {
        const std::vector<FrameRange> copy = list;
        return clipOverlaps(copy, out);
    }
    out.clear();
    if (list.size() < 2) {
        out = list;
        return false;
    }
    out.reserve(list.size());
    out.push_back(list.front());
    int32_t reached = list.front().end;
    bool gap = false;
    for (size_t i = 1; i < list.size(); ++i) {
        const FrameRange& r = list[i];
        if (r.start > reached)
            gap = true;
        if (r.end <= reached)
            continue;
        out.emplace_back(std::max(r.start, reached), r.end);
        reached = r.end;
    }
    return gap;
}
