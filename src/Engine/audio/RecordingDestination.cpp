#include "Engine/audio/RecordingDestination.h"

#include "Engine/filestore/MediaCacheEntry.h"

bool RecordingDestination::openForReading(MediaCacheEntry& entry, bool fileBacked, WaveViewLoadListener* progress,
                                          Profile* settings, const CallerDecoder* decoder)
{
    return openForReading(entry.sourcePath, fileBacked, &entry, progress, settings, decoder);
}

bool RecordingDestination::saveAs(MediaCacheEntry& entry, WaveViewLoadListener* progress, Profile* settings)
{
    return saveAs(entry.sourcePath, &entry, progress, settings);
}
