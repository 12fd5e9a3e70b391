#include "BlockHousekeepingTestSupport.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/CountTransferFileManager.h"
#include "Engine/filestore/DataCommand.h"
#include "Engine/filestore/DataManager.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace BlockHousekeepingTestSupport;

namespace DataManagerPropertyTestHelpers {

// The three kinds of data edit, as the audio edit commands drive the DataManager.
class EditCommand : public FileManagerCommands::DataCommand
{
public:
    enum Kind { Delete, Insert, Transform };

    EditCommand(Kind k, DataManager* d, IdentityStore* s, FrameRange r, const BlockList& pasted, int output)
        : DataCommand(d, k == Insert ? pasted.endFrame : r.end, output), kind(k), store(s), range(r)
    {
        if (kind == Insert)
            list() = pasted;
    }

    void perform() override
    {
        switch (kind) {
        case Delete:
            result = data->deleteRange(range, &list(), true);
            break;
        case Insert:
            result = data->insertRange(list(), range, true);
            break;
        case Transform:
            // The transform writes its output file afresh, then moves the lists that read it
            // at compacted positions back to the rewritten ones.
            store->writeFresh(outputFile, range.length());
            data->replayFileGaps(outputFile, store->fileSize(outputFile));
            data->replaceRange(outputFile, range, &list());
            break;
        }
    }
    void undo() override
    {
        switch (kind) {
        case Delete:
            data->undoDelete(list(), range, result);
            break;
        case Insert:
            data->undoInsert(range, result);
            break;
        case Transform:
            data->restoreRange(list(), range);
            break;
        }
    }

private:
    Kind kind;
    IdentityStore* store;
    FrameRange range;
    int32_t result = 0;
};

class PropertyRun
{
public:
    explicit PropertyRun(uint32_t seed) : rng(seed)
    {
        mainFile = store.addFile(pick(150, 300));
        store.kept.insert(mainFile);
        data.reset(mainFile, store.fileSize(mainFile));
        snapshots.push_back(store.read(data.getDocument()));
    }

    void run(int steps)
    {
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int op = pick(0, 99);
            if (op < 30)
                execute();
            else if (op < 50)
                undo();
            else if (op < 65)
                redo();
            else if (op < 75)
                rewind();
            else if (op < 90)
                housekeeping([&] { releaseSome(); });
            else
                housekeeping([&] { consolidate(); });
            checkDocument();
        }
        finish();
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    int32_t length() const { return data.getDocument().endFrame; }

    void execute()
    {
        const int32_t len = length();
        const int kind = pick(0, 2);
        std::vector<Frame> next = snapshots[history.getPosition()];
        if (kind == EditCommand::Insert || len == 0) {
            if (len == 0)
                return;
            const int32_t from = pick(0, len - 1);
            const int32_t count = pick(1, std::min(40, len - from));
            const int32_t at = pick(0, len);
            BlockList pasted;
            data.copyRange({from, from + count}, pasted);
            pasted.rebaseTo(at);
            next.insert(next.begin() + at, next.begin() + from, next.begin() + from + count);
            executeCommand(new EditCommand(EditCommand::Insert, &data, &store, {at, at + count}, pasted, -1), next);
            return;
        }
        const int32_t from = pick(0, len - 1);
        const int32_t to = from + pick(1, std::min(40, len - from));
        if (kind == EditCommand::Delete) {
            next.erase(next.begin() + from, next.begin() + to);
            executeCommand(new EditCommand(EditCommand::Delete, &data, &store, {from, to}, BlockList(), -1), next);
        } else {
            const int output = store.createTempFile();
            for (int32_t p = from; p < to; ++p)
                next[static_cast<std::size_t>(p)] = frameIdentity(output, p - from);
            executeCommand(new EditCommand(EditCommand::Transform, &data, &store, {from, to}, BlockList(), output), next);
        }
    }

    void executeCommand(EditCommand* command, const std::vector<Frame>& expected)
    {
        snapshots.resize(static_cast<std::size_t>(history.getPosition()) + 1); // drops the redo tail
        snapshots.push_back(expected);
        historyCommands.resize(static_cast<std::size_t>(history.getPosition()));
        historyCommands.push_back(command);
        history.execute(command, false);
        while (historyCommands.size() > static_cast<std::size_t>(history.size()))
            historyCommands.pop_front();
        while (snapshots.size() > static_cast<std::size_t>(history.size()) + 1)
            snapshots.pop_front();
    }

    std::map<int, std::vector<Frame>> readAll()
    {
        std::map<int, std::vector<Frame>> out{{-1, store.read(data.getDocument())}};
        for (const auto& [id, list] : data.commandLists())
            out[id] = store.read(list);
        return out;
    }

    template <typename Op>
    void housekeeping(Op op)
    {
        const auto before = readAll();
        op();
        EXPECT_EQ(readAll(), before) << "a list reads other frames after housekeeping";
        EXPECT_FALSE(store.readPastEnd);
    }

