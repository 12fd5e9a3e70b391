#include "BlockHousekeepingTestSupport.h"

#include "Engine/filestore/DataCommand.h"
#include "Engine/filestore/DataManager.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace BlockHousekeepingTestSupport;

namespace DataManagerCompactionTestHelpers {

// A data command that only holds a list (what an edit keeps for its undo).
class HoldingCommand : public FileManagerCommands::DataCommand
{
public:
    HoldingCommand(DataManager* data, const BlockList& held, int output = -1)
        : DataCommand(data, held.endFrame, output)
    {
        list() = held;
    }
    void perform() override {}
    void undo() override {}
};

std::map<int, std::vector<Frame>> readAll(const IdentityStore& store, DataManager& data)
{
    std::map<int, std::vector<Frame>> out{{-1, store.read(data.getDocument())}};
    for (const auto& [id, list] : data.commandLists())
        out[id] = store.read(list);
    return out;
}

} // namespace DataManagerCompactionTestHelpers
using namespace DataManagerCompactionTestHelpers;

TEST(DataManagerCompaction, CutsWhatNoListReadsAndKeepsWhatTheyRead)
{
    struct Case
    {
        const char* what;
        std::vector<FrameRange> documentReads; // stretches of the temp file, in document order
        std::vector<FrameRange> commandReads;  // each in a command list of its own
        bool kept;
        int expectedSize;
        std::vector<FrameRange> expectedGaps;
    };
    const std::vector<Case> cases = {
        {"two stretches of a 40-frame file", {{0, 10}, {20, 30}}, {}, false, 20, {{10, 20}}},
        {"nothing reads it", {}, {}, false, 0, {}},
        {"kept files are never compacted", {{0, 10}, {20, 30}}, {}, true, 40, {}},
        {"only the tail is unread", {{0, 10}}, {{5, 12}}, false, 12, {}},
        {"overlapping and touching uses join; gaps in cut positions",
         {{5, 15}}, {{10, 20}, {20, 25}, {33, 36}}, false, 23, {{0, 5}, {20, 28}}},
        {"a use of zero frames keeps nothing alive", {{30, 40}}, {{12, 12}}, false, 10, {{0, 12}, {0, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdentityStore store;
        const int original = store.addFile(100);
        store.kept.insert(original);
        const int temp = store.addFile(40);
        if (c.kept)
            store.kept.insert(temp);
        DataManager data(&store);
        // Document: the listed stretches of the temp file, then 20 frames of the original.
        BlockList doc;
        int32_t at = 0;
        for (const FrameRange& r : c.documentReads) {
            doc.blocks.push_back(Block{at, temp, r.start - at});
            at += r.length();
        }
        doc.blocks.push_back(Block{at, original, -at});
        doc.endFrame = at + 20;
        data.reset(original, 0);
        data.insertRange(doc, {0, doc.endFrame});
        std::vector<std::unique_ptr<HoldingCommand>> commands;
        for (const FrameRange& r : c.commandReads)
            commands.push_back(std::make_unique<HoldingCommand>(
                &data, listOf({{100, temp, r.start - 100}}, 100 + r.length())));
        const auto before = readAll(store, data);

        data.releaseFile(temp);

        EXPECT_EQ(store.fileSize(temp), c.expectedSize);
        EXPECT_EQ(data.fileGaps()[temp], c.expectedGaps);
        EXPECT_EQ(readAll(store, data), before);
        EXPECT_EQ(store.fileSize(original), 100);
    }
}

TEST(DataManagerCompaction, DroppedCommandsReleaseTheirFilesUnlessSuspended)
{
    for (bool suspended : {false, true}) {
        SCOPED_TRACE(suspended);
        IdentityStore store;
        const int original = store.addFile(100);
        store.kept.insert(original);
        const int output = store.addFile(50);
        DataManager data(&store);
        data.reset(original, 100);
        auto command = std::make_unique<HoldingCommand>(&data, listOf({{0, output, 0}}, 50), output);
        EXPECT_TRUE(data.isFileReferenced(output));
        EXPECT_EQ(data.commands().size(), 1u);
        data.releaseSuspended = suspended;

        command.reset();

        EXPECT_TRUE(data.commands().empty());
        EXPECT_EQ(data.commandLists().size(), suspended ? 1u : 0u);
        EXPECT_EQ(store.fileSize(output), suspended ? 50 : 0);
        EXPECT_EQ(store.fileSize(original), 100);
        EXPECT_FALSE(suspended && data.fileGaps().count(output));
    }

    // A command that outlives its DataManager leaves it alone.
    IdentityStore store;
    const int file = store.addFile(10);
    std::unique_ptr<HoldingCommand> command;
    {
        auto data = std::make_unique<DataManager>(&store);
        command = std::make_unique<HoldingCommand>(data.get(), listOf({{0, file, 0}}, 10));
    }
    EXPECT_TRUE(command->isStoreGone());
    command.reset();
    EXPECT_EQ(store.fileSize(file), 10);
}

TEST(DataManagerCompaction, KeptFilesAreDroppedOnlyWhenTheStoreAllowsAndNothingReadsThem)
{
    class DroppingStore : public IdentityStore
    {
    public:
        bool allow = false;
        std::vector<int> dropped;
        bool canDropKeptFile(int) override { return allow; }
        void dropKeptFile(int file) override { dropped.push_back(file); }
    };
    DroppingStore store;
    const int a = store.addFile(10);
    const int b = store.addFile(10);
    store.kept = {a, b};
    DataManager data(&store);
    data.reset(a, 10);
    data.releaseFile(a);
    data.releaseFile(b);
    EXPECT_TRUE(store.dropped.empty());
    store.allow = true;
    data.releaseFile(a);
    data.releaseFile(b);
    EXPECT_EQ(store.dropped, std::vector<int>{b});
    EXPECT_EQ(store.fileSize(a), 10);
    EXPECT_EQ(store.fileSize(b), 10);
}

TEST(DataManagerCompaction, ReplayingGapsAfterARewriteFindsTheSameFrames)
{
    IdentityStore store;
    const int original = store.addFile(100);
    store.kept.insert(original);
    const int output = store.addFile(100);
    DataManager data(&store);
    data.reset(original, 100);
    // Four command lists read four stretches of the output file.
    std::vector<std::unique_ptr<HoldingCommand>> commands;
    for (const FrameRange r : {FrameRange(10, 20), FrameRange(30, 40), FrameRange(60, 70), FrameRange(90, 100)})
        commands.push_back(std::make_unique<HoldingCommand>(&data, listOf({{0, output, r.start}}, 10)));

    data.releaseFile(output); // first pass: four gaps, each in the positions of its own cut
    EXPECT_EQ(store.fileSize(output), 40);
    EXPECT_EQ(data.fileGaps()[output], (std::vector<FrameRange>{{0, 10}, {10, 20}, {20, 40}, {30, 50}}));
    commands.erase(commands.begin() + 1); // second pass cuts the stretch [30,40) read no more
    EXPECT_EQ(store.fileSize(output), 30);
    EXPECT_EQ(data.fileGaps()[output].size(), 5u);

    // A block made after the cuts that spans two compacted stretches, and one in the document.
    auto spanning = std::make_unique<HoldingCommand>(&data, listOf({{0, output, 5}}, 10));
    data.replaceRange(output, {50, 70}, nullptr); // document reads compacted [0, 20)
    const auto before = readAll(store, data);
    EXPECT_EQ(before.at(spanning->getCommandId()).size(), 10u);

    store.writeFresh(output, 100); // the owner rewrites its file from position 0
    data.replayFileGaps(output, 100);

    EXPECT_TRUE(data.fileGaps()[output].empty());
    EXPECT_EQ(readAll(store, data), before);
    EXPECT_EQ(data.commandLists()[spanning->getCommandId()],
              listOf({{0, output, 15}, {5, output, 55}}, 10));

    // Nothing recorded: nothing moves.
    const BlockList doc = data.getDocument();
    data.replayFileGaps(original, 100);
    EXPECT_EQ(data.getDocument(), doc);
}
