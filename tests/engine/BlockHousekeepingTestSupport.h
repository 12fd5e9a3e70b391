#pragma once
// Test support for the block-list housekeeping: IdentityStore, a FileManagerBase whose files hold
// frame identities instead of audio. A frame written fresh into file k at position p holds
// frameIdentity(k, p); silence is 0. Copies, cuts and truncations move identities exactly as the real
// store moves audio, so a list "reads the same audio" exactly when it reads the same identities.

#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/CopyProgress.h"
#include "Engine/filestore/FileManagerBase.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/FrameRangeList.h"


#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace BlockHousekeepingTestSupport {

using Frame = int64_t;
constexpr Frame kPastEnd = -1; ///< what a read beyond a file's end yields

inline Frame frameIdentity(int file, int32_t position)
{
    return (static_cast<Frame>(file) + 1) << 32 | static_cast<uint32_t>(position);
}

class IdentityStore : public FileManagerBase
{
public:
    std::map<int, std::vector<Frame>> files;
    std::set<int> kept;
    int nextKey = 0;
    int64_t copiedFrames = 0;     ///< frames moved by copyFrames
    int chunkFrames = 7;          ///< copies advance the progress in chunks of this size
    bool failTempFiles = false;   ///< createTempFile answers -1
    bool readPastEnd = false;     ///< a copy read beyond a file's end
    int64_t writableFrames = -1;  ///< frames copies may still write, as on a disk that fills; -1: no end

    /// A new file of frames fresh identities.
    int addFile(int32_t frames)
    {
        const int key = nextKey++;
        writeFresh(key, frames);
        return key;
    }
    /// Rewrites file from position 0 with its fresh identities, as the command that owns it does.
    void writeFresh(int file, int32_t frames)
    {
        std::vector<Frame>& f = files[file];
        f.resize(std::max<std::size_t>(f.size(), static_cast<std::size_t>(frames)));
        for (int32_t p = 0; p < frames; ++p)
            f[static_cast<std::size_t>(p)] = frameIdentity(file, p);
    }
    Frame at(int file, int64_t position) const
    {
        auto it = files.find(file);
        if (it == files.end() || position < 0 || position >= static_cast<int64_t>(it->second.size()))
            return kPastEnd;
        return it->second[static_cast<std::size_t>(position)];
    }
    /// Identities a list reads, frame by frame.
    std::vector<Frame> read(const BlockList& list) const
    {
        std::vector<Frame> out;
        for (std::size_t i = 0; i < list.blocks.size(); ++i) {
            const Block& b = list.blocks[i];
            for (int32_t f = b.start; f < list.blockEnd(i); ++f)
                out.push_back(at(b.file, static_cast<int64_t>(f) + b.offset));
        }
        return out;
    }

    void removeRanges(int file, const FrameRangeList& gaps) override
    {
        std::vector<Frame>& f = files[file];
        for (auto g = gaps.rbegin(); g != gaps.rend(); ++g) {
            const auto from = std::min<std::size_t>(static_cast<std::size_t>(g->start), f.size());
            const auto to = std::min<std::size_t>(static_cast<std::size_t>(g->end), f.size());
            f.erase(f.begin() + static_cast<std::ptrdiff_t>(from), f.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    int createTempFile() override
    {
        if (failTempFiles)
            return -1;
        const int key = nextKey++;
        files[key];
        return key;
    }
    bool copyFrames(int src, int srcPos, int dst, int dstPos, int count, CopyProgress* progress) override
    {
        // On a full disk the copy stops short: the frames before that reach the file.
        const int written = writableFrames < 0 ? count : static_cast<int>(std::min<int64_t>(count, writableFrames));
        if (writableFrames >= 0)
            writableFrames -= written;
        std::vector<Frame> chunk;
        for (int i = 0; i < written; ++i) {
            const Frame v = at(src, static_cast<int64_t>(srcPos) + i);
            readPastEnd = readPastEnd || v == kPastEnd;
            chunk.push_back(v);
        }
        std::vector<Frame>& d = files[dst];
        if (d.size() < static_cast<std::size_t>(dstPos + written))
            d.resize(static_cast<std::size_t>(dstPos + written), 0);
        std::copy(chunk.begin(), chunk.end(), d.begin() + dstPos);
        copiedFrames += written;
        for (int done = 0; progress && done < written; done += chunkFrames)
            progress->advance(std::min(chunkFrames, written - done));
        return written == count;
    }
    void keepFile(int file, bool) override { kept.insert(file); }
    bool isKeptFile(int file) override { return kept.count(file) > 0; }
    int fileSize(int file) override
    {
        auto it = files.find(file);
        return it == files.end() ? 0 : static_cast<int>(it->second.size());
    }
    void setFileSize(int file, int frames) override { files[file].resize(static_cast<std::size_t>(frames), 0); }
    bool fileSizes(std::map<int, int>& sizes, int& next) override
    {
        sizes.clear();
        for (const auto& [key, content] : files)
            sizes[key] = static_cast<int>(content.size());
        next = nextKey;
        return true;
    }
    StoreMutex* mutex() override { return &lock; }

private:
    StoreMutex lock;
};

/// Records what a save's progress listener is told.
class ProgressRecorder : public WaveViewLoadListener
{
public:
    std::vector<int> titles;
    std::vector<double> percents;
    void onLoadStartedId(int textId) override { titles.push_back(textId); }
    bool onLoadProgress(double percent) override
    {
        percents.push_back(percent);
        return true;
    }
};

inline BlockList listOf(std::vector<Block> blocks, int32_t endFrame)
{
    BlockList list;
    list.blocks = std::move(blocks);
    list.endFrame = endFrame;
    return list;
}

} // namespace BlockHousekeepingTestSupport
