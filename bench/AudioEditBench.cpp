// Cut and paste in the middle of a one-hour document (48 kHz stereo, 16-bit) of 10,000 blocks:
// time per edit, and proof that an edit copies no audio -- the store's files keep their sizes and
// no file is made (counters frames_written and new_files, both 0 when the edit only rewrote the
// block list). The hour of audio is a sparse file, so setting it up writes nothing either.
// The document updates after an edit (wave summary, pitch cache) are not part of this measure.
//   lumarel_bench --benchmark_filter=AudioEdit
#include "Engine/audio/DeviceOptionsManagerBase.h"
#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/AudioFileCopyCommand.h"
#include "Engine/filestore/AudioFileCutCommand.h"
#include "Engine/filestore/AudioFilePasteIntoCommand.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/SliderData.h"
#include "core/IOFiles.h"
#include "core/IOTempFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace AudioEditBenchDetail {

constexpr int rate = 48000;
constexpr int blockCount = 10000;
constexpr int32_t totalFrames = rate * 3600;
constexpr int32_t blockLength = totalFrames / blockCount;
constexpr int32_t editFrames = rate * 10;

class Device : public DeviceOptionsManagerBase
{
public:
    bool isInputCoreAudioTap() const override { return false; }
    int getInputChannelFormat() const override { return 1; }
    int getInputBitDepthType() const override { return 0; }
    int getInputSamplingRate() const override { return rate; }
};

struct ScratchFolder
{
    std::string path = IO::makeUniqueFolder(IO::privateTempPath().toStdString().c_str());
    ~ScratchFolder() { IO::removeFolder(path); }
};

/// The edits' document without a session: the store and empty sliders and markers.
class Document : public AudioEditDocument
{
public:
    explicit Document(FileManager& store) : store(store) {}
    FileManager* editTrack() override { return &store; }
    std::vector<DataManager*> alignedTracks() override { return {}; }
    std::string commandText(int, FrameRange) override { return {}; }
    std::string rangeTimes(FrameRange) override { return {}; }
    double secondsPerFrameOfDocument() override { return 1.0 / rate; }
    SliderData& noteSliders() override { return sliders; }
    FileMarkerData& markerList() override { return markers; }
    void onFramesInserted(FrameRange) override {}
    void onFramesRemoved(FrameRange) override {}
    void onRangeTransformed(FrameRange) override {}
    void onRangeReplaced(FrameRange, int) override {}
    void onRangeCropped(FrameRange) override {}
    void onFileDataChanged() override {}
    void setPendingSelection(const FrameRange*, bool) override {}
    void goToStart() override {}
    void showInsertedRange(FrameRange) override {}

private:
    FileManager& store;
    SliderData sliders;
    FileMarkerData markers;
};

struct Fixture
{
    ScratchFolder scratch;
    Device device;
    FileManager store{&device, nullptr};
    Document document{store};
    bool ok = false;

    Fixture()
    {
        store.createTempFolder(scratch.path + "tervane-hvk-Temp/");
        if (!store.openRecordingFile())
            return;
        const int file = store.getRecordingFileKey();
        store.getRecordingSoundFile()->truncate(totalFrames); // sparse: nothing is written
        // Block i reads the file's stretch (blockCount - 1 - i): every border is a jump.
        BlockList list;
        for (int i = 0; i < blockCount; ++i)
            list.blocks.push_back(Block{i * blockLength, file, (blockCount - 1 - 2 * i) * blockLength});
        list.endFrame = totalFrames;
        store.getDataManager()->clear();
        store.getDataManager()->insertRange(list, FrameRange(0, totalFrames), false);
        ok = store.getFrameCount() == totalFrames;
    }

    int64_t storedFrames()
    {
        std::map<int, int> sizes;
        int next = 0;
        store.fileSizes(sizes, next);
        int64_t sum = 0;
        for (const auto& [key, size] : sizes)
            sum += size;
        return sum;
    }
};

void BM_AudioEditCutAndPasteInTheMiddleOfAnHour(benchmark::State& state)
{
    Fixture f;
    if (!f.ok) {
        state.SkipWithError("could not make the one-hour document");
        return;
    }
    const int32_t middle = totalFrames / 2 + blockLength / 3; // inside a block: the edit splits it
    const int32_t copied = middle - 3 * blockLength;
    FileManagerCommands::AudioFileCopyCommand copy(&f.document, copied, copied + editFrames, nullptr, 0, 0);
    copy.perform();

    const int64_t framesBefore = f.storedFrames();
    const int filesBefore = f.store.getNextFileKey();
    double cutSeconds = 0;
    double pasteSeconds = 0;
    int64_t edits = 0;
    int64_t framesWritten = 0;
    int newFiles = 0;
    size_t blocks = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto cut = std::make_unique<FileManagerCommands::AudioFileCutCommand>(&f.document, middle, middle + editFrames);
        cut->perform();
        const auto t1 = std::chrono::steady_clock::now();
        auto paste = std::make_unique<FileManagerCommands::AudioFilePasteIntoCommand>(&f.document, middle + 1000, copy);
        paste->perform();
        const auto t2 = std::chrono::steady_clock::now();

        state.PauseTiming();
        framesWritten = std::max(framesWritten, f.storedFrames() - framesBefore);
        newFiles = std::max(newFiles, f.store.getNextFileKey() - filesBefore);
        blocks = f.store.getDataManager()->getDocument().blocks.size();
        paste->undo();
        cut->undo();
        paste.reset();
        cut.reset();
        state.ResumeTiming();
        cutSeconds += std::chrono::duration<double>(t1 - t0).count();
        pasteSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++edits;
    }
    state.counters["cut_us"] = edits ? cutSeconds * 1e6 / static_cast<double>(edits) : 0.0;
    state.counters["paste_us"] = edits ? pasteSeconds * 1e6 / static_cast<double>(edits) : 0.0;
    state.counters["frames_written"] = static_cast<double>(framesWritten);
    state.counters["new_files"] = newFiles;
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["document_frames"] = totalFrames;
}

} // namespace AudioEditBenchDetail

BENCHMARK(AudioEditBenchDetail::BM_AudioEditCutAndPasteInTheMiddleOfAnHour)->Unit(benchmark::kMicrosecond);
