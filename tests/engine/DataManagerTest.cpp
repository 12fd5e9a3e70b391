#include "Engine/filestore/DataCommand.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"
#include "core/FrameRangeList.h"
#include "core/Logger.h"

#include "BlockHousekeepingTestSupport.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <map>
#include <memory>
#include <string>

namespace DataManagerTestHelpers {

// A store that knows file sizes only; nothing here touches audio.
class SizesOnlyStore : public FileManagerBase
{
public:
    std::map<int, int> sizes;

    void removeRanges(int, const FrameRangeList&) override {}
    int createTempFile() override { return 99; }
    bool copyFrames(int, int, int, int, int, CopyProgress*) override { return true; }
    int fileSize(int file) override { return sizes.count(file) ? sizes[file] : 0; }
    bool fileSizes(std::map<int, int>& out, int& nextFile) override
    {
        out = sizes;
        nextFile = sizes.empty() ? 2 : sizes.rbegin()->first + 1;
        return true;
    }
    StoreMutex* mutex() override { return &lock; }

private:
    StoreMutex lock;
};

BlockList blocksOf(std::vector<Block> blocks, int32_t endFrame)
{
    BlockList list;
    list.blocks = std::move(blocks);
    list.endFrame = endFrame;
    return list;
}

} // namespace DataManagerTestHelpers
using namespace DataManagerTestHelpers;

namespace FileManagerCommands {
class ProbeDeleteCommand : public DataCommand
{
public:
    void perform() override {}
    void undo() override {}
};
} // namespace FileManagerCommands

TEST(DataManagerEdit, LeadInTakesTheEditsThatFallInIt)
{
    SizesOnlyStore store;
    DataManager data(&store);
    data.reset(3, 100);
    data.setLeadIn(100);

    BlockList removed;
    EXPECT_EQ(data.deleteRange({50, 150}, &removed), -50);
    EXPECT_EQ(data.getLeadIn(), 50);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 50}}, 50));
    data.undoDelete(removed, {50, 150}, -50);
    EXPECT_EQ(data.getLeadIn(), 100);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}}, 100));

    // Audio inserted inside the lead-in is kept: the lead-in ends where it goes, and the rest of
    // the lead-in follows it as silence read from a new temp file (99 in this store).
    const int32_t moved = data.insertRange(blocksOf({{0, 7, 0}}, 30), {20, 50});
    EXPECT_EQ(moved, -80);
    EXPECT_EQ(data.getLeadIn(), 20);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 7, 0}, {30, 99, -30}, {110, 3, -110}}, 210));
    data.undoInsert({20, 50}, moved);
    EXPECT_EQ(data.getLeadIn(), 100);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}}, 100));

    // Nothing to insert: the lead-in just grows.
    const int32_t grown = data.insertRange(BlockList(), {20, 50});
    EXPECT_EQ(grown, 30);
    EXPECT_EQ(data.getLeadIn(), 130);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}}, 100));
    data.undoInsert({20, 50}, grown);
    EXPECT_EQ(data.getLeadIn(), 100);

    // Behind the lead-in, edits work on the blocks only.
    EXPECT_EQ(data.insertRange(blocksOf({{10, 7, -10}}, 20), {110, 120}), 0);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}, {10, 7, -10}, {20, 3, -10}}, 110));
    data.undoInsert({110, 120}, 0);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}}, 100));
    EXPECT_EQ(data.getLeadIn(), 100);
}

