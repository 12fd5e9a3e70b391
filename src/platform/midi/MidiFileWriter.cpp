#include "platform/midi/MidiFileWriter.h"

#include <algorithm>

namespace MidiFileWriterDetail {

void putBig(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void putVarLen(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (count > 1)
        out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

void putEvent(std::vector<uint8_t>& out, const MidiFileEvent& event)
{
    const std::vector<uint8_t>& b = event.bytes;
    if (b.empty())
        return;
    if (b[0] == 0xFF && b.size() >= 2) {
        out.push_back(0xFF);
        out.push_back(b[1]);
        putVarLen(out, uint32_t(b.size() - 2));
        out.insert(out.end(), b.begin() + 2, b.end());
    } else if (b[0] == 0xF0 || b[0] == 0xF7) {
        out.push_back(b[0]);
        putVarLen(out, uint32_t(b.size() - 1));
        out.insert(out.end(), b.begin() + 1, b.end());
    } else {
        out.insert(out.end(), b.begin(), b.end());
    }
}

} // namespace MidiFileWriterDetail

std::vector<uint8_t> MidiFileWriter::toBytes(const MidiFileData& data)
{
    using namespace MidiFileWriterDetail;
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    putBig(out, 6, 4);
    putBig(out, uint32_t(data.format), 2);
    putBig(out, uint32_t(data.tracks.size()), 2);
    putBig(out, data.division, 2);
    for (const auto& events : data.tracks) {
        std::vector<const MidiFileEvent*> ordered;
        ordered.reserve(events.size());
        for (const MidiFileEvent& event : events)
            ordered.push_back(&event);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const MidiFileEvent* a, const MidiFileEvent* b) { return a->tick < b->tick; });
        std::vector<uint8_t> body;
        uint64_t last = 0;
        bool ended = false;
        for (const MidiFileEvent* event : ordered) {
            if (ended)
                break; // nothing may follow the end of the track
            putVarLen(body, uint32_t(event->tick - last));
            last = event->tick;
            putEvent(body, *event);
            ended = event->bytes.size() >= 2 && event->bytes[0] == 0xFF && event->bytes[1] == 0x2F;
        }
        if (!ended) {
            putVarLen(body, 0);
            body.insert(body.end(), {0xFF, 0x2F, 0x00});
        }
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        putBig(out, uint32_t(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}
