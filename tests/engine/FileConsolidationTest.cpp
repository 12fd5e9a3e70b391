#include "BlockHousekeepingTestSupport.h"

#include "Engine/filestore/CountTransferFileManager.h"
#include "Engine/filestore/DataManager.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace BlockHousekeepingTestSupport;

namespace FileConsolidationTestHelpers {

std::map<int, std::vector<Frame>> readLists(const IdentityStore& store, DataManager& data)
{
    std::map<int, std::vector<Frame>> out;
    for (const auto& [id, list] : data.commandLists())
        out[id] = store.read(list);
    return out;
}

void setDocument(DataManager& data, const BlockList& doc)
{
    data.clear();
    data.insertRange(doc, {0, doc.endFrame});
}

// Frames a consolidation into target would copy, counted by a dry run of our own.
int64_t dryRunCount(IdentityStore& store, DataManager& data, int target)
{
    CountTransferFileManager simulator(&store);
    DataManager copy(&simulator);
    copy = data;
    copy.consolidateInto(target, nullptr);
    return simulator.transferredFrames;
}

// A document that reads the target out of place (twice the same stretch), in place, and two
// other files; command lists that read the target inside and outside the document's stretches.
struct MixedFixture
{
    IdentityStore store;
    DataManager data{&store};
    int f = store.addFile(60);
    int a = store.addFile(50);
    int b = store.addFile(50);

    MixedFixture()
    {
        store.kept.insert(f);
        setDocument(data, listOf({{0, f, 10},       // F[10,30)
                                  {20, a, -10},     // A[10,25)
                                  {35, f, -35},     // F[0,10)
                                  {45, f, 0},       // F[45,55) in place
                                  {55, b, -55},     // B[0,15)
                                  {70, f, -50}},    // F[20,30) again
                                 80));
        const std::vector<BlockList> lists = {
            listOf({{0, f, 50}}, 10),                 // F[50,60): half read by the document
            listOf({{0, f, 30}}, 10),                 // F[30,40): only commands read it
            listOf({{0, f, 5}, {20, a, -20}}, 50),    // F[5,25), A[0,30)
            listOf({{7, b, 3}}, 17),                  // B[10,20)
        };
        for (const BlockList& list : lists)
            data.commandLists()[data.takeCommandId()] = list;
    }
};

} // namespace FileConsolidationTestHelpers
using namespace FileConsolidationTestHelpers;

TEST(FileConsolidation, MakesTheTargetHoldTheDocumentWhileListsReadTheSameFrames)
{
    for (bool newTarget : {false, true}) {
        SCOPED_TRACE(newTarget ? "save to a new file" : "save in place");
        MixedFixture fx;
        IdentityStore& store = fx.store;
        const std::vector<Frame> document = store.read(fx.data.getDocument());
        const auto lists = readLists(store, fx.data);
        const int target = newTarget ? store.createTempFile() : fx.f;
        const int64_t expectedCopies = dryRunCount(store, fx.data, target);
        EXPECT_GT(expectedCopies, 0);

        ProgressRecorder listener;
        ASSERT_TRUE(fx.data.consolidateInto(target, &listener));

        EXPECT_EQ(fx.data.getDocument(), listOf({{0, target, 0}}, 80));
        EXPECT_EQ(store.files[target], document);
        EXPECT_EQ(readLists(store, fx.data), lists);
        EXPECT_FALSE(store.readPastEnd);
        EXPECT_TRUE(store.isKeptFile(target));
        EXPECT_EQ(store.copiedFrames, expectedCopies);
        EXPECT_EQ(listener.titles, std::vector<int>{71});
        ASSERT_FALSE(listener.percents.empty());
        EXPECT_TRUE(std::is_sorted(listener.percents.begin(), listener.percents.end()));
        EXPECT_DOUBLE_EQ(listener.percents.back(), 100.0);
        // The released sources shrank to what the lists still read.
        EXPECT_EQ(store.fileSize(fx.a), 15); // A[0,10) and A[25,30)
        EXPECT_EQ(store.fileSize(fx.b), 5); // B[15,20)
        for (const auto& [key, content] : store.files)
            if (key > fx.b && key != target && content.size() > 10)
                ADD_FAILURE() << "intermediate or evacuation file " << key << " too big: " << content.size();

        if (newTarget) {
            // The previous file is left: nothing may read it afterwards.
            EXPECT_TRUE(fx.data.evacuateFile(fx.f));
            EXPECT_FALSE(fx.data.isFileReferenced(fx.f));
            std::fill(store.files[fx.f].begin(), store.files[fx.f].end(), Frame(7));
            EXPECT_EQ(readLists(store, fx.data), lists);
        }
    }
}

TEST(FileConsolidation, ADocumentAlreadyInPlaceCopiesNothing)
{
    IdentityStore store;
    const int f = store.addFile(100);
    DataManager data(&store);
    data.reset(f, 100);
    data.commandLists()[data.takeCommandId()] = listOf({{3, f, 17}}, 13); // F[20,30), inside
    const BlockList doc = data.getDocument();
    EXPECT_EQ(dryRunCount(store, data, f), 0);

    ProgressRecorder listener;
    ASSERT_TRUE(data.consolidateInto(f, &listener));
    EXPECT_EQ(store.copiedFrames, 0);
    EXPECT_EQ(data.getDocument(), doc);
    EXPECT_EQ(data.commandLists().begin()->second, listOf({{3, f, 17}}, 13));
    EXPECT_EQ(listener.titles, std::vector<int>{71});
    EXPECT_TRUE(listener.percents.empty());
    EXPECT_EQ(store.fileSize(f), 100);
}

