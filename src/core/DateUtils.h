#pragma once
// Calendar date comparison. Safe from any thread.

/// Compares two calendar dates (year, month 1-12, day 1-31), each taken at local midnight:
/// 1 when the first is later, -1 when it is earlier, 0 when they are the same day.
/// Out-of-range months and days roll over as in the C library (month 13 is January of the next
/// year).
int compareDates(int year1, int month1, int day1, int year2, int month2, int day2);
