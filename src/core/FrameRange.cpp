#include "core/FrameRange.h"

#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlValues.h"

#include <algorithm>
#include <cstdio>

namespace FrameRangeImpl {
// A present attribute gives its leading integer (atoi rules); a missing one leaves the field.
inline void readFrame(const XmlElement& element, std::string_view name, int32_t& field)
{
    const XmlAttribute attribute = element.findAttribute(name);
    if (!attribute.isNull())
        field = XmlValues::parseInt(attribute.value());
}

// A piece that is empty is always written as (0, 0).
inline FrameRange pieceOrNone(int32_t s, int32_t e)
{
    return s < e ? FrameRange(s, e) : FrameRange();
}
}

const FrameRange& FrameRange::none()
{
    static const FrameRange empty;
    return empty;
}

FrameRange FrameRange::intersected(const FrameRange& o) const
{
    return FrameRangeImpl::pieceOrNone(std::max(start, o.start), std::min(end, o.end));
}

void FrameRange::intersectInto(const FrameRange& o, FrameRange* out) const
{
    if (out)
        *out = intersected(o);
}

bool FrameRange::contains(const FrameRange& o, bool* overlaps) const
{
    const bool inside = start <= o.start && o.end <= end;
    if (overlaps)
        *overlaps = !inside && std::max(start, o.start) < std::min(end, o.end);
    return inside;
}

void FrameRange::unite(const FrameRange& o)
{
    start = std::min(start, o.start);
    end = std::max(end, o.end);
}

bool FrameRange::mergeWith(const FrameRange& o)
{
    if (std::max(start, o.start) > std::min(end, o.end))
        return false;
    unite(o);
    return true;
}

void FrameRange::moveTo(int32_t f)
{
    const int32_t len = end - start;
    start = std::max(f, 0);
    end = start + len;
}

void FrameRange::moveEndTo(int32_t f)
{
    start = f - (end - start);
    end = f;
}

int32_t FrameRange::shiftToNonNegative()
{
    const int32_t old = start;
    if (start < 0) {
        end -= start;
        start = 0;
    }
    return old;
}

void FrameRange::subtract(const FrameRange& o, FrameRange& inter, FrameRange& left, FrameRange& right,
                          bool keepSides) const
{
    inter = FrameRange(std::max(start, o.start), std::min(end, o.end));
    if (!inter.isEmpty()) {
        left = FrameRange();
        right = FrameRange();
        if (o.start < start && start < o.end)
            left = FrameRange(o.start, start);
        if (o.start < end && end < o.end)
            right = FrameRange(end, o.end);
        if (!keepSides && left.isEmpty()) {
            left = right;
            right = FrameRange();
        }
        return;
    }
    inter = FrameRange();
    if (keepSides && o.start >= end) {
        right = o;
        left = FrameRange();
    } else {
        left = o;
        right = FrameRange();
    }
}

void FrameRange::splitAgainst(const FrameRange& o, FrameRange& inter, int32_t& offset, FrameRange& first,
                              FrameRange& second) const
{
    inter = FrameRange(std::max(start, o.start), std::min(end, o.end));
    if (inter.isEmpty()) {
        inter = FrameRange();
        offset = 0;
        first = o;
        second = FrameRange();
        return;
    }
    offset = start - o.start;
    first = FrameRangeImpl::pieceOrNone(o.start, inter.start);
    second = FrameRangeImpl::pieceOrNone(inter.end, o.end);
    if (first.isEmpty() && !second.isEmpty()) {
        first = second;
        second = FrameRange();
    }
}

void FrameRange::symmetricDifference(const FrameRange& o, FrameRange& first, FrameRange& second) const
{
    if (std::max(start, o.start) < std::min(end, o.end)) {
        first = FrameRangeImpl::pieceOrNone(std::min(start, o.start), std::max(start, o.start));
        second = FrameRangeImpl::pieceOrNone(std::min(end, o.end), std::max(end, o.end));
    } else {
        first = *this;
        second = o;
    }
    if (first.isEmpty()) {
        first = second;
        second = FrameRange();
    }
}

void FrameRange::divide(int count, std::vector<FrameRange>& out) const
{
    out.clear();
    if (count <= 0)
        return;
    out.assign(static_cast<size_t>(count), FrameRange());
    // An empty range has nothing to hand out; cutting it would invent frames outside it.
    if (isEmpty())
        return;
    const int64_t len = int64_t(end) - start;
    const int32_t step = static_cast<int32_t>(std::max<int64_t>(len / count, 1));
    int32_t s = start;
    int written = 0;
    while (written < count) {
        const int32_t e = s + step;
        out[static_cast<size_t>(written++)] = FrameRange(s, e);
        if (e == end)
            break;
        s = e;
    }
    out[static_cast<size_t>(written - 1)].end = end;
}

std::string FrameRange::toStdString() const
{
    char buf[80];
    const int n = std::snprintf(buf, sizeof buf, "[%i,%i]", start, end);
    return std::string(buf, static_cast<size_t>(std::clamp(n, 0, int(sizeof buf) - 1)));
}

QString FrameRange::toQString() const
{
    return QString::fromStdString(toStdString());
}

void FrameRange::readXML(const XmlElement& element)
{
    FrameRangeImpl::readFrame(element, "start", start);
    FrameRangeImpl::readFrame(element, "end", end);
}

void FrameRange::writeXML(XmlElement element) const
{
    setXmlInt(element, "start", start);
    setXmlInt(element, "end", end);
}
