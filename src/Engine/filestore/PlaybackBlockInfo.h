#pragma once
// PlaybackBlockInfo: what FileManager::readPlaybackBlock tells the playback feed besides the
// samples: the store's playback channel count, where its audio ends and where playback ends
// (timeline frames; playback may run on in silence past the audio), and the data revision the
// samples were read at (DataManager::getRevision). A plain value.

#include <cstdint>

struct PlaybackBlockInfo
{
    int channels = 0;
    int audioEnd = 0;
    int playEnd = 0;
    uint64_t revision = 0;
};
