#include "Engine/filestore/RemainingRecordingTime.h"

#include "core/IOFiles.h"
#include "core/StringTable.h"

#include <climits>
#include <cstdio>

std::string remainingRecordingTimeText(StringTable* texts, uint64_t freeBytes, int bytesPerSecond)
{
    const auto text = [texts](StringTable::StringID id) {
        std::string s;
        if (texts != nullptr)
            texts->getStdText(id, s);
        else
            s = StringTable::text(id).toStdString();
        return s;
    };
    constexpr uint64_t gigabyte = uint64_t{1} << 30;
    constexpr uint64_t megabyte = uint64_t{1} << 20;
    const bool gigabytes = freeBytes > gigabyte;
    const double size = static_cast<double>(freeBytes) / static_cast<double>(gigabytes ? gigabyte : megabyte);
    const std::string unit = text(gigabytes ? StringTable::STR_GB : StringTable::STR_MB);
    const uint64_t minutes = bytesPerSecond > 0 ? freeBytes / static_cast<uint64_t>(bytesPerSecond) / 60 : 0;

    char time[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (minutes < 61) {
        std::snprintf(time, sizeof time, text(StringTable::STR_N_MINUTES).c_str(), static_cast<int>(minutes));
    } else if (minutes < 120) {
        // From two hours on the hours form: never "1 hour and 60 minutes".
        std::snprintf(time, sizeof time, text(StringTable::STR_ONE_HOUR_MINUTES).c_str(), static_cast<int>(minutes - 60));
    } else {
        // Huge volumes at tiny rates give more hours than an int holds.
        const uint64_t hours = minutes / 60;
        std::snprintf(time, sizeof time, text(StringTable::STR_N_HOURS_MINUTES).c_str(),
                      static_cast<int>(hours > uint64_t{INT_MAX} ? uint64_t{INT_MAX} : hours),
                      static_cast<int>(minutes % 60));
    }
    char line[512];
    std::snprintf(line, sizeof line, text(StringTable::STR_TIME_REMAINING).c_str(), size, unit.c_str(), time);
#pragma GCC diagnostic pop
    return line;
}

void remainingRecordingTimeText(StringTable* texts, const char* folder, int bytesPerSecond, std::string& out)
{
    out.clear();
    uint64_t bytes = 0;
    if (folder == nullptr || !IO::freeSpace(folder, bytes))
        return;
    out = remainingRecordingTimeText(texts, bytes, bytesPerSecond);
}
