// The data part of the audio edits: its log text, and what it gives back when it is destroyed.
#include "BlockHousekeepingTestSupport.h"

#include "Engine/filestore/DataDeleteCommand.h"
#include "Engine/filestore/DataManager.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <memory>

using namespace BlockHousekeepingTestSupport;

namespace DataCommandTests {

class NamedDelete : public FileManagerCommands::DataDeleteCommand
{
public:
    using DataDeleteCommand::DataDeleteCommand;
    std::string text() const override { return "Cut"; }
};

TEST(DataCommand, DescriptionNamesTheTextTheRangeAndTheDocumentLength)
{
    IdentityStore store;
    DataManager data(&store);
    data.reset(store.addFile(44100), 44100);
    NamedDelete cut(&data, FrameRange(100, 200));
    EXPECT_EQ(cut.description(), "Cut [100,200]@44100");
    cut.perform();
    EXPECT_EQ(cut.description(), "Cut [100,200]@44000") << "the length at the time of the call";
}

TEST(DataCommand, KeptDataStaysWithItsFilesButTheCommandIsUnregistered)
{
    IdentityStore store;
    auto data = std::make_unique<DataManager>(&store);
    const int file = store.addFile(1000);
    data->reset(file, 1000);
    auto cut = std::make_unique<NamedDelete>(data.get(), FrameRange(100, 900));
    const int id = cut->getCommandId();
    cut->perform();
    cut->setKeepData(true);
    cut.reset();
    EXPECT_EQ(data->commands().count(id), 0u) << "a deleted command is never reached through the table";
    ASSERT_EQ(data->commandLists().count(id), 1u);
    EXPECT_EQ(store.files[file].size(), 1000u) << "the cut frames stay in the file";
    data.reset(); // must not touch the deleted command

    // Without keep data the list goes and the file shrinks to what the document reads.
    DataManager other(&store);
    other.reset(file, 1000);
    {
        NamedDelete dropped(&other, FrameRange(100, 900));
        dropped.perform();
    }
    EXPECT_TRUE(other.commandLists().empty());
    EXPECT_EQ(store.files[file].size(), 200u);
}

} // namespace DataCommandTests
