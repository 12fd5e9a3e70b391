#include "Engine/filestore/CopyProgress.h"

#include "Engine/filestore/WaveViewLoadListener.h"

CopyProgress::CopyProgress(WaveViewLoadListener* l, int64_t totalFrames) : listener(l), total(totalFrames) {}

bool CopyProgress::advance(int64_t frames)
{
    done += frames;
    if (!listener || total <= 0)
        return true;
    return listener->onLoadProgress(static_cast<double>(done) * 100.0 / static_cast<double>(total));
}