TEST(FileConsolidation, EmptyDocumentAndMissingTempFiles)
{
    // An empty document stays empty; what the lists read of the target moves away first.
    {
        IdentityStore store;
        const int f = store.addFile(30);
        DataManager data(&store);
        data.commandLists()[data.takeCommandId()] = listOf({{0, f, 10}}, 10);
        const auto lists = readLists(store, data);
        ASSERT_TRUE(data.consolidateInto(f, nullptr));
        EXPECT_TRUE(data.isEmpty());
        EXPECT_EQ(data.getDocument().endFrame, 0);
        EXPECT_EQ(store.fileSize(f), 0);
        EXPECT_EQ(readLists(store, data), lists);
    }
    // Without temp files nothing is written and every list still reads the same frames.
    for (bool evacuate : {false, true}) {
        SCOPED_TRACE(evacuate);
        MixedFixture fx;
        const auto files = fx.store.files;
        const BlockList doc = fx.data.getDocument();
        const auto lists = readLists(fx.store, fx.data);
        fx.store.failTempFiles = true;
        EXPECT_FALSE(evacuate ? fx.data.evacuateFile(fx.f) : fx.data.consolidateInto(fx.f, nullptr));
        EXPECT_EQ(fx.store.files, files);
        EXPECT_EQ(fx.data.getDocument(), doc);
        EXPECT_EQ(readLists(fx.store, fx.data), lists);
    }
}

// The disk fills at every point of the consolidation in turn: a consolidation that cannot write
// everything fails and says so, the document and every list still read the same frames, and
// once there is room again the next consolidation succeeds.
TEST(FileConsolidation, AWriteThatStopsShortLeavesEveryReaderAsItWas)
{
    for (bool newTarget : {false, true}) {
        int64_t needed = 0;
        {
            MixedFixture fx;
            const int target = newTarget ? fx.store.createTempFile() : fx.f;
            needed = dryRunCount(fx.store, fx.data, target);
        }
        for (int64_t room = 0; room < needed; ++room) {
            SCOPED_TRACE(std::string(newTarget ? "new file" : "in place") + ", room " + std::to_string(room));
            MixedFixture fx;
            IdentityStore& store = fx.store;
            const int target = newTarget ? store.createTempFile() : fx.f;
            const std::vector<Frame> document = store.read(fx.data.getDocument());
            const auto lists = readLists(store, fx.data);

            store.writableFrames = room;
            bool writeFailed = false;
            ASSERT_FALSE(fx.data.consolidateInto(target, nullptr, &writeFailed));
            EXPECT_TRUE(writeFailed);
            EXPECT_EQ(store.read(fx.data.getDocument()), document);
            EXPECT_EQ(readLists(store, fx.data), lists);

            store.writableFrames = -1;
            ASSERT_TRUE(fx.data.consolidateInto(target, nullptr, &writeFailed));
            EXPECT_FALSE(writeFailed);
            EXPECT_EQ(fx.data.getDocument(), listOf({{0, target, 0}}, 80));
            EXPECT_EQ(store.read(fx.data.getDocument()), document);
            EXPECT_EQ(readLists(store, fx.data), lists);
        }
    }
}

TEST(FileConsolidation, EvacuationMovesOnlyWhatTheDocumentDoesNotRead)
{
    MixedFixture fx;
    const auto lists = readLists(fx.store, fx.data);
    const BlockList doc = fx.data.getDocument();
    ASSERT_TRUE(fx.data.evacuateFile(fx.f));
    // F[55,60) and F[30,40): 15 frames into two new files.
    EXPECT_EQ(fx.store.copiedFrames, 15);
    EXPECT_EQ(fx.data.getDocument(), doc);
    EXPECT_EQ(readLists(fx.store, fx.data), lists);
    for (const auto& [id, list] : fx.data.commandLists())
        for (std::size_t i = 0; i < list.blocks.size(); ++i) {
            const Block& b = list.blocks[i];
            if (b.file != fx.f)
                continue;
            const FrameRange read(b.start + b.offset, list.blockEnd(i) + b.offset);
            bool inside = false;
            for (const FrameRange& r : {FrameRange(0, 30), FrameRange(45, 55)})
                inside = inside || r.contains(read);
            EXPECT_TRUE(inside) << read.toStdString();
        }
}

TEST(CountTransferFileManager, CountsCopiesAndTracksSizesOnly)
{
    IdentityStore store;
    store.addFile(100);
    store.nextKey = 3;
    store.addFile(40);
    store.nextKey = 5;

    CountTransferFileManager sim(&store);
    EXPECT_EQ(sim.fileSize(3), 40);
    EXPECT_EQ(sim.fileSize(9), 0);
    EXPECT_EQ(sim.createTempFile(), 5);
    EXPECT_EQ(sim.createTempFile(), 6);
    sim.removeRanges(3, FrameRangeList{{0, 10}, {20, 25}});
    EXPECT_EQ(sim.fileSize(3), 25);
    sim.setFileSize(7, 12);
    EXPECT_EQ(sim.fileSize(7), 12);
    sim.copyFrames(0, 0, 3, 0, 30, nullptr);
    sim.copyFrames(0, 0, 3, 0, 30, nullptr);
    EXPECT_EQ(sim.transferredFrames, 60);
    EXPECT_NE(sim.mutex(), nullptr);
    EXPECT_NE(sim.mutex(), store.mutex());
    // Nothing reached the real store.
    EXPECT_EQ(store.fileSize(3), 40);
    EXPECT_EQ(store.copiedFrames, 0);

    CountTransferFileManager alone(nullptr);
    EXPECT_EQ(alone.createTempFile(), 0);
    EXPECT_EQ(alone.fileSize(0), 0);
    EXPECT_EQ(alone.transferredFrames, 0);
}