    // Undo and redo leave the lists of the other commands reading what they read (only the
    // command that performs again rewrites its own list).
    void undo()
    {
        const auto before = readAll();
        history.undo();
        auto after = readAll();
        after[-1] = before.at(-1);
        EXPECT_EQ(after, before) << "undo changed what a command list reads";
    }
    void redo()
    {
        if (history.getPosition() >= history.size())
            return;
        const int id = historyCommands[static_cast<std::size_t>(history.getPosition())]->getCommandId();
        auto before = readAll();
        history.redo();
        auto after = readAll();
        after[-1] = before[-1];
        after[id] = before[id];
        EXPECT_EQ(after, before) << "redo changed what another command list reads";
    }

    // Undo a few, let the files shrink to what is still read, redo them: the transforms among
    // them rewrite their files and must find their frames again.
    void rewind()
    {
        const int steps = pick(1, 4);
        for (int i = 0; i < steps; ++i) {
            undo();
            checkDocument();
        }
        housekeeping([&] {
            for (int file = 0; file < store.nextKey; ++file)
                data.releaseFile(file);
        });
        for (int i = 0; i < steps; ++i) {
            redo();
            checkDocument();
        }
    }

    // What dropped commands do to the files they read, here to one file or to all of them.
    void releaseSome()
    {
        if (pick(0, 1) == 0) {
            data.releaseFile(pick(0, store.nextKey - 1));
            return;
        }
        for (int file = 0; file < store.nextKey; ++file)
            data.releaseFile(file);
    }

    // A save: in place, or to a new file after which the previous one is left and scrambled.
    void consolidate()
    {
        const bool newFile = pick(0, 1) == 1;
        const int target = newFile ? store.createTempFile() : mainFile;
        CountTransferFileManager simulator(&store);
        DataManager copy(&simulator);
        copy = data;
        copy.consolidateInto(target, nullptr);
        const int64_t copiedBefore = store.copiedFrames;
        ProgressRecorder listener;
        ASSERT_TRUE(data.consolidateInto(target, &listener));
        EXPECT_EQ(store.copiedFrames - copiedBefore, simulator.transferredFrames);
        if (simulator.transferredFrames > 0) {
            ASSERT_FALSE(listener.percents.empty());
            EXPECT_DOUBLE_EQ(listener.percents.back(), 100.0);
        }
        if (newFile) {
            ASSERT_TRUE(data.evacuateFile(mainFile));
            EXPECT_FALSE(data.isFileReferenced(mainFile));
            std::fill(store.files[mainFile].begin(), store.files[mainFile].end(), Frame(7));
            mainFile = target;
        }
    }

    void checkDocument()
    {
        ASSERT_EQ(snapshots.size(), static_cast<std::size_t>(history.size()) + 1);
        EXPECT_EQ(store.read(data.getDocument()), snapshots[static_cast<std::size_t>(history.getPosition())]);
    }

    void finish()
    {
        // The "Data" element brings the document back.
        std::string xml;
        data.saveToString(xml, false);
        DataManager restored(&store);
        ASSERT_TRUE(restored.loadFromString(xml.c_str()));
        EXPECT_EQ(restored.getDocument(), data.getDocument());

        // Dropping every command leaves each temp file exactly as long as what the document reads.
        const std::vector<Frame> document = store.read(data.getDocument());
        history.clear();
        EXPECT_TRUE(data.commandLists().empty());
        EXPECT_EQ(store.read(data.getDocument()), document);
        std::map<int, FrameRangeList> reads;
        const BlockList& doc = data.getDocument();
        for (std::size_t i = 0; i < doc.blocks.size(); ++i)
            reads[doc.blocks[i].file].push_back(
                FrameRange(doc.blocks[i].start + doc.blocks[i].offset, doc.blockEnd(i) + doc.blocks[i].offset));
        for (const auto& [file, content] : store.files) {
            if (store.isKeptFile(file))
                continue;
            FrameRangeList& r = reads[file];
            FrameRangeList::normalize(r);
            int64_t frames = 0;
            for (const FrameRange& range : r)
                frames += range.length();
            EXPECT_EQ(static_cast<int64_t>(content.size()), frames) << "file " << file;
        }
    }

    std::mt19937 rng;
    IdentityStore store;
    DataManager data{&store};
    CommandHistory history{5};
    std::deque<std::vector<Frame>> snapshots; // document after each done command of the history
    std::deque<EditCommand*> historyCommands;            // the history's commands, oldest first (not owned)
    int mainFile = 0;
};

} // namespace DataManagerPropertyTestHelpers
using namespace DataManagerPropertyTestHelpers;

TEST(DataManagerProperty, RandomEditsUndoAndHousekeepingKeepEveryListReadingTheSameFrames)
{
    for (uint32_t seed : {1u, 7u, 42u, 2026u, 31337u, 987654u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PropertyRun(seed).run(400);
        if (HasFailure())
            break;
    }
}
