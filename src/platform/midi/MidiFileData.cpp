#include "platform/midi/MidiFileData.h"

#include <algorithm>
#include <map>

double MidiFileData::secondsPerTick(uint32_t tempo) const
{
    if (division == 0)
        return 0.0;
    if (division & 0x8000) {
        const int framesCode = -static_cast<int8_t>(division >> 8);
        const double frames = framesCode == 29 ? 29.97 : framesCode;
        const int ticksPerFrame = division & 0xFF;
        if (frames <= 0.0 || ticksPerFrame == 0)
            return 0.0;
        return 1.0 / (frames * ticksPerFrame);
    }
    return tempo / (1000000.0 * division);
}

void MidiFileData::computeSeconds()
{
    if (division == 0)
        return;
    // One tempo map for the whole file (format 1 keeps it in the first track, but any track may
    // carry tempo events); a later event at the same tick wins.
    std::map<uint64_t, uint32_t> tempoAt;
    for (const auto& track : tracks)
        for (const MidiFileEvent& event : track)
            if (event.isTempo())
                tempoAt[event.tick] = event.tempo();
    struct Segment
    {
        uint64_t tick;
        double seconds;
        double perTick;
    };
    std::vector<Segment> segments{{0, 0.0, secondsPerTick(500000)}};
    for (const auto& [tick, tempo] : tempoAt) {
        const Segment& last = segments.back();
        const Segment next{tick, last.seconds + double(tick - last.tick) * last.perTick, secondsPerTick(tempo)};
        if (tick == last.tick)
            segments.back() = next;
        else
            segments.push_back(next);
    }
    for (auto& track : tracks)
        for (MidiFileEvent& event : track) {
            auto it = std::upper_bound(segments.begin(), segments.end(), event.tick,
                                       [](uint64_t tick, const Segment& s) { return tick < s.tick; });
            const Segment& segment = *(it - 1);
            event.seconds = segment.seconds + double(event.tick - segment.tick) * segment.perTick;
        }
}
