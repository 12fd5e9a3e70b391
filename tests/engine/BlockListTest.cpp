#include "Engine/filestore/BlockList.h"
#include "core/FrameRangeList.h"
#include "platform/xml/XmlDocument.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <vector>

namespace BlockListTestHelpers {

BlockList makeList(std::vector<Block> blocks, int32_t endFrame)
{
    BlockList list;
    list.blocks = std::move(blocks);
    list.endFrame = endFrame;
    return list;
}

// Document used by the tables: file 3 frames [0, 40), file 5 frames [100, 130), file 3 [60, 90).
BlockList threeBlocks()
{
    return makeList({{0, 3, 0}, {40, 5, 60}, {70, 3, -10}}, 100);
}

} // namespace BlockListTestHelpers
using namespace BlockListTestHelpers;

TEST(BlockListEdit, EraseRewritesBlocksAndKeepsFilePositions)
{
    struct Case
    {
        const char* what;
        FrameRange range;
        BlockList expected;
        BlockList removed;
    };
    const std::vector<Case> cases = {
        {"range starting at a block start removes it", {40, 70},
         makeList({{0, 3, 0}, {40, 3, 20}}, 70), makeList({{40, 5, 60}}, 70)},
        {"range ending inside a block splits it", {20, 50},
         makeList({{0, 3, 0}, {20, 5, 90}, {40, 3, 20}}, 70),
         makeList({{20, 3, 0}, {40, 5, 60}}, 50)},
        {"whole start of the document", {0, 10},
         makeList({{0, 3, 10}, {30, 5, 70}, {60, 3, 0}}, 90), makeList({{0, 3, 0}}, 10)},
        {"end beyond the end frame is clamped", {90, 150},
         makeList({{0, 3, 0}, {40, 5, 60}, {70, 3, -10}}, 90), makeList({{90, 3, -10}}, 100)},
        {"empty range changes nothing", {30, 30}, threeBlocks(), BlockList()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockList list = threeBlocks();
        BlockList removed;
        list.erase(c.range, &removed, true);
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(removed, c.removed);
    }
}

TEST(BlockListEdit, DeleteThenInsertGivesTheSameList)
{
    const BlockList original = makeList({{0, 3, 0}}, 100);
    BlockList list = original;
    BlockList removed;
    list.erase({40, 60}, &removed, true);
    EXPECT_EQ(list, makeList({{0, 3, 0}, {40, 3, 20}}, 80));
    EXPECT_EQ(removed, makeList({{40, 3, 0}}, 60));
    list.insert(removed, {40, 60}, true);
    EXPECT_EQ(list, original);

    for (FrameRange r : {FrameRange(0, 40), FrameRange(20, 50), FrameRange(45, 100), FrameRange(70, 71)}) {
        SCOPED_TRACE(r.start);
        BlockList doc = threeBlocks();
        BlockList cut;
        doc.erase(r, &cut, true);
        doc.insert(cut, r, true);
        EXPECT_EQ(doc, threeBlocks());
    }
}

TEST(BlockListEdit, InsertSplitsAndShifts)
{
    BlockList list = threeBlocks();
    list.insert(makeList({{20, 9, -20}}, 30), {20, 30}, true);
    EXPECT_EQ(list, makeList({{0, 3, 0}, {20, 9, -20}, {30, 3, -10}, {50, 5, 50}, {80, 3, -20}}, 110));

    // An empty document becomes a copy of the inserted list whatever the range.
    BlockList empty;
    const BlockList src = makeList({{7, 4, 1}}, 12);
    empty.insert(src, {500, 600}, true);
    EXPECT_EQ(empty, src);
}

TEST(BlockListEdit, ReplaceAndRestoreKeepLength)
{
    BlockList list = makeList({{0, 3, 0}}, 100);
    BlockList replaced = makeList({}, 50);
    list.replace(makeList({{20, 5, -20}}, 50), {20, 50}, &replaced);
    EXPECT_EQ(list, makeList({{0, 3, 0}, {20, 5, -20}, {50, 3, 0}}, 100));
    EXPECT_EQ(replaced, makeList({{20, 3, 0}}, 50));
    list.replace(replaced, {20, 50}, nullptr);
    EXPECT_EQ(list, makeList({{0, 3, 0}}, 100));

    // Replacing across block boundaries, then restoring, gives back the original blocks.
    BlockList doc = threeBlocks();
    BlockList old = makeList({}, 80);
    doc.replace(makeList({{30, 7, -30}}, 80), {30, 80}, &old);
    EXPECT_EQ(doc, makeList({{0, 3, 0}, {30, 7, -30}, {80, 3, -10}}, 100));
    EXPECT_EQ(old, makeList({{30, 3, 0}, {40, 5, 60}, {70, 3, -10}}, 80));
    doc.replace(old, {30, 80}, nullptr);
    EXPECT_EQ(doc, threeBlocks());
}

TEST(BlockListEdit, ExtractOfEmptyOrTrailingRangeIsEmpty)
{
    BlockList out = makeList({{1, 1, 1}}, 5);
    threeBlocks().extract({100, 120}, out);
    EXPECT_EQ(out, BlockList());
    threeBlocks().extract({50, 50}, out);
    EXPECT_EQ(out, BlockList());
    threeBlocks().extract({50, 75}, out);
    EXPECT_EQ(out, makeList({{50, 5, 60}, {70, 3, -10}}, 75));
}

TEST(BlockListHelpers, RebaseFromRangesAndLookups)
{
    BlockList list = makeList({{40, 3, 0}, {50, 5, 10}}, 60);
    EXPECT_EQ(list.rebaseTo(0), -40);
    EXPECT_EQ(list, makeList({{0, 3, 40}, {10, 5, 50}}, 20));
    BlockList none;
    EXPECT_EQ(none.rebaseTo(10), 0);
    EXPECT_EQ(none, BlockList());

    const BlockList built = BlockList::fromRanges({0, 2, 5}, FrameRangeList{{10, 20}, {30, 35}}, 40);
    EXPECT_EQ(built, makeList({{5, 2, 5}, {25, 2, 5}}, 40));

    std::vector<int> files{9};
    threeBlocks().referencedFiles(files);
    EXPECT_EQ(files, (std::vector<int>{3, 5, 9}));

    BlockSpan cur, next;
    ASSERT_TRUE(threeBlocks().blockAndNext(-5, cur, next));
    EXPECT_EQ(cur.range, FrameRange(0, 40));
    EXPECT_EQ(next.range, FrameRange(40, 70));
    ASSERT_TRUE(threeBlocks().blockAndNext(99, cur, next));
    EXPECT_EQ(cur.file, 3);
    EXPECT_EQ(next.file, -1);
    EXPECT_EQ(next.range, FrameRange(0, 0));
    EXPECT_FALSE(threeBlocks().blockAt(100, cur));
    EXPECT_FALSE(BlockList().lastBlock(cur));
}

TEST(BlockListHelpers, RemapFileCutsBlocksAtRemapBorders)
{
    struct Case
    {
        const char* what;
        std::vector<BlockRemap> remaps;
        BlockList expected;
        bool changed;
    };
    // threeBlocks reads file 3 at [0, 40) and [60, 90), file 5 at [100, 130).
    const std::vector<Case> cases = {
        {"no remap", {}, threeBlocks(), false},
        {"remap of other positions", {{{40, 60}, 8, 0}}, threeBlocks(), false},
        {"whole block to another file", {{{0, 40}, 8, 0}}, makeList({{0, 8, 0}, {40, 5, 60}, {70, 3, -10}}, 100), true},
        {"cut at both borders, two blocks met",
         {{{10, 20}, 8, -10}, {{65, 95}, 9, 5}},
         makeList({{0, 3, 0}, {10, 8, -10}, {20, 3, 0}, {40, 5, 60}, {70, 3, -10}, {75, 9, -5}}, 100), true},
        {"moving within the same file", {{{60, 90}, 3, 10}},
         makeList({{0, 3, 0}, {40, 5, 60}, {70, 3, 0}}, 100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockList list = threeBlocks();
        EXPECT_EQ(list.remapFile(3, c.remaps), c.changed);
        EXPECT_EQ(list, c.expected);
    }
}