TEST(DataManagerEdit, AudioInsertedIntoTheLeadInIsHeardWhereItWasPut)
{
    using namespace BlockHousekeepingTestSupport;
    IdentityStore store;
    const int file = store.addFile(50);
    const int pasted = store.addFile(10);
    DataManager data(&store);
    data.reset(file, 50);
    data.setLeadIn(40);
    auto timeline = [&] {
        std::vector<Frame> out(static_cast<std::size_t>(data.getLeadIn()), Frame(0));
        const std::vector<Frame> doc = store.read(data.getDocument());
        out.insert(out.end(), doc.begin(), doc.end());
        return out;
    };
    std::vector<Frame> expected = timeline();
    const std::vector<Frame> before = expected;
    const std::vector<Frame> audio = store.files[pasted];
    expected.insert(expected.begin() + 15, audio.begin(), audio.end());

    const int32_t result = data.insertRange(blocksOf({{0, pasted, 0}}, 10), {15, 25});
    EXPECT_EQ(timeline(), expected);
    data.undoInsert({15, 25}, result);
    EXPECT_EQ(timeline(), before);
    EXPECT_EQ(data.getLeadIn(), 40);
    // The silence file is released again once nothing reads it.
    EXPECT_EQ(store.fileSize(pasted + 1), 0);
}

TEST(DataManagerEdit, ReplaceRestoreCopyAndAppend)
{
    SizesOnlyStore store;
    DataManager data(&store);
    data.reset(3, 100);

    BlockList replaced = blocksOf({}, 50);
    data.replaceRange(8, {20, 50}, &replaced);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}, {20, 8, -20}, {50, 3, 0}}, 100));
    BlockList copy;
    data.copyRange({10, 30}, copy);
    EXPECT_EQ(copy, blocksOf({{10, 3, 0}, {20, 8, -20}}, 30));
    data.restoreRange(replaced, {20, 50});
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}}, 100));

    // Appends to the recording file: consecutive ones grow one block.
    store.sizes[1] = 40;
    data.append(1, 40);
    store.sizes[1] = 60;
    data.append(1, 20);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}, {100, 1, -100}}, 160));
    BlockList cut;
    data.deleteRange({150, 160}, &cut);
    store.sizes[1] = 70;
    data.append(1, 10);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}, {100, 1, -100}, {150, 1, -90}}, 160));

    data.rescale(0.5);
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 3, 0}, {50, 1, -50}, {75, 1, -45}}, 80));
}

TEST(DataManagerXml, WritesDocumentCommandsAndFilesExactly)
{
    SizesOnlyStore store;
    store.sizes = {{0, 100}, {2, 30}};
    DataManager data(&store);
    data.reset(0, 100);
    BlockList replaced = blocksOf({}, 50);
    data.replaceRange(2, {20, 50}, &replaced);
    FileManagerCommands::ProbeDeleteCommand command;
    const int id = data.takeCommandId();
    data.commandLists()[id] = replaced;
    data.commands()[id] = &command;
    data.commandLists()[id + 1] = blocksOf({}, 5);

    std::string out;
    data.saveToString(out, false);
    EXPECT_EQ(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Data>\n"
                   "  <Main endFrame=\"100\">\n"
                   "    <Block start=\"0\" filen=\"0\" offst=\"0\"/>\n"
                   "    <Block start=\"20\" filen=\"2\" offst=\"-20\"/>\n"
                   "    <Block start=\"50\" filen=\"0\" offst=\"0\"/>\n"
                   "  </Main>\n"
                   "  <Commands>\n"
                   "    <Command ptr=\"ProbeDeleteCommand\" endFrame=\"50\">\n"
                   "      <Block start=\"20\" filen=\"0\" offst=\"0\"/>\n"
                   "    </Command>\n"
                   "    <Command endFrame=\"5\"/>\n"
                   "  </Commands>\n"
                   "  <Files>\nFile: 0  size: 100\nFile: 2  size: 30\n</Files>\n"
                   "</Data>");

    DataManager back(&store);
    ASSERT_TRUE(back.loadFromString(out.c_str()));
    EXPECT_EQ(back.getDocument(), data.getDocument());
    EXPECT_TRUE(back.commandLists().empty());
    data.commands().clear();
}

