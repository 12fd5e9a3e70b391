// Consolidation throughput: a save that makes one WAV file hold a fragmented document, copying
// every block into place through real temporary files (48 kHz stereo float, libsndfile), with
// the dry run that counts the frames for the progress display. Reported as MB/s of audio copied.
#include "Engine/filestore/CopyProgress.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/FrameRangeList.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace BlockListBench {

constexpr int kChannels = 2;
constexpr int kRate = 48000;
constexpr int kChunkFrames = 80000;
constexpr int32_t kSourceFrames = kRate * 30; // 30 s, 11 MB of float frames

// A minimal file store over WAV files in one folder; enough for consolidation.
class WavStore : public FileManagerBase
{
public:
    explicit WavStore(std::string folder) : dir(std::move(folder)) {}

    int createTempFile() override
    {
        const int key = next++;
        auto file = std::make_unique<SoundFile>();
        file->info.samplerate = kRate;
        file->info.channels = kChannels;
        file->info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        if (!file->open(dir + "/f" + std::to_string(key) + ".wav", SFM_RDWR))
            return -1;
        files[key] = std::move(file);
        sizes[key] = 0;
        return key;
    }
    bool copyFrames(int src, int srcPos, int dst, int dstPos, int count, CopyProgress* progress) override
    {
        SoundFile& from = *files.at(src);
        SoundFile& to = *files.at(dst);
        sf_seek(from.handle, srcPos, SEEK_SET | SFM_READ);
        sf_seek(to.handle, dstPos, SEEK_SET | SFM_WRITE);
        buffer.resize(static_cast<std::size_t>(kChunkFrames) * kChannels);
        for (int done = 0; done < count;) {
            const int n = std::min(kChunkFrames, count - done);
            from.readf_float(buffer.data(), n);
            if (to.writef_float(buffer.data(), n) != n)
                return false;
            done += n;
            if (progress)
                progress->advance(n);
        }
        sizes[dst] = std::max(sizes[dst], dstPos + count);
        return true;
    }
    void removeRanges(int file, const FrameRangeList& gaps) override
    {
        files.at(file)->removeRanges(gaps);
        for (const FrameRange& g : gaps)
            sizes[file] -= g.length();
    }
    int fileSize(int file) override { return sizes.count(file) ? sizes[file] : 0; }
    void setFileSize(int file, int frames) override
    {
        files.at(file)->truncate(frames);
        sizes[file] = frames;
    }
    bool isKeptFile(int file) override { return kept.count(file) > 0; }
    void keepFile(int file, bool) override { kept[file] = true; }
    bool fileSizes(std::map<int, int>& out, int& nextFile) override
    {
        out = sizes;
        nextFile = next;
        return true;
    }
    StoreMutex* mutex() override { return &lock; }

    /// Writes count frames of samples at the end of file.
    void append(int file, const std::vector<float>& samples, int count)
    {
        SoundFile& f = *files.at(file);
        sf_seek(f.handle, 0, SEEK_END | SFM_WRITE);
        f.writef_float(samples.data(), count);
        sizes[file] += count;
    }

    /// Deletes every file but key.
    void dropAllBut(int key)
    {
        for (auto it = files.begin(); it != files.end();)
            if (it->first != key) {
                it->second->close(true);
                QFile::remove(QString::fromStdString(dir + "/f" + std::to_string(it->first) + ".wav"));
                sizes.erase(it->first);
                it = files.erase(it);
            } else {
                ++it;
            }
    }

private:
    std::string dir;
    int next = 0;
    std::map<int, std::unique_ptr<SoundFile>> files;
    std::map<int, int> sizes;
    std::map<int, bool> kept;
    std::vector<float> buffer;
    StoreMutex lock;
};

class NullListener : public WaveViewLoadListener
{
};

// The document reads the source in blocks shuffled out of order.
BlockList shuffledDocument(int source, int blocks)
{
    std::vector<int32_t> order(static_cast<std::size_t>(blocks));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 rng(7);
    std::shuffle(order.begin(), order.end(), rng);
    const int32_t length = kSourceFrames / blocks;
    BlockList doc;
    for (int i = 0; i < blocks; ++i)
        doc.blocks.push_back(Block{i * length, source, order[static_cast<std::size_t>(i)] * length - i * length});
    doc.endFrame = blocks * length;
    return doc;
}

void BM_ConsolidateIntoNewFile(benchmark::State& state)
{
    QTemporaryDir dir(QDir::tempPath() + "/lumarel-bench-XXXXXX");
    WavStore store(dir.path().toStdString());
    const int source = store.createTempFile();
    {
        std::vector<float> noise(static_cast<std::size_t>(kChunkFrames) * kChannels);
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        for (float& s : noise)
            s = sample(rng);
        for (int32_t done = 0; done < kSourceFrames; done += kChunkFrames)
            store.append(source, noise, std::min(kChunkFrames, kSourceFrames - done));
    }
    store.keepFile(source, true);

    const int blocks = static_cast<int>(state.range(0));
    const BlockList doc = shuffledDocument(source, blocks);
    DataManager data(&store);
    NullListener listener;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.clear();
        data.insertRange(doc, {0, doc.endFrame});
        const int target = store.createTempFile();
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.consolidateInto(target, &listener));
        frames += doc.endFrame;
        state.PauseTiming();
        store.dropAllBut(source);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(frames * kChannels * static_cast<int64_t>(sizeof(float)));
    state.counters["blocks"] = blocks;
}
BENCHMARK(BM_ConsolidateIntoNewFile)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace BlockListBench
