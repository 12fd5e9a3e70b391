#pragma once
// remainingStreamBytes: how many bytes lie between a binary input stream's read position and its
// end, so that a reader can refuse a count that the rest of the stream cannot hold before it
// allocates anything for it.
//
// Threads: none of its own; the stream's owner.

#include <cstdint>
#include <istream>

/// The bytes from the read position to the end, or -1 when that cannot be told (a stream that is
/// not good, or one that cannot seek). The stream is left at its read position; when the probe
/// fails half-way its state is cleared first so that it can seek back.
int64_t remainingStreamBytes(std::istream& in);
