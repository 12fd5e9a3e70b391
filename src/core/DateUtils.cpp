#include "core/DateUtils.h"

#include <ctime>

namespace DateUtilsImpl {

std::time_t localMidnight(int year, int month, int day)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

} // namespace DateUtilsImpl

int compareDates(int year1, int month1, int day1, int year2, int month2, int day2)
{
    const std::time_t a = DateUtilsImpl::localMidnight(year1, month1, day1);
    const std::time_t b = DateUtilsImpl::localMidnight(year2, month2, day2);
    return a > b ? 1 : (a < b ? -1 : 0);
}
