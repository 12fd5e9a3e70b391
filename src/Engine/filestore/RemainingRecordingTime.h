#pragma once
// The recording time left on a disk, as the recording settings page shows it:
// "<size> <unit> remaining (<time>)" with the size in GB above 1 GB (2^30 bytes), else in MB, and
// the time in whole minutes up to 60, then "1 hour and <m> minutes" below two hours, then hours and
// minutes. Texts come from the string table (ids 6 to 11); numbers are written printf-style in the
// C locale.
//
// Threads: any thread while the string table is not refilled.
#include <cstdint>
#include <string>

class StringTable;

/// The text for `freeBytes` recorded at `bytesPerSecond` (a rate of 0 or less counts 0 minutes).
/// `texts` null: the current string table.
std::string remainingRecordingTimeText(StringTable* texts, uint64_t freeBytes, int bytesPerSecond);

/// The same for the free space of the volume that holds `folder`; `out` is emptied first and stays
/// empty when that space cannot be read.
void remainingRecordingTimeText(StringTable* texts, const char* folder, int bytesPerSecond, std::string& out);
