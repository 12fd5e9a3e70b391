// Standard MIDI File bytes built by hand, for the tests that feed the reader files no writer would
// produce (damaged chunks, running status, hand-placed deltas).
#pragma once

#include "common/TestMain.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace MidiBytes {

using Bytes = std::vector<uint8_t>;

inline Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The header chunk of a format-1 file.
inline Bytes header(uint16_t tracks, uint16_t division)
{
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, uint8_t(tracks >> 8), uint8_t(tracks), uint8_t(division >> 8),
            uint8_t(division)};
}

// A track chunk around `body`; `announced` (when not 0) is the length its header claims.
inline Bytes track(const Bytes& body, uint32_t announced = 0)
{
    const uint32_t length = announced ? announced : uint32_t(body.size());
    const Bytes out{'M', 'T', 'r', 'k', uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8),
                    uint8_t(length)};
    return concat(out, body);
}

// A track body of events given as (absolute tick, bytes), each after its variable-length delta.
// Appended in place: a copy of the whole body for every event made the work grow with the square of
// the events, seconds for the 200000 of the largest test file and beyond its time limit under
// AddressSanitizer, whose allocator fills and quarantines every freed copy.
inline Bytes events(const std::vector<std::pair<uint32_t, Bytes>>& timed)
{
    Bytes body;
    uint32_t last = 0;
    for (const auto& [tick, bytes] : timed) {
        uint32_t delta = tick - last;
        last = tick;
        uint8_t varlen[5];
        int n = 0;
        varlen[n++] = uint8_t(delta & 0x7F);
        while (delta >>= 7)
            varlen[n++] = uint8_t((delta & 0x7F) | 0x80);
        while (n > 0)
            body.push_back(varlen[--n]);
        body.insert(body.end(), bytes.begin(), bytes.end());
    }
    return body;
}

// Writes the bytes into a file of that name in a new temporary folder; answers its path.
inline QString writeTemp(const Bytes& bytes, const QString& name)
{
    const QString path = TestEnv::makeTempDir("midi") + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

} // namespace MidiBytes
