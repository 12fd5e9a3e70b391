#include "Engine/settings/NoteLabelFormat.h"

#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace NoteLabelFormatImpl {

NoteLabelFormat::RangeNameLookup rangeNameLookup = nullptr;

// snprintf's result as the length actually written into `size` bytes.
int writtenLength(int n, int size)
{
    if (n < 0 || size <= 0)
        return 0;
    return std::min(n, size - 1);
}

} // namespace NoteLabelFormatImpl

namespace NoteLabelFormat {

void setRangeNameLookup(RangeNameLookup lookup)
{
    NoteLabelFormatImpl::rangeNameLookup = lookup;
}

std::string rangeName(int index)
{
    return NoteLabelFormatImpl::rangeNameLookup != nullptr ? NoteLabelFormatImpl::rangeNameLookup(index)
                                                           : std::string();
}

} // namespace NoteLabelFormat

int formatNoteLabel(bool withPrefix, bool showNote, bool showHz, int harmonic, char* buffer, bool sample,
                    float frequency, float rangeCents, int rangeIndex)
{
    using NoteLabelFormatImpl::writtenLength;
    constexpr int size = noteLabelBufferSize;
    buffer[0] = '\0';

    std::string name = "G#3";
    float cents = 99.0f;
    if (!sample) {
        const FrequencyConverter& notes = FrequencyConverter::getInstance();
        const int index = notes.getNoteIndex(frequency, false);
        name = notes.getNoteName(index);
        cents = float(NoteMath::cents(frequency, notes.getNoteFrequency(index)));
    }
    // A frequency of 0 or below has no finite deviation; it is shown without cents.
    const bool showCents = std::isfinite(cents) && std::abs(cents) >= 1.0f;
    const int printedCents = NoteMath::roundToInt(cents);
    const double hz = double(frequency);
    const char* n = name.c_str();

    int length = 0;
    if (!withPrefix) {
        if (showNote && showHz)
            length = showCents ? std::snprintf(buffer, size, " %s%+ict (%.*lfHz) ", n, printedCents, 0, hz)
                               : std::snprintf(buffer, size, " %s (%.*lfHz) ", n, 0, hz);
        else if (showNote)
            length = showCents ? std::snprintf(buffer, size, " %s%+ict ", n, printedCents)
                               : std::snprintf(buffer, size, " %s ", n);
        else if (showHz)
            length = std::snprintf(buffer, size, " %.*lfHz ", 0, hz);
        return writtenLength(length, size);
    }

    char prefix[24];
    if (harmonic >= 0)
        std::snprintf(prefix, sizeof prefix, "%lli", static_cast<long long>(harmonic) + 1);
    else
        std::snprintf(prefix, sizeof prefix, "1/%lli", 1 - static_cast<long long>(harmonic));

    if (showNote && showHz)
        length = showCents
                     ? std::snprintf(buffer, size, " %s: %s%+ict (%.*lfHz) ", prefix, n, printedCents, 0, hz)
                     : std::snprintf(buffer, size, " %s: %s (%.*lfHz) ", prefix, n, 0, hz);
    else if (showNote)
        length = showCents ? std::snprintf(buffer, size, " %s: %s%+ict ", prefix, n, printedCents)
                           : std::snprintf(buffer, size, " %s: %s ", prefix, n);
    else if (showHz)
        length = std::snprintf(buffer, size, " %s: %.*lfHz ", prefix, 0, hz);
    else
        length = std::snprintf(buffer, size, "%s", prefix);
    length = writtenLength(length, size);

    if (rangeIndex != -1) {
        const std::string range = NoteLabelFormat::rangeName(rangeIndex);
        const int more = std::snprintf(buffer + length, std::size_t(size - length), "- %s%+ict  ", range.c_str(),
                                       NoteMath::roundToInt(rangeCents));
        length += writtenLength(more, size - length);
    }
    return length;
}