TEST(DataManagerXml, ReadsMissingMainAsEmptyAndRefusesBadLists)
{
    const QString logPath = TestEnv::makeTempDir() + "/data.log";
    Logger::instance().open(logPath.toUtf8().constData(), 3, true);

    SizesOnlyStore store;
    store.sizes = {{0, 100}, {2, 30}};
    DataManager data(&store);
    data.reset(0, 100);
    ASSERT_TRUE(data.loadFromString("<Data/>"));
    EXPECT_TRUE(data.isEmpty());

    struct Case
    {
        const char* what;
        const char* main;
    };
    const Case bad[] = {
        {"starts not increasing", "<Block start=\"0\"/><Block start=\"40\"/><Block start=\"40\" filen=\"2\"/>"},
        {"first block not at 0", "<Block start=\"10\"/>"},
        {"end frame without blocks", ""},
        {"negative file position", "<Block start=\"0\" offst=\"-1\"/>"},
        {"negative file", "<Block start=\"0\" filen=\"-1\"/>"},
        {"unknown file", "<Block start=\"0\" filen=\"7\"/>"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        data.reset(2, 30);
        const std::string text = std::string("<Data><Main endFrame=\"80\">") + c.main + "</Main></Data>";
        ASSERT_TRUE(data.loadFromString(text.c_str()));
        EXPECT_EQ(data.getDocument(), blocksOf({{0, 2, 0}}, 30));
    }
    data.reset(2, 30);
    ASSERT_TRUE(data.loadFromString("<Data><Main endFrame=\"0\"><Block start=\"0\"/></Main></Data>"));
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 2, 0}}, 30));

    ASSERT_TRUE(data.loadFromString(
        "<Data><Main endFrame=\"80\"><Block start=\"0\"/><Block start=\"40\" filen=\"2\" offst=\"x\"/></Main></Data>"));
    EXPECT_EQ(data.getDocument(), blocksOf({{0, 0, 0}, {40, 2, 0}}, 80));

    Logger::instance().flush();
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).count("Ignoring invalid block data"), 7);
}

TEST(DataManagerLifecycle, DestructionMarksCommandsStoreGoneAndClearResets)
{
    FileManagerCommands::ProbeDeleteCommand command;
    {
        DataManager data(nullptr);
        data.reset(0, 10);
        data.setLeadIn(5);
        data.releaseSuspended = true;
        const int id = data.takeCommandId();
        data.commands()[id] = &command;
        data.commandLists()[id] = blocksOf({}, 3);

        DataManager copy(nullptr);
        copy = data;
        EXPECT_EQ(copy.getDocument(), data.getDocument());
        EXPECT_EQ(copy.commandLists().size(), 1u);
        EXPECT_TRUE(copy.commands().empty());
        EXPECT_EQ(copy.takeCommandId(), 1);

        data.clear();
        EXPECT_TRUE(data.isEmpty());
        EXPECT_EQ(data.getLeadIn(), 0);
        EXPECT_FALSE(data.releaseSuspended);
        EXPECT_TRUE(data.commandLists().empty());
        EXPECT_EQ(data.takeCommandId(), 0);
        EXPECT_EQ(data.commands().size(), 1u);
        EXPECT_FALSE(command.isStoreGone());
    }
    EXPECT_TRUE(command.isStoreGone());
}

// A copy is the same timeline: without the lead-in its audio would sit earlier than the original's.
// It keeps working on its own store: the save's dry run copies the block lists over a simulated
// store, and must never reach the real files through the copy.
TEST(DataManagerLifecycle, CopyTakesTheLeadInAndKeepsItsOwnStore)
{
    SizesOnlyStore realStore;
    SizesOnlyStore simulatedStore;
    DataManager data(&realStore);
    data.reset(0, 10);
    data.setLeadIn(5);

    DataManager copy(&simulatedStore);
    copy = data;
    EXPECT_EQ(copy.getLeadIn(), 5);
    EXPECT_EQ(copy.getStore(), &simulatedStore);
    EXPECT_EQ(copy.getDocument(), data.getDocument());

    data.setLeadIn(0);
    copy = data;
    EXPECT_EQ(copy.getLeadIn(), 0);
}
