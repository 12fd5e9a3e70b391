#pragma once
// FrameRange: a half-open stretch of sample frames [start, end) of a recording.
//
// Used for selections, play ranges, the visible part of a view, regions whose analysis must be
// recomputed and marker positions. Frame numbers are at the recording's own sample rate.
// The range holds the frames start .. end-1; its length is end - start; it is empty when
// start >= end. Ranges that only touch (one's end equals the other's start) do not overlap.
// Operations that produce "nothing" write (0, 0), never some other empty pair.
//
// A plain value type: copy it freely between threads (it is a registered Qt meta type so queued
// signals can carry it; the entry point registers the name "FrameRange").

#include <QMetaType>
#include <QString>

class XmlElement;

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

struct FrameRange
{
    int32_t start = 0; ///< first frame
    int32_t end = 0;   ///< one past the last frame

    constexpr FrameRange() = default;
    constexpr FrameRange(int32_t s, int32_t e) : start(s), end(e) {}

    /// Equality compares both fields; ordering compares start, then end.
    friend constexpr auto operator<=>(const FrameRange&, const FrameRange&) = default;

    /// The shared empty range (0, 0), for callers that must pass a range where none applies.
    static const FrameRange& none();

    constexpr int32_t length() const { return end - start; }
    constexpr bool isEmpty() const { return start >= end; }

    /// (max of the starts, min of the ends), or (0, 0) when that is empty.
    FrameRange intersected(const FrameRange& o) const;
    /// Writes intersected(o) into *out.
    void intersectInto(const FrameRange& o, FrameRange* out) const;

    /// True when o lies inside this range (an empty o inside counts). When false and overlaps is
    /// given, *overlaps tells whether the two share a frame; when true, *overlaps is false.
    bool contains(const FrameRange& o, bool* overlaps = nullptr) const;

    /// Widens this range to (min of the starts, max of the ends), whether or not they overlap.
    void unite(const FrameRange& o);
    /// When the two overlap or touch, this range becomes their union and the result is true;
    /// otherwise nothing changes and the result is false.
    bool mergeWith(const FrameRange& o);

    /// Moves the range to start at max(f, 0), keeping its length.
    void moveTo(int32_t f);
    /// Moves the range to end at f, keeping its length (no clamping).
    void moveEndTo(int32_t f);
    /// When start < 0, moves the range right so that it starts at 0 (length kept).
    /// Returns the old start.
    int32_t shiftToNonNegative();

    /// The parts of o outside this range. inter = this ∩ o ((0, 0) when empty).
    /// When they overlap: left = the part of o before this range, right = the part after it
    /// (each (0, 0) when absent); without keepSides a lone right part moves into left.
    /// When they do not overlap: left = o, right = (0, 0) -- except with keepSides and o lying at
    /// or after this range's end, where right = o and left = (0, 0).
    void subtract(const FrameRange& o, FrameRange& inter, FrameRange& left, FrameRange& right,
                  bool keepSides) const;

    /// The part of o inside this range (inter) and the parts of o outside it, packed so that a
    /// lone piece is in first. offset = start - o.start when they overlap, else 0. When they do
    /// not overlap: inter = (0, 0), first = o, second = (0, 0).
    void splitAgainst(const FrameRange& o, FrameRange& inter, int32_t& offset, FrameRange& first,
                      FrameRange& second) const;

    /// The parts lying in only one of the two ranges; a lone part is in first, second (0, 0).
    void symmetricDifference(const FrameRange& o, FrameRange& first, FrameRange& second) const;

    /// Cuts the range into count consecutive parts of (length / count) frames (at least 1), the
    /// last taking the remainder. out is emptied first; count <= 0 leaves it empty. When the range
    /// holds fewer frames than count, the unused parts at the back are (0, 0); an empty range
    /// gives count parts of (0, 0).
    void divide(int count, std::vector<FrameRange>& out) const;

    /// Text form "[start,end]", e.g. "[12,480]"; used in log lines.
    std::string toStdString() const;
    QString toQString() const;

    /// XML form: the attributes "start" and "end" of the element holding the range, in decimal.
    /// Reading takes each attribute that is present by its leading integer (0 when it has none,
    /// also for an empty value) and leaves a field unchanged when its attribute is missing.
    void readXML(const XmlElement& element);
    void writeXML(XmlElement element) const;
};

Q_DECLARE_METATYPE(FrameRange)
